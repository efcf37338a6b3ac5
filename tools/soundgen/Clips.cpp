#include "tools/soundgen/Clips.h"

#include <cmath>

namespace soundgen {

namespace {

constexpr double kPeak = 0.8;  // about -2 dBFS

Buffer Finish(Buffer b, double peak = kPeak) {
    b.FadeEnds(0.002, 0.01);
    b.Normalize(peak);
    return b;
}

// Card leaving the stock: a quick bright swoosh.
Buffer CardDraw() {
    Buffer b(0.18);
    b.Swoosh(0, 0.17, 1800, 6000, 1.0, 1.2, 11, 0.35);
    return Finish(b, 0.6);
}

// Card landing on a column: a soft slap with a little body.
Buffer CardPlaced() {
    Buffer b(0.12);
    b.Click(0, 1.0, 1400, 0.012, 21);
    b.Glide(0, 0.09, 180, 90, 0.5, 0.001, 0.03);
    return Finish(b, 0.65);
}

// Riffle of the deck: a run of tiny clicks over a swoosh, speeding up.
Buffer DeckShuffled() {
    Buffer b(0.45);
    b.Swoosh(0, 0.44, 1200, 3500, 0.35, 0.9, 31, 0.6);
    double t = 0.02;
    for (int i = 0; i < 16; ++i) {
        b.Click(t, 0.8, 2600 + 90 * (i % 5), 0.004, 100 + i);
        t += 0.034 - i * 0.0013;
    }
    return Finish(b, 0.6);
}

// Foundation drop, step 0..7: a thump and a bell climbing a major scale.
Buffer FoundationDrop(int step) {
    static const int scale[8] = {72, 74, 76, 77, 79, 81, 83, 84};  // C5 .. C6
    Buffer b(0.3);
    b.Click(0, 0.5, 1100, 0.008, 41 + step);
    b.Bell(0.005, 0.29, Note(scale[step]), 0.9, 0.16);
    return Finish(b, 0.7);
}

Buffer Hint() {
    Buffer b(0.35);
    b.Bell(0, 0.2, Note(88), 0.6, 0.09);      // E6
    b.Bell(0.09, 0.26, Note(95), 0.55, 0.1);  // B6
    b.Swoosh(0.05, 0.25, 5000, 9000, 0.08, 2.0, 51, 0.3);
    return Finish(b, 0.6);
}

// Undo: a backwards swoosh and a falling blip.
Buffer Undo() {
    Buffer b(0.25);
    b.Swoosh(0, 0.22, 4500, 1500, 0.7, 1.0, 61, 0.8);
    b.Glide(0.05, 0.18, 900, 500, 0.5, 0.004, 0.07);
    return Finish(b, 0.6);
}

Buffer Message() {
    Buffer b(0.3);
    const std::vector<double> r{1, 2, 3}, g{1, 0.3, 0.1};
    b.Tone(0, 0.16, Note(79), 0.6, 0.004, 0.06, r, g);     // G5
    b.Tone(0.09, 0.21, Note(84), 0.6, 0.004, 0.08, r, g);  // C6
    return Finish(b, 0.6);
}

// Win: a bell arpeggio up two octaves, then a held major chord.
Buffer GameWon() {
    Buffer b(1.4);
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) b.Bell(i * 0.11, 1.4 - i * 0.11, Note(notes[i]), 0.6, 0.35);
    const std::vector<double> r{1, 2, 3, 4}, g{1, 0.4, 0.2, 0.1};
    for (int n : {60, 64, 67, 72}) b.Tone(0.55, 0.85, Note(n), 0.22, 0.05, 0.4, r, g);
    b.Swoosh(0.5, 0.8, 6000, 10000, 0.05, 2.0, 71, 0.2);
    return Finish(b);
}

// Refusal: two low buzzy bonks, falling.
Buffer InvalidMove() {
    Buffer b(0.3);
    const std::vector<double> r{1, 3, 5, 7}, g{1, 0.33, 0.2, 0.14};
    b.Tone(0, 0.12, Note(57), 0.6, 0.003, 0.05, r, g);     // A3
    b.Tone(0.13, 0.16, Note(53), 0.6, 0.003, 0.06, r, g);  // F3
    return Finish(b, 0.6);
}

// UI tick.
Buffer Menu() {
    Buffer b(0.1);
    b.Tone(0, 0.08, 1800, 0.7, 0.001, 0.012, {1, 2}, {1, 0.25});
    b.Click(0, 0.3, 4000, 0.003, 81);
    return Finish(b, 0.55);
}

// New deal: a shuffle swoosh and a rising fifth.
Buffer NewGame() {
    Buffer b(0.6);
    b.Swoosh(0, 0.35, 1000, 4000, 0.6, 1.0, 91, 0.5);
    b.Pluck(0.18, 0.3, Note(72), 0.6, 0.12);
    b.Pluck(0.3, 0.3, Note(79), 0.6, 0.14);
    return Finish(b, 0.65);
}

// Auto-complete on offer: a quick pentatonic run up.
Buffer AutoComplete() {
    Buffer b(0.6);
    const int run[] = {72, 74, 76, 79, 81, 84};
    for (int i = 0; i < 6; ++i) b.Pluck(i * 0.06, 0.6 - i * 0.06, Note(run[i]), 0.5, 0.12);
    return Finish(b, 0.65);
}

// Coins: bright bells, "ka-ching", with a shimmer.
Buffer CollectCoins() {
    Buffer b(0.5);
    b.Bell(0, 0.25, Note(95), 0.7, 0.07);      // B6
    b.Bell(0.07, 0.43, Note(100), 0.8, 0.14);  // E7
    b.Bell(0.13, 0.37, Note(107), 0.3, 0.1);   // B7
    b.Swoosh(0.05, 0.4, 7000, 11000, 0.06, 3.0, 101, 0.2);
    return Finish(b, 0.65);
}

// Level up: a brassy fanfare and a final chord.
Buffer LevelUp() {
    Buffer b(1.2);
    const std::vector<double> r{1, 2, 3, 4, 5}, g{1, 0.5, 0.33, 0.25, 0.2};
    const int notes[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) b.Tone(i * 0.12, 0.14, Note(notes[i]), 0.4, 0.01, 0.1, r, g);
    for (int n : {67, 72, 76, 79}) b.Tone(0.36, 0.84, Note(n), 0.22, 0.02, 0.35, r, g);
    b.Bell(0.36, 0.84, Note(91), 0.3, 0.3);
    return Finish(b);
}

// Auto-complete started: a rising whoosh with sparkle.
Buffer Auto() {
    Buffer b(0.5);
    b.Swoosh(0, 0.45, 800, 7000, 0.7, 1.5, 111, 0.7);
    b.Bell(0.3, 0.2, Note(96), 0.3, 0.06);
    return Finish(b, 0.6);
}

// Loop under auto-complete: a soft shimmering chord. Every partial completes whole cycles
// in the loop, and the tremolo too, so the end meets the start.
Buffer AutoEndLoop() {
    const double len = 1.0;
    Buffer b(len);
    const double freqs[] = {523.0, 659.0, 784.0, 1047.0, 1319.0};  // whole cycles per second
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int k = 0; k < 5; ++k) {
            double trem = 0.75 + 0.25 * std::sin(2 * kPi * (2.0 + k) * t / len + k);
            v += trem * std::sin(2 * kPi * freqs[k] * t) / (1 + 0.6 * k);
        }
        b.s[i] = v;
    }
    b.Normalize(0.35);
    return b;
}

Buffer AutoDone() {
    Buffer b(0.6);
    b.Bell(0, 0.3, Note(91), 0.6, 0.1);     // G6
    b.Bell(0.1, 0.3, Note(88), 0.6, 0.1);   // E6
    b.Bell(0.2, 0.4, Note(96), 0.7, 0.18);  // C7
    return Finish(b, 0.65);
}

// After the win popup: a gentle major-seventh pad with bells.
Buffer PostWin() {
    Buffer b(1.0);
    const std::vector<double> r{1, 2, 3}, g{1, 0.2, 0.05};
    for (int n : {60, 64, 67, 71}) b.Tone(0, 1.0, Note(n), 0.25, 0.12, 0.45, r, g);
    b.Bell(0.15, 0.85, Note(84), 0.35, 0.3);
    b.Bell(0.35, 0.65, Note(88), 0.3, 0.25);
    return Finish(b, 0.6);
}

// Wheel: a whir and ticks speeding up.
Buffer WheelStart() {
    Buffer b(0.4);
    b.Swoosh(0, 0.4, 400, 2500, 0.4, 1.2, 121, 0.8);
    double t = 0, gap = 0.07;
    for (int i = 0; t < 0.38; ++i, t += gap, gap *= 0.85) b.Click(t, 0.8, 3200, 0.003, 130 + i);
    return Finish(b, 0.6);
}

// Wheel turning: eight even ticks per loop; each tick has died away before the next.
Buffer WheelMidLoop() {
    const double len = 0.5;
    Buffer b(len);
    for (int i = 0; i < 8; ++i) b.Click(i * len / 8, 0.8, 3200, 0.003, 140 + i);
    b.Normalize(0.55);
    return b;
}

// Wheel stopping: ticks slowing down, then a ding.
Buffer WheelEnd() {
    Buffer b(0.5);
    double t = 0, gap = 0.04;
    for (int i = 0; t < 0.28; ++i, t += gap, gap *= 1.3) b.Click(t, 0.8, 3200, 0.003, 150 + i);
    b.Bell(0.3, 0.2, Note(88), 0.7, 0.1);
    return Finish(b, 0.6);
}

// A feature opens: a magical rising arpeggio with shimmer.
Buffer WorldOpen() {
    Buffer b(0.9);
    const int notes[] = {67, 71, 74, 78, 81};
    for (int i = 0; i < 5; ++i) b.Bell(i * 0.08, 0.9 - i * 0.08, Note(notes[i]), 0.5, 0.3);
    b.Swoosh(0, 0.8, 3000, 12000, 0.08, 2.5, 161, 0.5);
    return Finish(b, 0.65);
}

// Spin pressed: a click and a short upward sweep.
Buffer SpinInitiated() {
    Buffer b(0.3);
    b.Click(0, 0.7, 2000, 0.004, 171);
    b.Glide(0.02, 0.26, 300, 1200, 0.6, 0.01, 0.12);
    return Finish(b, 0.6);
}

// XP bar step: two quick bright notes.
Buffer IncrementLevel() {
    Buffer b(0.35);
    b.Pluck(0, 0.15, Note(84), 0.6, 0.06);
    b.Bell(0.07, 0.28, Note(91), 0.6, 0.1);
    return Finish(b, 0.6);
}

// Tooltip pop: a bubble with a fast upward chirp.
Buffer Pop() {
    Buffer b(0.1);
    b.Glide(0, 0.07, 400, 1300, 0.8, 0.002, 0.025);
    return Finish(b, 0.55);
}

}  // namespace

const std::vector<ClipRecipe>& AllClips() {
    static const std::vector<ClipRecipe> clips = [] {
        std::vector<ClipRecipe> c = {
            {"cardDraw", false, CardDraw},
            {"cardPlaced", false, CardPlaced},
            {"deckSuffled", false, DeckShuffled},
            {"foundationDrop", false, [] { return FoundationDrop(0); }},
        };
        for (int i = 2; i <= 8; ++i)
            c.push_back({"foundationDrop" + std::to_string(i), false, [i] { return FoundationDrop(i - 1); }});
        std::vector<ClipRecipe> rest = {
            {"hint", false, Hint},
            {"undo", false, Undo},
            {"message", false, Message},
            {"gameWon", false, GameWon},
            {"invalidMove", false, InvalidMove},
            {"menu", false, Menu},
            {"newGame", false, NewGame},
            {"autoComplete", false, AutoComplete},
            {"collectCoins", false, CollectCoins},
            {"levelUp", false, LevelUp},
            {"auto", false, Auto},
            {"autoEndLoop", true, AutoEndLoop},
            {"autoDone", false, AutoDone},
            {"postWin", false, PostWin},
            {"spinningWheelStart", false, WheelStart},
            {"spinningWheelMidLoop", true, WheelMidLoop},
            {"spinningWheelEnd", false, WheelEnd},
            {"worldOpen", false, WorldOpen},
            {"spinInitiated", false, SpinInitiated},
            {"incrementLevel", false, IncrementLevel},
            {"pop", false, Pop},
        };
        c.insert(c.end(), rest.begin(), rest.end());
        return c;
    }();
    return clips;
}

}  // namespace soundgen
