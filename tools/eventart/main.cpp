// eventart: writes the sample live events into a content-host folder:
//   quenbrook/EventsInfo.json                      the event list
//   quenbrook/Data/<Title>.json                    each event's levels (decks taken from a deck list)
//   quenbrook/Assets/<Kind>/Android/<Title>/<name> its five art bundles, drawn here
//   eventart --root data/host --decks data/host/quenbrook/config.json
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/io/Bundle.h"
#include "engine/io/Files.h"
#include "tools/eventart/EventArtwork.h"

namespace {

namespace fs = std::filesystem;
using eventart::Theme;

// One event to write out: its look, its first and last day as digit strings copied unchanged into
// the event list, and the run of decks its levels come from.
struct SampleEvent {
    Theme theme;
    std::string start, end;
    // firstDeck is an index into the deck list and levels the number of decks taken from there on.
    // The meadow's 0 and 10 take entries 0 to 9, and the frost event's 10 and 8 take 10 to 17, so
    // the two share no deck while the list has at least 18.
    int firstDeck, levels;
};

std::vector<SampleEvent> Samples() {
    // The values are matched to Theme's fields by position: title, two sky colours, two ground
    // colours, accent, two stone colours, motif. Seven of them have the same type, so two swapped
    // colours still compile and only show in the pictures.
    Theme meadow{
        "MeadowTrail",           {0.45f, 0.72f, 0.95f, 1}, {0.86f, 0.94f, 0.88f, 1}, {0.42f, 0.72f, 0.33f, 1},
        {0.16f, 0.42f, 0.2f, 1}, {0.98f, 0.74f, 0.18f, 1}, {0.93f, 0.86f, 0.7f, 1},  {0.62f, 0.52f, 0.38f, 1},
        Theme::Motif::Meadow};
    Theme frost{"FrostPeaks",
                {0.18f, 0.3f, 0.58f, 1},
                {0.74f, 0.86f, 0.96f, 1},
                {0.84f, 0.9f, 0.97f, 1},
                {0.42f, 0.56f, 0.74f, 1},
                {0.35f, 0.8f, 0.95f, 1},
                {0.86f, 0.9f, 0.96f, 1},
                {0.48f, 0.56f, 0.7f, 1},
                Theme::Motif::Frost};
    // The meadow runs every year, all year; the frost event is the next to come.
    return {{meadow, "00000101", "00001231", 0, 10}, {frost, "20270201", "20270228", 10, 8}};
}

bool Write(const fs::path& path, const std::string& bytes) {
    // With an error code create_directories doesn't throw. The code isn't looked at; the result of
    // WriteAll alone decides success.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (!engine::files::WriteAll(path, bytes)) {
        std::cerr << "eventart: can't write " << path << "\n";
        return false;
    }
    return true;
}

// Zip entries carry their time, so an unchanged picture set keeps its file
// (the checked-in bundles change only with their art).
bool SameBundle(const fs::path& path, const std::vector<engine::BundleSprite>& sprites) {
    // A bundle that can't be loaded, such as on the first run, counts as different, so the caller
    // goes on to write it. The counts are compared before the loop because it indexes both lists
    // with the same i. Sprites are matched by position, so the same pictures in another order also
    // count as a change.
    auto old = engine::Bundle::LoadFromFile(path);
    if (!old || old->Sprites().size() != sprites.size()) return false;
    for (size_t i = 0; i < sprites.size(); ++i)
        if (old->Sprites()[i].name != sprites[i].name || !(old->Sprites()[i].image == sprites[i].image))
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"eventart: the sample live events for the content host"};
    std::string root, decksFile;
    app.add_option("--root", root, "Content-host folder (holds quenbrook/)")->required();
    app.add_option("--decks", decksFile, "Deck list {\"decks\": [...]} the levels are taken from")
        ->required()
        ->check(CLI::ExistingFile);
    // Returns from main here on bad arguments or a help request, so nothing below runs without
    // both options set.
    CLI11_PARSE(app, argc, argv);

    std::ifstream in(decksFile);
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches along with a root that has no "decks" array.
    nlohmann::json list = nlohmann::json::parse(text.str(), nullptr, false);
    if (list.is_discarded() || !list.contains("decks") || !list["decks"].is_array()) {
        std::cerr << "eventart: " << decksFile << " is not a deck list\n";
        return 1;
    }
    const auto& decks = list["decks"];
    const fs::path base = fs::path(root) / "quenbrook";
    nlohmann::json events = nlohmann::json::array();
    // First the folder name, then the bundle name. They differ in case, and the second one picks
    // the sprites, names the file and is passed to the encoder:
    // Assets/Art/Android/MeadowTrail/art.
    const std::pair<const char*, const char*> kinds[] = {{"Art", "art"},
                                                         {"Backgrounds", "backgrounds"},
                                                         {"Icons", "icons"},
                                                         {"Paths", "paths"},
                                                         {"Steps", "steps"}};
    for (const auto& e : Samples()) {
        events.push_back({{"Title", e.theme.title}, {"Start_Date", e.start}, {"End_Date", e.end}});
        nlohmann::json levels = nlohmann::json::array();
        // The index wraps round a short list: with 12 decks the frost event takes 10, 11 and then
        // 0 to 5. Both events still get their full number of levels, with decks repeated between
        // them.
        for (int i = 0; i < e.levels; ++i)
            levels.push_back(decks.at(static_cast<size_t>(e.firstDeck + i) % decks.size()));
        // "Levels" is the count and "decks" the content; both come from e.levels, so they agree.
        nlohmann::json definition{{"Title", e.theme.title}, {"Levels", e.levels}, {"decks", levels}};
        if (!Write(base / "Data" / (e.theme.title + ".json"), definition.dump(1) + "\n")) return 1;
        for (auto [folder, name] : kinds) {
            const auto sprites = eventart::BundleSprites(e.theme, name);
            const fs::path path = base / "Assets" / folder / "Android" / e.theme.title / name;
            // The comparison is on decoded sprites, before any encoding, so an unchanged bundle is
            // neither encoded nor written.
            if (SameBundle(path, sprites)) {
                std::cout << e.theme.title << "/" << name << ": unchanged\n";
                continue;
            }
            auto bytes = engine::Bundle::Encode(name, sprites);
            if (!bytes) {
                std::cerr << "eventart: can't encode " << name << " of " << e.theme.title << "\n";
                return 1;
            }
            if (!Write(path, *bytes)) return 1;
            std::cout << e.theme.title << "/" << name << ": " << bytes->size() << " bytes\n";
        }
    }
    // The list goes last: a failure above returns first, so a new list isn't written until the
    // level files and bundles of its events are in place.
    if (!Write(base / "EventsInfo.json", nlohmann::json{{"events", events}}.dump(1) + "\n")) return 1;
    return 0;
}
