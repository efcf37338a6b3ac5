#pragma once
// Line breaking of styled runs, independent of any font: the caller supplies
// the measurement (the Text widget passes the renderer's TextRenderer; tests
// pass a fixed-advance measure).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine::ui {

// Width and height of one line of text in one style, in canvas units.
using MeasureFn = std::function<Vector2(std::string_view text, const TextStyle& style)>;

struct LaidRun {
    std::string text;
    TextStyle style;
    float x = 0;  // from the line's left edge
    float width = 0;
};

struct LaidLine {
    std::vector<LaidRun> runs;
    float width = 0;
    float height = 0;
};

struct TextLayoutResult {
    std::vector<LaidLine> lines;
    float width = 0;   // widest line
    float height = 0;  // sum of line heights with spacing
};

// Breaks at '\n' always, and, when maxWidth > 0, at spaces so no line is wider
// than maxWidth; a single word wider than maxWidth is split between
// characters. Spaces at a break are dropped. lineSpacing multiplies line
// heights. baseStyle sizes empty lines.
TextLayoutResult LayoutRuns(const std::vector<TextRun>& runs, const TextStyle& baseStyle, float maxWidth,
                            float lineSpacing, const MeasureFn& measure);

// Number of bytes of the UTF-8 sequence starting with this byte (1 for stray bytes).
std::size_t Utf8Length(unsigned char lead);
// Number of code points in a UTF-8 string.
std::size_t Utf8Count(std::string_view s);

}  // namespace engine::ui
