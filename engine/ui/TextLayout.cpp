/*
 * Breaks styled runs into measured lines. LayoutRuns feeds the runs to a Builder, which gathers
 * text into a pending word and the blanks before it into a separate list. Once a word is complete,
 * FlushWord puts it on the current line, moves it to a new one or has it split. EndLine turns the
 * collected pieces into positioned runs, and Take adds up the total size. The builder holds
 * references and pointers to the runs, the base style and the measure function, so these must
 * outlive it.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine::ui {

// The high bits of the first byte give the length: 0xC3 starts with 110 and means two bytes. A
// continuation byte such as 0x82 matches no pattern and returns 1, so a caller stepping by the
// result moves forward on broken text too.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::size_t Utf8Count(std::string_view s) {
    std::size_t n = 0;
    // A sequence cut off at the end still counts as one, as the step past the end stops the loop.
    for (std::size_t i = 0; i < s.size(); i += Utf8Length(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

namespace {

// A stretch of text in one style. The style pointer refers into the caller's runs, and the width
// is 0 until the piece is measured.
struct Piece {
    std::string text;
    const TextStyle* style;
    float width;
};

class Builder {
public:
    Builder(const TextStyle& base, float maxWidth, float spacing, const MeasureFn& measure)
        : base_(base), maxWidth_(maxWidth), spacing_(spacing), measure_(measure) {}

    // The end of a run does not end a word: "ab" in bold followed directly by "cd" in normal style
    // is one word of two pieces, so no ordinary break falls between them.
    void AddRuns(const std::vector<TextRun>& runs) {
        for (const auto& run : runs) {
            std::string_view t = run.text;
            std::size_t i = 0;
            while (i < t.size()) {
                char c = t[i];
                if (c == '\n') {
                    FlushWord();
                    // Spaces before a newline are dropped and add nothing to the line's width.
                    pendingSpace_.clear();
                    EndLine(&run.style);
                    ++i;
                } else if (c == ' ' || c == '\t') {
                    FlushWord();
                    // A tab is laid out as a single space.
                    pendingSpace_.push_back({std::string(1, ' '), &run.style, 0});
                    ++i;
                } else {
                    std::size_t j = i;
                    while (j < t.size() && t[j] != '\n' && t[j] != ' ' && t[j] != '\t') ++j;
                    word_.push_back({std::string(t.substr(i, j - i)), &run.style, 0});
                    i = j;
                }
            }
        }
        // The last line has no newline to end it. An empty text thus still gives one line, and a
        // text ending in a newline gets an empty line after it.
        FlushWord();
        EndLine(nullptr);
    }

    TextLayoutResult Take() {
        for (auto& line : result_.lines) {
            result_.width = std::max(result_.width, line.width);
            result_.height += line.height;
        }
        // Moves the result out, so it can be taken once.
        return std::move(result_);
    }

private:
    float Width(std::string_view text, const TextStyle& style) { return measure_(text, style).x; }

    void FlushWord() {
        if (word_.empty()) return;
        float wordWidth = 0;
        for (auto& p : word_) wordWidth += (p.width = Width(p.text, *p.style));
        float spaceWidth = 0;
        for (auto& p : pendingSpace_) spaceWidth += (p.width = Width(p.text, *p.style));
        bool wraps = maxWidth_ > 0;
        // With x_ at 60, a space of 10, a word of 40 and a limit of 100, the sum is 110 and the
        // word moves down. An empty line is not ended here, as that would only leave a blank line
        // above the word.
        if (wraps && !line_.empty() && x_ + spaceWidth + wordWidth > maxWidth_) {
            EndLine(nullptr);
            spaceWidth = 0;
            pendingSpace_.clear();
        }
        // At the start of a line the pending spaces are not placed, so leading spaces vanish as
        // well.
        if (!line_.empty() || lineHasContent_)
            for (auto& p : pendingSpace_) Place(p);
        pendingSpace_.clear();
        // Here the word either fits behind the line's content or stands at the start of an empty
        // line, so, rounding aside, a split means it is wider than a whole line.
        if (wraps && wordWidth > maxWidth_ - x_) {
            SplitWord();
        } else {
            for (auto& p : word_) Place(p);
        }
        word_.clear();
    }

    // A word longer than a line: as many characters per line as fit (at least one).
    void SplitWord() {
        for (auto& p : word_) {
            std::size_t i = 0;
            while (i < p.text.size()) {
                std::size_t take = 0, best = 0;
                float bestWidth = 0;
                while (i + take < p.text.size()) {
                    std::size_t next = take + Utf8Length(static_cast<unsigned char>(p.text[i + take]));
                    float w = Width(std::string_view(p.text).substr(i, next), *p.style);
                    // Measures the whole prefix rather than adding up single characters, so
                    // kerning counts. On an empty line the first character is accepted even when
                    // it is too wide; without that the outer loop would never end.
                    if (x_ + w > maxWidth_ && (best > 0 || !line_.empty())) break;
                    best = take = next;
                    bestWidth = w;
                }
                // Nothing fitted behind the content already there, so the same characters are
                // tried again on a new line.
                if (best == 0) {
                    EndLine(nullptr);
                    continue;
                }
                Place({p.text.substr(i, best), p.style, bestWidth});
                i += best;
                // No break follows the last part, so the next word can continue on its line.
                if (i < p.text.size()) EndLine(nullptr);
            }
        }
    }

    void Place(const Piece& p) {
        line_.push_back(p);
        x_ += p.width;
        lineHasContent_ = true;
    }

    void EndLine(const TextStyle* newlineStyle) {
        LaidLine line;
        // The newline's style is passed for a line ended by '\n'; null, for a wrap or the end of
        // the text, stands for the base style. It matters only for the height of an empty line.
        const TextStyle* heightStyle = newlineStyle ? newlineStyle : &base_;
        float height = 0;
        for (auto& p : line_) {
            if (!line.runs.empty() && SameRunStyle(line.runs.back().style, *p.style)) {
                line.runs.back().text += p.text;
            } else {
                line.runs.push_back({p.text, *p.style, 0, 0});
            }
        }
        // Merged runs are measured again so kerning inside a run is exact.
        float x = 0;
        for (auto& run : line.runs) {
            Vector2 size = measure_(run.text, run.style);
            run.x = x;
            run.width = size.x;
            x += size.x;
            height = std::max(height, size.y);
        }
        if (line.runs.empty()) height = measure_(" ", *heightStyle).y;
        line.width = x;
        // The tallest run sets the height: runs 20 and 30 high with a spacing of 1.5 give 45.
        line.height = height * spacing_;
        result_.lines.push_back(std::move(line));
        line_.clear();
        x_ = 0;
        lineHasContent_ = false;
    }

    static bool SameRunStyle(const TextStyle& a, const TextStyle& b) {
        return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
               a.color.a == b.color.a && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
    }

    const TextStyle& base_;
    float maxWidth_;
    float spacing_;
    const MeasureFn& measure_;
    std::vector<Piece> word_, pendingSpace_, line_;
    float x_ = 0;
    bool lineHasContent_ = false;
    TextLayoutResult result_;
};

}  // namespace

TextLayoutResult LayoutRuns(const std::vector<TextRun>& runs, const TextStyle& baseStyle, float maxWidth,
                            float lineSpacing, const MeasureFn& measure) {
    // A spacing of zero or less would stack the lines on each other or run them upwards, so it
    // counts as 1.
    Builder b(baseStyle, maxWidth, lineSpacing <= 0 ? 1.0f : lineSpacing, measure);
    b.AddRuns(runs);
    return b.Take();
}

}  // namespace engine::ui
