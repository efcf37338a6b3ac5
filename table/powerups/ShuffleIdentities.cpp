/*
 * Mixes card identities and writes them into deck text, without touching any scene object. The
 * caller joins the two steps: it turns the mixed lists into a map by card id before the line is
 * rewritten.
 */
#include "table/powerups/ShuffleIdentities.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <random>
#include <string_view>
#include <utility>

namespace Quenbrook::Utilites {

ShuffledIdentities ShuffleIdentities(std::vector<CardIdentity> pool, std::vector<CardIdentity> stock,
                                     std::vector<CardIdentity> waste, std::uint64_t seed) {
    std::mt19937_64 generator(seed);
    std::vector<std::pair<std::uint64_t, CardIdentity>> keyed;
    keyed.reserve(pool.size());
    for (const auto& identity : pool) keyed.emplace_back(generator(), identity);
    // Compares the keys alone; equal keys keep pool order, so the seed fully fixes the result.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < pool.size(); ++i) pool[i] = keyed[i].second;

    // Pool A B C, stock S T and waste W first give stock A B and pool S T C; the waste then takes
    // S, leaving pool W T C. The order of the loops therefore decides who gets what.
    for (size_t i = 0; i < std::min(stock.size(), pool.size()); ++i) std::swap(stock[i], pool[i]);
    for (size_t i = 0; i < std::min(waste.size(), pool.size()); ++i) std::swap(waste[i], pool[i]);
    return {std::move(pool), std::move(stock), std::move(waste)};
}

namespace {

bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// The parts are views into the text, which must outlive them. Empty text yields one empty part,
// and a trailing separator an empty last part.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(by, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace

std::string RewriteDeckLine(const std::string& line, const std::map<int, CardIdentity>& changes) {
    std::string out;
    bool first = true;
    for (std::string_view entry : Split(line, '*')) {
        if (!first) out += '*';
        first = false;
        auto fields = Split(entry, ':');
        int id = 0;
        if (fields.size() != 4 || !ParseInt(fields[0], id)) {
            out += entry;
            continue;
        }
        std::string rank(fields[1]), suit(fields[2]);
        // Rank comes before suit in the text: with card 7 changed to suit 2, rank 12, the entry
        // 7:3:1:0 becomes 7:12:2:0.
        if (auto it = changes.find(id); it != changes.end()) {
            rank = std::to_string(it->second.rank);
            suit = std::to_string(it->second.suit);
        }
        out += std::string(fields[0]) + ":" + rank + ":" + suit + ":0";
    }
    return out;
}

}  // namespace Quenbrook::Utilites
