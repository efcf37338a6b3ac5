/*
 * Searches depth first for a win in a seven-column solitaire with single draws, then turns the
 * line found into single player moves. The search works on State, a compact copy per step in which
 * any stock or waste card can be played at once, and remembers visited positions by key in a hash
 * table. Solve converts the start, plays the automatic moves, runs Dfs and passes the recorded
 * path to Expand. Expand replays it on Table, which checks every move and also serves ReplayWins.
 * A search that was cut short reports a limit or a stop, not a dead deal.
 */
#include "tools/deckgen/Solver.h"

#include <algorithm>
#include <stdexcept>

namespace deckgen {

namespace {

// ToState admits at most 32 - 13 = 19 cards in a column. Pushed cards go down in rank one by one,
// so the 13 spare places are enough and Push needs no check.
constexpr int kColumnCapacity = 32;
constexpr int kMaxMoves = 256;
// Bounds the recursion, since each level of Dfs keeps a State and a full candidate array on the
// thread's stack.
constexpr int kMaxDepth = 300;

// A red 6 fits on a black 7. No rank is above 13, so a king fits on no card and can only go to an
// empty column.
bool CanStack(CardCode card, CardCode onto) {
    return RankOf(onto) == RankOf(card) + 1 && IsRed(onto) != IsRed(card);
}

// Stateless scramble for State::Key: it spreads small differences over all 64 bits before values
// are added or combined.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The playing table of ReplayWins and of turning a search path into atomic
// moves: plain vectors, every move checked.
class Table {
public:
    explicit Table(const Position& p) : pos_(p) {
        // Makes sure that the last card of each column is face up, whatever hidden counts the
        // caller passed.
        for (int i = 0; i < kColumns; ++i) Turn(i);
    }
    const Position& Pos() const { return pos_; }

    // Refused moves leave the position as it was, because each case checks before it changes
    // anything. The reason goes to why, which may be null.
    bool Apply(const Move& m, std::string* why) {
        auto fail = [&](const char* text) {
            if (why) *why = text;
            return false;
        };
        auto& waste = pos_.waste;
        auto& stock = pos_.stock;
        switch (m.kind) {
            case MoveKind::Draw:
                if (stock.empty()) return fail("draw from an empty stock");
                // The front of the stock is the next card drawn, and the back of the waste is its
                // top.
                waste.push_back(stock.front());
                stock.erase(stock.begin());
                return true;
            case MoveKind::Recycle:
                if (!stock.empty() || waste.empty())
                    return fail("recycle with cards in the stock or none in the waste");
                // The order is kept: the card drawn first in the last pass is again the first to
                // be drawn.
                stock = waste;
                waste.clear();
                return true;
            case MoveKind::WasteToFoundation:
                // ToFoundation must be the last test, because it already raises the foundation
                // when it succeeds.
                if (waste.empty() || !ToFoundation(waste.back()))
                    return fail("waste card cannot go to a foundation");
                waste.pop_back();
                return true;
            case MoveKind::WasteToTableau:
                if (!ValidColumn(m.to) || waste.empty() || !Fits(waste.back(), m.to))
                    return fail("waste card does not fit the column");
                pos_.columns[m.to].push_back(waste.back());
                waste.pop_back();
                return true;
            case MoveKind::TableauToFoundation: {
                if (!ValidColumn(m.from) || pos_.columns[m.from].empty()) return fail("no card to move");
                if (!ToFoundation(pos_.columns[m.from].back()))
                    return fail("column card cannot go to a foundation");
                pos_.columns[m.from].pop_back();
                Turn(m.from);
                return true;
            }
            case MoveKind::TableauToTableau: {
                if (!ValidColumn(m.from) || !ValidColumn(m.to) || m.from == m.to) return fail("bad columns");
                auto& src = pos_.columns[m.from];
                const int n = m.count;
                // A column of 6 cards with 4 hidden has 2 face up, so runs of 1 or 2 may move.
                const int faceUp = static_cast<int>(src.size()) - pos_.hidden[m.from];
                if (n < 1 || n > faceUp) return fail("run is not face up");
                const std::size_t head = src.size() - n;
                for (std::size_t k = head + 1; k < src.size(); ++k)
                    if (!CanStack(src[k], src[k - 1])) return fail("run is not a built sequence");
                if (!Fits(src[head], m.to)) return fail("run does not fit the column");
                auto& dst = pos_.columns[m.to];
                // Inserting from src is valid only because from and to differ, as checked above;
                // the run is cut from src after the copy.
                dst.insert(dst.end(), src.begin() + static_cast<std::ptrdiff_t>(head), src.end());
                src.resize(head);
                Turn(m.from);
                return true;
            }
        }
        return fail("unknown move");
    }

private:
    static bool ValidColumn(int i) { return i >= 0 && i < kColumns; }
    bool Fits(CardCode c, int col) const {
        const auto& dst = pos_.columns[col];
        return dst.empty() ? RankOf(c) == 13 : CanStack(c, dst.back());
    }
    // Tests and places in one step: with the foundation at 0 only the ace passes, and the count
    // then becomes 1. The caller still has to remove the card from its pile.
    bool ToFoundation(CardCode c) {
        if (pos_.foundation[SuitOf(c)] + 1 != RankOf(c)) return false;
        pos_.foundation[SuitOf(c)] = RankOf(c);
        return true;
    }
    void Turn(int i) {
        const int size = static_cast<int>(pos_.columns[i].size());
        // After the only face-up card of 3 leaves, size and hidden are both 2, so hidden drops to
        // 1 and the new top is turned. An empty column gets 0.
        if (pos_.hidden[i] >= size) pos_.hidden[i] = std::max(0, size - 1);
    }
    Position pos_;
};

// A macro move of the search. Talon moves name their card; the expansion
// into draws and recycles happens only for the winning line.
enum class MacroKind : std::uint8_t {
    TalonToFoundation,
    TalonToTableau,
    TableauToFoundation,
    TableauToTableau
};
// One search step. Unused column fields are -1. The card matters for talon moves, which are looked
// up by it; tableau moves are carried out by column and count alone.
struct Macro {
    MacroKind kind;
    std::int8_t from;
    std::int8_t to;
    std::uint8_t count;
    CardCode card;
};

// Fixed arrays make a plain copy cheap, and Dfs relies on that: it copies the state for each child
// and never undoes a move.
struct State {
    std::array<std::array<CardCode, kColumnCapacity>, kColumns> col;
    std::array<std::uint8_t, kColumns> len;
    std::array<std::uint8_t, kColumns> hid;
    std::array<std::uint8_t, kFoundations> found;
    std::uint64_t talon;  // bit c: card c is in the stock or the waste
    // Stock and waste in drawing order with the waste size: not part of the
    // key (every talon card is reachable), only used to prefer cards that
    // need few draws.
    std::array<CardCode, kDeckSize> order;
    std::uint8_t orderLen;
    std::uint8_t drawn;

    // c must be in the talon, or the scan below runs past the end. Afterwards the j cards before
    // it form the waste and the rest the stock, as if the player had drawn up to c and played it.
    void TakeFromTalon(CardCode c) {
        talon &= ~(1ULL << c);
        int j = 0;
        while (order[j] != c) ++j;
        for (int k = j + 1; k < orderLen; ++k) order[k - 1] = order[k];
        --orderLen;
        drawn = static_cast<std::uint8_t>(j);
    }
    // Stock taps (draws and recycles) before card j of `order` is the waste top.
    int Taps(int j) const {
        // With 5 cards and 3 drawn, j = 2 is the waste top and needs 0 taps, and j = 4 needs 2.
        // For j = 0 it takes 2 draws, 1 recycle and 1 draw: 4 taps.
        if (j >= drawn - 1) return j - (drawn - 1);
        return (orderLen - drawn) + 1 + (j + 1);
    }

    CardCode Top(int i) const { return col[i][len[i] - 1]; }
    void Pop(int i, int n) {
        len[i] = static_cast<std::uint8_t>(len[i] - n);
        if (len[i] > 0 && hid[i] >= len[i]) hid[i] = static_cast<std::uint8_t>(len[i] - 1);
    }
    void Push(int i, CardCode c) { col[i][len[i]++] = c; }
    bool Playable(CardCode c) const { return found[SuitOf(c)] + 1 == RankOf(c); }
    void Found(CardCode c) { found[SuitOf(c)] = static_cast<std::uint8_t>(RankOf(c)); }
    // No tableau card that could still be built on c is left off the foundations.
    bool SafeToFound(CardCode c) const {
        const int r = RankOf(c);
        // Only aces fit on a two and nothing fits on an ace, and an ace can go straight up, so
        // neither is needed as a base.
        if (r <= 2) return true;
        // The index of the first suit of the other colour: a red 6 may go up once clubs and spades
        // both stand at 5 or more.
        const int a = IsRed(c) ? 2 : 0;
        return found[a] >= r - 1 && found[a + 1] >= r - 1;
    }
    int FirstEmpty() const {
        for (int i = 0; i < kColumns; ++i)
            if (len[i] == 0) return i;
        return -1;
    }
    // Every column face up and built in sequence: the rest plays itself out.
    bool Decided() const {
        // The talon may still hold cards. The lowest card left is then either the end of a column
        // or in the talon, and its foundation is ready for it, so there is always a next move.
        for (int i = 0; i < kColumns; ++i) {
            if (hid[i] != 0) return false;
            for (int k = 1; k < len[i]; ++k)
                if (!CanStack(col[i][k], col[i][k - 1])) return false;
        }
        return true;
    }
    std::uint64_t Key() const {
        std::uint64_t cols = 0;
        for (int i = 0; i < kColumns; ++i) {
            if (len[i] == 0) continue;
            // The hidden count is hashed too, because the same cards with fewer turned up are a
            // different position.
            std::uint64_t h = 0xcbf29ce484222325ULL ^ hid[i];
            for (int k = 0; k < len[i]; ++k) h = (h ^ col[i][k]) * 0x100000001b3ULL;
            cols += Mix(h);  // order-free: columns are interchangeable
        }
        std::uint64_t f = 0;
        for (int s = 0; s < kFoundations; ++s) f = (f << 8) | found[s];
        const std::uint64_t key = Mix(cols ^ Mix(talon ^ Mix(f)));
        // 0 marks a free slot in the search's table, so no key may be 0.
        return key == 0 ? 1 : key;
    }
};

// The score only decides the order in which Dfs tries moves, higher first; it drops none.
struct Candidate {
    int score;
    Macro move;
    Macro follow;  // TableauToFoundation after a partial run move; count 0 when none
};

}  // namespace

// The working data of one Solve call. It borrows the solver's limits and table, and path holds the
// macros from the start to the state being searched.
struct Solver::Search {
    const SolveLimits& limits;
    std::vector<std::uint64_t>& table;
    // Table size minus one; the size must be a power of two for this to wrap an index.
    std::uint64_t mask;
    std::uint64_t inserted = 0;
    std::uint64_t nodes = 0;
    std::chrono::steady_clock::time_point deadline{};
    bool hasDeadline = false;
    Outcome abort = Outcome::Won;  // Won: not aborted
    bool incomplete = false;       // a branch was cut short: no win found is no proof of a dead deal
    std::vector<Macro> path{};

    // Returns false when the key was seen before. Collisions move on to the next slot, and the
    // loop ends only because free slots remain: OutOfBudget ends the search above 70 percent fill.
    bool Insert(std::uint64_t key) {
        std::uint64_t i = key & mask;
        while (table[i] != 0) {
            if (table[i] == key) return false;
            i = (i + 1) & mask;
        }
        table[i] = key;
        ++inserted;
        return true;
    }

    // Assumes a legal move and records it in path, so every change to a state has to go through
    // here for Expand to replay it.
    void Apply(State& s, const Macro& m) {
        switch (m.kind) {
            case MacroKind::TalonToFoundation:
                s.TakeFromTalon(m.card);
                s.Found(m.card);
                break;
            case MacroKind::TalonToTableau:
                s.TakeFromTalon(m.card);
                s.Push(m.to, m.card);
                break;
            case MacroKind::TableauToFoundation:
                s.Found(s.Top(m.from));
                s.Pop(m.from, 1);
                break;
            case MacroKind::TableauToTableau: {
                const int head = s.len[m.from] - m.count;
                // The run is copied before Pop shortens the source, and the two columns must
                // differ.
                for (int k = head; k < s.len[m.from]; ++k) s.Push(m.to, s.col[m.from][k]);
                s.Pop(m.from, m.count);
                break;
            }
        }
        path.push_back(m);
    }

    // Plays cards up that are no longer needed as a base, so Dfs doesn't branch on them. One such
    // card can free another, hence the passes repeat until one changes nothing.
    void AutoPlay(State& s) {
        for (bool changed = true; changed;) {
            changed = false;
            for (int i = 0; i < kColumns; ++i) {
                if (s.len[i] == 0) continue;
                const CardCode c = s.Top(i);
                if (s.Playable(c) && s.SafeToFound(c)) {
                    Apply(s, {MacroKind::TableauToFoundation, static_cast<std::int8_t>(i), -1, 1, c});
                    changed = true;
                }
            }
            for (int suit = 0; suit < kFoundations; ++suit) {
                // For a full suit, MakeCard(14, suit) would name the ace of the next suit, or 52
                // after the last one.
                if (s.found[suit] == 13) continue;
                const CardCode c = MakeCard(s.found[suit] + 1, suit);
                if ((s.talon >> c & 1) && s.SafeToFound(c)) {
                    Apply(s, {MacroKind::TalonToFoundation, -1, -1, 1, c});
                    changed = true;
                }
            }
        }
    }

    // Fills out with the moves worth trying, best first, and returns their number. The score bands
    // prefer turning a hidden card, then other foundation moves, then talon cards, and last
    // emptying a bare column.
    int Generate(const State& s, std::array<Candidate, kMaxMoves>& out) {
        int n = 0;
        auto add = [&](int score, Macro m, Macro follow = {MacroKind::TableauToFoundation, -1, -1, 0, 0}) {
            if (n < static_cast<int>(out.size()))
                out[n++] = {score, m, follow};
            else
                incomplete = true;
        };
        const int empty = s.FirstEmpty();
        for (int i = 0; i < kColumns; ++i) {
            if (s.len[i] == 0) continue;
            const CardCode top = s.Top(i);
            if (s.Playable(top)) {
                // True when the top is the only face-up card over hidden ones. Deeper hidden
                // stacks score a little higher: 8006 with 6 hidden, 8001 with 1.
                const bool reveals = s.hid[i] > 0 && s.len[i] - 1 == s.hid[i];
                add(reveals ? 8000 + s.hid[i] : 5000,
                    {MacroKind::TableauToFoundation, static_cast<std::int8_t>(i), -1, 1, top});
            }
            for (int k = s.hid[i]; k < s.len[i]; ++k) {
                const CardCode head = s.col[i][k];
                const int count = s.len[i] - k;
                int score;
                if (k > s.hid[i]) {
                    // A run split only pays when the card it uncovers goes up at once.
                    if (!s.Playable(s.col[i][k - 1])) continue;
                    score = 6000;
                } else if (k > 0) {
                    // The whole face-up run moves, so a hidden card gets turned.
                    score = 7000 + s.hid[i];
                } else {
                    if (RankOf(head) == 13) continue;  // a king from a bare column gains nothing
                    score = 1000;
                }
                for (int j = 0; j < kColumns; ++j) {
                    if (j == i) continue;
                    // Of several empty columns only the first is offered, since the key treats
                    // columns as interchangeable and the others would lead to the same position.
                    const bool fits =
                        s.len[j] == 0 ? (j == empty && RankOf(head) == 13) : CanStack(head, s.Top(j));
                    if (!fits) continue;
                    Macro m{MacroKind::TableauToTableau, static_cast<std::int8_t>(i),
                            static_cast<std::int8_t>(j), static_cast<std::uint8_t>(count), head};
                    if (k > s.hid[i])
                        add(score, m,
                            {MacroKind::TableauToFoundation, static_cast<std::int8_t>(i), -1, 1,
                             s.col[i][k - 1]});
                    else
                        add(score, m);
                }
            }
        }
        for (int j = 0; j < s.orderLen; ++j) {
            const CardCode c = s.order[j];
            // The cap keeps talon scores inside their band: a playable card with many taps still
            // gets 3901, above the tableau moves from the talon.
            const int taps = std::min(s.Taps(j), 99);
            if (s.Playable(c)) add(4000 - taps, {MacroKind::TalonToFoundation, -1, -1, 1, c});
            for (int t = 0; t < kColumns; ++t) {
                const bool fits = s.len[t] == 0 ? (t == empty && RankOf(c) == 13) : CanStack(c, s.Top(t));
                if (fits)
                    add((RankOf(c) == 13 ? 2500 : 2000) - taps,
                        {MacroKind::TalonToTableau, -1, static_cast<std::int8_t>(t), 1, c});
            }
        }
        // Stable, so equal scores keep the order of generation and the same deal gives the same
        // search with every standard library.
        std::stable_sort(out.begin(), out.begin() + n,
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        return n;
    }

    bool OutOfBudget() {
        // A table of 4096 slots ends the search at 2868 entries, which keeps probe chains short
        // and leaves Insert a free slot.
        if (nodes > limits.maxNodes || inserted * 10 > table.size() * 7) {
            abort = Outcome::LimitReached;
            return true;
        }
        // The flag and the clock are read at node 1, 1025, 2049 and so on to keep them cheap.
        // Testing at node 1 lets a stop raised beforehand end the search at once.
        if ((nodes & 1023) == 1) {
            if (limits.stop && limits.stop->load(std::memory_order_relaxed)) {
                abort = Outcome::Stopped;
                return true;
            }
            if (hasDeadline && std::chrono::steady_clock::now() >= deadline) {
                abort = Outcome::LimitReached;
                return true;
            }
        }
        return false;
    }

    // s has had its automatic moves applied.
    bool Dfs(const State& s, int depth) {
        // On a win path is left as it is all the way up, and Solve hands it to Expand.
        if (s.Decided()) return true;
        if (depth > kMaxDepth) {
            incomplete = true;
            return false;
        }
        // A position seen before has either failed or is still open further up, so trying it again
        // can't help. This is also what breaks endless back-and-forth moves.
        if (!Insert(s.Key())) return false;
        ++nodes;
        if (OutOfBudget()) return false;
        std::array<Candidate, kMaxMoves> moves;
        const int n = Generate(s, moves);
        for (int m = 0; m < n; ++m) {
            const std::size_t mark = path.size();
            State child = s;
            Apply(child, moves[m].move);
            // The follow-up belongs to the same step, so the position between the two moves is
            // never searched by itself here.
            if (moves[m].follow.count != 0) Apply(child, moves[m].follow);
            AutoPlay(child);
            if (Dfs(child, depth + 1)) return true;
            // An abort in the child unwinds every level without trying the remaining moves.
            if (abort != Outcome::Won) return false;
            // Drops the child's moves, automatic ones included; the state needs no undo because
            // child was a copy.
            path.resize(mark);
        }
        return false;
    }
};

Position Position::FromDeal(const Deal& deal) {
    Position p;
    int next = 0;
    for (int i = 0; i < kColumns; ++i) {
        for (int k = 0; k <= i; ++k) p.columns[i].push_back(deal[next++]);
        p.hidden[i] = i;
    }
    // The last 24 cards, with the first of them drawn first.
    p.stock.assign(deal.begin() + kTableauCards, deal.end());
    return p;
}

bool Position::IsWon() const {
    return std::all_of(foundation.begin(), foundation.end(), [](int r) { return r == 13; });
}

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::Dead:
            return "dead";
        case Outcome::LimitReached:
            return "limit";
        case Outcome::Stopped:
            return "stopped";
    }
    return "?";
}

// Checks a move list by the table's rules alone, without using the search. On failure why, if
// given, holds the reason for the first refused move or for an unfinished end.
bool ReplayWins(const Position& start, const std::vector<Move>& moves, std::string* why) {
    Table table(start);
    for (const Move& m : moves)
        if (!table.Apply(m, why)) return false;
    if (!table.Pos().IsWon()) {
        if (why) *why = "moves end before the deal is won";
        return false;
    }
    return true;
}

Solver::Solver(SolveLimits limits) : limits_(limits) {}
Solver::~Solver() = default;

namespace {

State ToState(const Position& p) {
    State s{};
    for (int i = 0; i < kColumns; ++i) {
        if (p.columns[i].size() > static_cast<std::size_t>(kColumnCapacity - 13))
            throw std::invalid_argument("column too long for the solver");
        for (CardCode c : p.columns[i]) s.Push(i, c);
        // At least the last card counts as face up, as in Table, so both start from the same
        // position.
        s.hid[i] = static_cast<std::uint8_t>(std::clamp(p.hidden[i], 0, std::max(0, s.len[i] - 1)));
    }
    for (int f = 0; f < kFoundations; ++f) s.found[f] = static_cast<std::uint8_t>(p.foundation[f]);
    for (CardCode c : p.waste) s.order[s.orderLen++] = c;
    // Has to stand between the two loops: cards before this mark are the waste, those after it the
    // stock.
    s.drawn = s.orderLen;
    for (CardCode c : p.stock) s.order[s.orderLen++] = c;
    for (int j = 0; j < s.orderLen; ++j) s.talon |= 1ULL << s.order[j];
    return s;
}

// Turns the winning macro line into the player's moves: talon cards are
// reached by drawing (and recycling when the card lies below the waste top);
// the decided end is played out lowest card first.
std::vector<Move> Expand(const Position& start, const std::vector<Macro>& path) {
    std::vector<Move> out;
    Table table(start);
    auto play = [&](Move m) {
        // A refusal here means that the search and Table disagree on the rules, so it throws
        // instead of returning a false win.
        if (!table.Apply(m, nullptr)) throw std::logic_error("solver produced an illegal move");
        out.push_back(m);
    };
    auto bringToWaste = [&](CardCode c) {
        const auto& p = table.Pos();
        if (!p.waste.empty() && p.waste.back() == c) return;
        // A card missing from the stock lies below the waste top. The rest of the stock is drawn
        // and the waste recycled, and the loop after this draws up to the card.
        if (std::find(p.stock.begin(), p.stock.end(), c) == p.stock.end()) {
            while (!table.Pos().stock.empty()) play({MoveKind::Draw});
            play({MoveKind::Recycle});
        }
        while (table.Pos().waste.empty() || table.Pos().waste.back() != c) play({MoveKind::Draw});
    };
    for (const Macro& m : path) {
        switch (m.kind) {
            case MacroKind::TalonToFoundation:
                bringToWaste(m.card);
                play({MoveKind::WasteToFoundation});
                break;
            case MacroKind::TalonToTableau:
                bringToWaste(m.card);
                play({MoveKind::WasteToTableau, -1, m.to});
                break;
            case MacroKind::TableauToFoundation:
                play({MoveKind::TableauToFoundation, m.from});
                break;
            case MacroKind::TableauToTableau:
                play({MoveKind::TableauToTableau, m.from, m.to, m.count});
                break;
        }
    }
    // Reached with a decided position, in which only foundation moves are left. Each round plays
    // one card: the first suit whose next card ends a column or is in the talon.
    while (!table.Pos().IsWon()) {
        const Position& p = table.Pos();
        bool moved = false;
        for (int suit = 0; suit < kFoundations && !moved; ++suit) {
            if (p.foundation[suit] == 13) continue;
            const CardCode c = MakeCard(p.foundation[suit] + 1, suit);
            for (int i = 0; i < kColumns && !moved; ++i) {
                if (!p.columns[i].empty() && p.columns[i].back() == c) {
                    play({MoveKind::TableauToFoundation, static_cast<std::int8_t>(i)});
                    moved = true;
                }
            }
            const bool inTalon = std::find(p.waste.begin(), p.waste.end(), c) != p.waste.end() ||
                                 std::find(p.stock.begin(), p.stock.end(), c) != p.stock.end();
            if (!moved && inTalon) {
                bringToWaste(c);
                play({MoveKind::WasteToFoundation});
                moved = true;
            }
        }
        if (!moved) throw std::logic_error("decided position does not play out");
    }
    return out;
}

}  // namespace

SolveResult Solver::Solve(const Position& start) {
    SolveResult result;
    std::size_t size = 1 << 12;
    // Two slots per allowed node: a budget of 200000 wants 400000 and gets 524288. The budget is
    // capped at 2^23 here, so with a much larger one the fill rule in OutOfBudget can end the
    // search first.
    const std::uint64_t wanted = std::min<std::uint64_t>(limits_.maxNodes, 1ULL << 23) * 2;
    while (size < wanted) size <<= 1;
    // Clears the keys of the previous deal, which would otherwise cut off positions of this one.
    table_.assign(size, 0);

    Search search{limits_, table_, size - 1};
    if (limits_.maxTime.count() > 0) {
        search.hasDeadline = true;
        search.deadline = std::chrono::steady_clock::now() + limits_.maxTime;
    }
    State s = ToState(start);
    // Dfs expects this to be done already. The moves land in search.path, so Expand can start from
    // the untouched position.
    search.AutoPlay(s);
    const bool won = search.Dfs(s, 0);
    result.nodes = search.nodes;
    if (won) {
        result.outcome = Outcome::Won;
        result.moves = Expand(start, search.path);
    } else {
        // Dead is reported only when nothing was aborted and no branch was cut by depth or by a
        // full move list.
        result.outcome = search.abort != Outcome::Won ? search.abort
                         : search.incomplete          ? Outcome::LimitReached
                                                      : Outcome::Dead;
    }
    return result;
}

}  // namespace deckgen
