#pragma once
// The rich-text subset of UI texts: <color=#rrggbb[aa]>, <color=name>, <b>, <i>,
// <size=N> and their closing tags. An unclosed tag styles the rest of the text;
// a malformed or unknown tag, or a closing tag with nothing open, stays as
// literal text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct TextStyle {
    Color color{1, 1, 1, 1};
    float size = 32;
    bool bold = false;
    bool italic = false;
};

struct TextRun {
    std::string text;
    TextStyle style;
};

// Splits the text into runs of one style each; adjacent runs of the same style
// are merged. With richText false the whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool richText = true);

// "#rgb", "#rrggbb", "#rrggbbaa" or a colour name ("red", "blue", ...); nothing
// when it is neither.
std::optional<Color> ParseColor(std::string_view value);

// The visible characters of ParseRichText, without the tags it understood.
std::string PlainText(std::string_view text);

}  // namespace engine::ui
