#pragma once
// Reads the coins of a reward back from the text the player is shown, so a
// bonus always pays what its label says. The markup remover follows the tag
// list of the rich-text helpers the popups use.
#include <string>
#include <string_view>

namespace Quenbrook::Utilites {

class RewardTextReader {
public:
    // The text without the known rich-text tags (color, b, i, size, ...). A
    // value tag without its closing '>' stays as it is.
    static std::string RemoveRichText(std::string_view input);
    // Every "<tag=...>" and then every "</tag>".
    static std::string RemoveRichTextDynamicTag(std::string input, std::string_view tag);
    // Every "<tag>" (when isStart) and then every "</tag>".
    static std::string RemoveRichTextTag(std::string input, std::string_view tag, bool isStart = true);

    // The markup-free text read as a whole number with an optional sign ("+12"
    // is 12), surrounding spaces allowed. 0 for anything else (with a log line),
    // never a throw: a label that is not a number pays nothing.
    static int ReadAmount(std::string_view shownText);
};

}  // namespace Quenbrook::Utilites
