// deckgen: writes the built-in deck lists (regular deals, daily challenges,
// the tutorial deal), every deal proved winnable in draw-one, or re-proves
// existing lists with --verify.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "tools/deckgen/DealGenerator.h"
#include "tools/deckgen/DeckJson.h"

namespace {

using namespace deckgen;
namespace fs = std::filesystem;

// Reads a year-month-day date such as 2026-01-31. Text that doesn't fit the pattern gives no
// value, and neither does a day the calendar lacks, such as 2026-02-30, so main can treat both as
// a bad range.
std::optional<date::year_month_day> ParseDay(const std::string& text) {
    std::istringstream in(text);
    date::year_month_day day{};
    in >> date::parse("%Y-%m-%d", day);
    if (!in || !day.ok()) return std::nullopt;
    return day;
}

// Writes to a sibling ".tmp" file and then renames it over the target, so an existing list stays
// whole until the new text is completely written. Returns false if opening, writing, flushing or
// renaming fails.
bool WriteFile(const fs::path& path, const std::string& text) {
    const fs::path temp = path.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, since some platforms refuse to
        // rename a file that is still open. Binary mode keeps line endings the same everywhere.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

// Solves every deck of every file again and returns the process exit code: 0 when all are proved,
// 1 otherwise. A bad file or deck is counted and reported but doesn't end the run.
int Verify(const std::vector<std::string>& files, const SolveLimits& limits) {
    Solver solver(limits);
    int failures = 0;
    for (const auto& file : files) {
        std::ifstream in(file);
        // Parsing with exceptions turned off yields a discarded value for broken or unreadable
        // input. The key must be checked before indexing, because a const document can't be
        // indexed by a missing key.
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.contains("decks") || !doc["decks"].is_array()) {
            fmt::print(stderr, "{}: not a deck list\n", file);
            ++failures;
            continue;
        }
        std::size_t index = 0, bad = 0;
        for (const auto& deck : doc["decks"]) {
            const auto deal = DealFromDeck(deck);
            const SolveResult r = deal ? solver.Solve(*deal) : SolveResult{};
            // A Won outcome isn't accepted alone: the moves are also replayed under the game's
            // rules. Testing the deal first keeps the later terms from dereferencing an empty
            // optional.
            if (!deal || r.outcome != Outcome::Won || !ReplayWins(Position::FromDeal(*deal), r.moves)) {
                fmt::print(stderr, "{}: deck {} not proved ({})\n", file, index,
                           deal ? OutcomeName(r.outcome) : "bad cards");
                ++bad;
            }
            ++index;
        }
        fmt::print("{}: {} decks, {} not proved\n", file, index, bad);
        failures += static_cast<int>(bad);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the built-in deck lists of prepared, solver-proved deals."};
    GeneratorOptions options;
    options.seed = kShippedSeed;
    std::string out = "data/decks";
    std::size_t regular = 1000;
    std::string firstDay = "2026-01-01", lastDay = "2028-12-31";
    std::vector<std::string> verify;
    app.add_option("--seed", options.seed, "seed of every list")->capture_default_str();
    app.add_option("--out", out, "folder of g_config.json, dc_config.json, t_config.json")
        ->capture_default_str();
    app.add_option("--regular", regular, "number of regular deals")->capture_default_str();
    app.add_option("--first-day", firstDay, "first daily-challenge day (yyyy-MM-dd)")->capture_default_str();
    app.add_option("--last-day", lastDay, "last daily-challenge day (yyyy-MM-dd)")->capture_default_str();
    app.add_option("--threads", options.threads, "worker threads (0: all cores)")->capture_default_str();
    app.add_option("--max-nodes", options.limits.maxNodes, "solver budget per deal, in positions")
        ->capture_default_str();
    long maxMs = 0;
    app.add_option("--max-ms", maxMs,
                   "also a wall-clock limit per deal (0: none; the lists then vary with speed)")
        ->capture_default_str();
    app.add_option("--verify", verify, "re-prove the given deck lists instead of writing new ones");
    CLI11_PARSE(app, argc, argv);
    // A negative value becomes zero, which means no time limit.
    options.limits.maxTime = std::chrono::milliseconds(std::max(0L, maxMs));

    // Verification uses only the limits, so the day range isn't checked on this path.
    if (!verify.empty()) return Verify(verify, options.limits);

    const auto first = ParseDay(firstDay);
    const auto last = ParseDay(lastDay);
    if (!first || !last || date::sys_days{*last} < date::sys_days{*first}) {
        fmt::print(stderr, "bad day range {} .. {}\n", firstDay, lastDay);
        return 2;
    }
    std::error_code ec;
    fs::create_directories(out, ec);

    const auto started = std::chrono::steady_clock::now();
    const std::vector<Proof> regularDeals = RegularDeals(options, regular);
    const std::vector<DailyDeal> dailyDeals = DailyDeals(options, *first, *last);
    const Proof tutorial = TutorialDeal(options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // This check comes before any writing, so an incomplete run leaves the existing lists
    // untouched.
    if (regularDeals.size() != regular || dailyDeals.empty()) {
        fmt::print(stderr, "generation incomplete\n");
        return 1;
    }

    std::vector<nlohmann::ordered_json> decks;
    for (const Proof& p : regularDeals) decks.push_back(DeckRecord(p.deal, kRegularAllowances));
    bool ok = WriteFile(fs::path(out) / "g_config.json", DeckListText(decks));
    decks.clear();
    for (const DailyDeal& d : dailyDeals)
        decks.push_back(DeckRecord(d.proof.deal, kDailyAllowances, date::format("%F", d.day)));
    // WriteFile stands left of && so that this list is still attempted after an earlier one
    // failed, while ok remembers the failure.
    ok = WriteFile(fs::path(out) / "dc_config.json", DeckListText(decks)) && ok;
    ok = WriteFile(fs::path(out) / "t_config.json",
                   DeckListText({DeckRecord(tutorial.deal, kRegularAllowances)})) &&
         ok;
    if (!ok) {
        fmt::print(stderr, "cannot write the lists under {}\n", out);
        return 1;
    }
    const std::uint64_t scanned = regularDeals.back().index + 1;
    // With 1000 deals and a last candidate index of 1249, 1250 candidates were scanned and this
    // prints 80.0%.
    fmt::print("regular: {} deals from {} candidates ({:.1f}% proved)\n", regularDeals.size(), scanned,
               100.0 * static_cast<double>(regularDeals.size()) / static_cast<double>(scanned));
    fmt::print("daily: {} deals; tutorial: candidate {} won in {} moves\n", dailyDeals.size(), tutorial.index,
               tutorial.moves);
    fmt::print("{:.1f} s\n", seconds);
    return 0;
}
