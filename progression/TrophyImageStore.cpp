/*
 * Keeps trophy pictures as PNG files in the Awards folder, under entry names made of a title and a
 * year. The Texture overload of Write copies its pixels and passes them to the Image overload,
 * which builds the entry name; the reading methods take a finished entry name. File paths come
 * from PathOf, so a refused name ends as false or an empty result.
 */
#include "progression/TrophyImageStore.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstring>

#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/Png.h"

std::filesystem::path TrophyImageStore::Folder() {
    return engine::AppFolders::DataPath() / "Awards";
}

std::string TrophyImageStore::EntryName(std::string_view title, int year) {
    // "Spring" and 2024 give "Spring(2024)"; ShelfLabel relies on the year part being six
    // characters long.
    return fmt::format("{}({:04d})", title, year);
}

std::optional<std::filesystem::path> TrophyImageStore::PathOf(std::string_view entry) {
    auto path = engine::ChildPath(Folder(), std::string(entry) + ".png");
    if (!path) spdlog::warn("Trophy name \"{}\" is not a plain file name; ignored", entry);
    return path;
}

bool TrophyImageStore::Write(const engine::Image& image, std::string_view title, int year) {
    if (!image.Valid()) return false;
    auto path = PathOf(EntryName(title, year));
    if (!path) return false;
    if (!engine::files::MakeFolder(Folder())) {
        spdlog::error("Could not create {}", Folder().string());
        return false;
    }
    if (!engine::png::WriteFile(image, *path)) {
        spdlog::error("Could not write trophy {}", path->string());
        return false;
    }
    return true;
}

bool TrophyImageStore::Write(const engine::render::Texture& texture, std::string_view title, int year) {
    const SDL_Surface* s = texture.Pixels();
    if (!s || s->w <= 0 || s->h <= 0) return false;
    engine::Image image;
    image.w = s->w;
    image.h = s->h;
    // Rows are packed here at four bytes a pixel: a width of 100 takes 400 bytes, whatever the
    // source pitch. The sides are widened first so the product is not computed in int.
    image.rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
    // The kept pixels are RGBA32 rows, possibly padded.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * s->w * 4],
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    return Write(image, title, year);
}

bool TrophyImageStore::CheckFile(std::string_view entry) {
    auto path = PathOf(entry);
    return path && engine::files::Exists(*path);
}

std::optional<engine::Image> TrophyImageStore::Read(std::string_view entry) {
    auto path = PathOf(entry);
    if (!path) return std::nullopt;
    return engine::png::ReadFile(*path);
}

engine::render::Sprite TrophyImageStore::GetTrophyFromCache(std::string_view entry) {
    // The file is read and decoded on each call and no copy is kept here, so hold the sprite while
    // it is shown.
    auto image = Read(entry);
    if (!image) return {};
    auto texture =
        engine::render::Texture::FromPixels(image->w, image->h, image->rgba.data(), std::string(entry));
    return engine::render::Sprite(texture);
}

std::string TrophyImageStore::ShelfLabel(std::string_view entry) {
    // Keeps size() - 6 from wrapping below zero. "Spring(2024)" becomes "Spring" with "(2024)" on
    // the next line.
    if (entry.size() < 6) return std::string(entry);
    return fmt::format("{}\n{}", entry.substr(0, entry.size() - 6), entry.substr(entry.size() - 6));
}
