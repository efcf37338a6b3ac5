#pragma once
// Event trophy pictures in the data folder: "Awards/<title>(<yyyy>).png",
// listed in GameData.EventTrophies by their entry "<title>(<yyyy>)". Titles
// and entries come from downloads and stored records, so a name that would
// leave the Awards folder (a separator, "..", a control character) is refused
// with a log line instead of being written or read.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Image.h"
#include "engine/render/Texture.h"

class TrophyImageStore {
public:
    static std::filesystem::path Folder();  // <data folder>/Awards
    // "<title>(<yyyy>)".
    static std::string EntryName(std::string_view title, int year);
    // The picture of an entry, or nothing for an unsafe entry.
    static std::optional<std::filesystem::path> PathOf(std::string_view entry);

    // Writes the whole texture as the entry's PNG (the folder is made when
    // missing). False for an unsafe title, an empty texture or a failed write.
    static bool Write(const engine::render::Texture& texture, std::string_view title, int year);
    static bool Write(const engine::Image& image, std::string_view title, int year);
    static bool CheckFile(std::string_view entry);
    // The decoded picture of an entry, or nothing (missing, unsafe, not a PNG).
    static std::optional<engine::Image> Read(std::string_view entry);
    // The same as a sprite covering the whole picture; an invalid sprite when unreadable.
    static engine::render::Sprite GetTrophyFromCache(std::string_view entry);

    // The shelf label: the entry without its last six characters, a line
    // break, and those six ("(yyyy)"). Shorter entries stand as they are.
    static std::string ShelfLabel(std::string_view entry);
};
