#pragma once
// Text as coverage masks through SDL2_ttf and the DejaVu fonts. Fonts open on
// first use and stay open; every call is serialised by one lock, since SDL_ttf
// is not thread-safe.
#include <string>
#include <string_view>
#include <vector>

namespace engine::art {

enum class FontFace { Sans, SansBold, SerifBold, MonoBold };

struct TextMask {
    int w = 0, h = 0;
    std::vector<float> a;  // coverage, row major
    int baseline = 0;      // rows from the top to the baseline
    // Ink bounds (columns and rows holding coverage); empty ink when x1 <= x0.
    int inkX0 = 0, inkX1 = 0, inkY0 = 0, inkY1 = 0;
};

// Text rendered at `pixelSize`; false when the font is missing or the text is empty.
bool RenderText(std::string_view utf8, FontFace face, int pixelSize, TextMask& out);
// Cap height of the face as a fraction of its pixel size (0 when the font is missing).
float CapHeightRatio(FontFace face);
// Ink width of the text as a multiple of the face's cap height (0 when it cannot render).
float InkWidthRatio(std::string_view utf8, FontFace face);
// Path of the font file of a face.
std::string FontFile(FontFace face);

}  // namespace engine::art
