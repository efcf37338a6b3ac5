/*
 * Strips markup by running one erase pass per known tag over a working copy of the text.
 * RemoveRichText walks the step table and picks the routine for tags with a value or the one for
 * plain tags, and both leave the closing tags to RemoveAll. A pass works on what the passes before
 * it left.
 */
#include "screens/text/RichTextUtils.h"

#include <array>

namespace Quenbrook::Utilites {
namespace {

// Removes every occurrence of `needle`, searching again from the start after
// each removal (a removal can join two halves into a new match).
void RemoveAll(std::string& text, const std::string& needle) {
    // An empty needle is found at position 0 however often it is erased, so the loop below would
    // not end.
    if (needle.empty()) return;
    // Removing "<b>" from "<<b>b>" leaves a new "<b>", which the fresh search from the start
    // removes too.
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle))
        text.erase(at, needle.size());
}

enum class Kind { Value, Plain };
struct Step {
    Kind kind;
    std::string_view tag;
};

// A value tag is matched together with its "=", so "sprite" does not catch "<sprite index=1>";
// that form needs its own entry.
constexpr std::array kSteps{
    Step{Kind::Value, "color"},       Step{Kind::Plain, "b"},
    Step{Kind::Plain, "i"},           Step{Kind::Value, "align"},
    Step{Kind::Value, "size"},        Step{Kind::Value, "cspace"},
    Step{Kind::Value, "font"},        Step{Kind::Value, "indent"},
    Step{Kind::Value, "line-height"}, Step{Kind::Value, "line-indent"},
    Step{Kind::Value, "link"},        Step{Kind::Value, "margin"},
    Step{Kind::Value, "margin-left"}, Step{Kind::Value, "margin-right"},
    Step{Kind::Value, "mark"},        Step{Kind::Value, "mspace"},
    Step{Kind::Value, "noparse"},     Step{Kind::Value, "nobr"},
    Step{Kind::Value, "page"},        Step{Kind::Value, "pos"},
    Step{Kind::Value, "space"},       Step{Kind::Value, "sprite index"},
    Step{Kind::Value, "sprite name"}, Step{Kind::Value, "sprite"},
    Step{Kind::Value, "style"},       Step{Kind::Value, "voffset"},
    Step{Kind::Value, "width"},       Step{Kind::Plain, "u"},
    Step{Kind::Plain, "s"},           Step{Kind::Plain, "sup"},
    Step{Kind::Plain, "sub"},         Step{Kind::Plain, "allcaps"},
    Step{Kind::Plain, "smallcaps"},   Step{Kind::Plain, "uppercase"},
};

}  // namespace

std::string RichTextUtils::RemoveRichText(std::string_view input) {
    std::string text(input);
    for (const auto& step : kSteps)
        text = step.kind == Kind::Value ? RemoveRichTextDynamicTag(std::move(text), step.tag)
                                        : RemoveRichTextTag(std::move(text), step.tag, true);
    return text;
}

std::string RichTextUtils::RemoveRichTextDynamicTag(std::string input, std::string_view tag) {
    const std::string open = "<" + std::string(tag) + "=";
    for (auto at = input.find(open); at != std::string::npos; at = input.find(open)) {
        const auto close = input.find('>', at + open.size());
        // An unclosed value tag stays as text; searching again would find it forever.
        if (close == std::string::npos) break;
        // In "<size=60>+</size>12" the tag opens at 0 and closes at 8, so 9 characters go and
        // "+</size>12" remains for the closing-tag pass.
        input.erase(at, close - at + 1);
    }
    RemoveAll(input, "</" + std::string(tag) + ">");
    return input;
}

std::string RichTextUtils::RemoveRichTextTag(std::string input, std::string_view tag, bool isStart) {
    // The whole tag including its brackets must match, so removing "b" leaves "<br>" alone.
    if (isStart) RemoveAll(input, "<" + std::string(tag) + ">");
    RemoveAll(input, "</" + std::string(tag) + ">");
    return input;
}

}  // namespace Quenbrook::Utilites
