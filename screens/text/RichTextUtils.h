#pragma once
// Strips rich-text markup so that a number shown with markup can be read back
// ("<size=60>+</size>12" -> "+12"). Matches are case-sensitive; tags the
// lists do not name stay in the text.
#include <string>
#include <string_view>

namespace Quenbrook::Utilites {

class RichTextUtils {
public:
    // The input without the known tags: color, b, i, align, size, cspace, font,
    // indent, line-height, line-indent, link, margin(-left/-right), mark,
    // mspace, noparse, nobr, page, pos, space, sprite (index/name), style,
    // voffset, width, u, s, sup, sub, allcaps, smallcaps, uppercase.
    static std::string RemoveRichText(std::string_view input);
    // Every "<tag=...>" (up to the next '>'), then every "</tag>". A value tag
    // without a following '>' stays and ends the search for value tags.
    static std::string RemoveRichTextDynamicTag(std::string input, std::string_view tag);
    // Every "<tag>" (when isStart), then every "</tag>".
    static std::string RemoveRichTextTag(std::string input, std::string_view tag, bool isStart = true);
};

}  // namespace Quenbrook::Utilites
