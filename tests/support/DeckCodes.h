#pragma once
// Deck lines for tests, written as card codes ("Qs", "10h", "Ad").
#include <string>
#include <utility>
#include <vector>

namespace deck_codes {

// "Qs" -> rank 12, suit 3; "10h" -> 10, 1.
inline std::pair<int, int> ParseCode(const std::string& code) {
    static const std::string suits = "dhcs";
    std::string rank = code.substr(0, code.size() - 1);
    int r = rank == "A" ? 1 : rank == "J" ? 11 : rank == "Q" ? 12 : rank == "K" ? 13 : std::stoi(rank);
    return {r, static_cast<int>(suits.find(code.back()))};
}

// A deck line from 52 codes: columns 1..7 (1 card, then 2, ...), then the stock.
inline std::string DeckLine(const std::vector<std::string>& codes) {
    std::string line;
    for (size_t i = 0; i < codes.size(); ++i) {
        auto [rank, suit] = ParseCode(codes[i]);
        if (i) line += "*";
        line += std::to_string(i + 1) + ":" + std::to_string(rank) + ":" + std::to_string(suit) + ":0";
    }
    return line;
}

// A deal won by plain play: sevens to kings on the columns, each column
// ordered so every card lies above the cards it waits for; aces to sixes in
// the stock with 2d and 3d first, so the first pass through the stock ends
// stuck and needs one recycle.
inline std::vector<std::string> WinnableCodes() {
    static const char* high[] = {"7", "8", "9", "10", "J", "Q", "K"};
    std::vector<std::string> sorted;
    for (const char* rank : high)
        for (char suit : std::string("dhcs")) sorted.push_back(std::string(rank) + suit);
    std::vector<std::string> codes(52);
    size_t next = 0;
    for (int depth = 0; depth < 7; ++depth)
        for (int column = depth + 1; column <= 7; ++column) {
            int start = 1 + column * (column - 1) / 2;
            codes[start + (column - 1 - depth) - 1] = sorted[next++];
        }
    std::vector<std::string> stock{"2d", "3d", "Ad", "4d", "5d", "6d"};
    for (char suit : std::string("hcs"))
        for (const char* rank : {"A", "2", "3", "4", "5", "6"}) stock.push_back(std::string(rank) + suit);
    for (size_t i = 0; i < stock.size(); ++i) codes[28 + i] = stock[i];
    return codes;
}

}  // namespace deck_codes
