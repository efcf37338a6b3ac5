#pragma once
// Reads the coins of a reward back from the text the player is shown, so a
// bonus always pays what its label says (markup removed by RichTextUtils).
#include <string>
#include <string_view>

namespace Quenbrook::Utilites {

class RewardTextReader {
public:
    // The markup-free text read as a whole number with an optional sign ("+12"
    // is 12), surrounding spaces allowed. 0 for anything else (with a log line),
    // never a throw: a label that is not a number pays nothing.
    static int ReadAmount(std::string_view shownText);
};

}  // namespace Quenbrook::Utilites
