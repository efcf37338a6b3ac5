#pragma once
// Draw-one Klondike solver used to prove prepared deals winnable.
//
// Depth-first search over macro moves with a transposition table of canonical
// positions (columns are interchangeable, and with unlimited recycles of a
// draw-one stock every stock or waste card is reachable, so the talon is a
// set). Cards that no tableau card can still need go to the foundations
// automatically; once every tableau card is face up the deal is won.
// Moves from a foundation back to the tableau are not searched, so a "Won"
// answer is a proof while "Dead" means no win without such moves.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/deckgen/Cards.h"

namespace deckgen {

// A table position. Column cards run bottom to top; the first `hidden[i]`
// cards of column i are face down. `waste` runs bottom to top; `stock` is in
// drawing order (stock[0] is drawn next). `foundation[s]` is the top rank of
// suit s (0 when empty).
struct Position {
    std::array<std::vector<CardCode>, kColumns> columns;
    std::array<int, kColumns> hidden{};
    std::array<int, kFoundations> foundation{};
    std::vector<CardCode> waste;
    std::vector<CardCode> stock;

    static Position FromDeal(const Deal& deal);  // top card of each column face up, waste empty
    bool IsWon() const;
};

enum class MoveKind : std::uint8_t {
    Draw,                 // stock top to waste
    Recycle,              // the whole waste back into the stock, order kept
    WasteToFoundation,    //
    WasteToTableau,       // to column `to`
    TableauToFoundation,  // top card of column `from`
    TableauToTableau,     // the top `count` cards of column `from` onto column `to`
};

// One atomic player move; a move off a column turns its new top card face up.
struct Move {
    MoveKind kind = MoveKind::Draw;
    std::int8_t from = -1;
    std::int8_t to = -1;
    std::uint8_t count = 1;
};

// Plays `moves` from `start` under the game's rules. True when every move is
// legal and the position is won at the end; otherwise false with the reason.
bool ReplayWins(const Position& start, const std::vector<Move>& moves, std::string* why = nullptr);

enum class Outcome { Won, Dead, LimitReached, Stopped };
const char* OutcomeName(Outcome outcome);

struct SolveLimits {
    // Search nodes per position. The deterministic limit: the same position
    // and budget always give the same answer.
    std::uint64_t maxNodes = 200000;
    // Optional wall-clock limit (zero: none). Makes answers depend on speed.
    std::chrono::milliseconds maxTime{0};
    // Optional flag another thread sets to abandon the search.
    const std::atomic<bool>* stop = nullptr;
};

struct SolveResult {
    Outcome outcome = Outcome::Dead;
    std::uint64_t nodes = 0;  // positions expanded: the search effort
    std::vector<Move> moves;  // the win, as atomic moves (Won only)
};

// Not thread-safe: use one Solver per thread (it keeps its table between calls).
class Solver {
public:
    explicit Solver(SolveLimits limits = {});
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    SolveResult Solve(const Position& start);
    SolveResult Solve(const Deal& deal) { return Solve(Position::FromDeal(deal)); }

private:
    struct Search;
    SolveLimits limits_;
    std::vector<std::uint64_t> table_;
};

}  // namespace deckgen
