/*
 * Reads a reward amount back out of display text: markup, outer blanks and one sign are taken off,
 * and the rest must be a whole number.
 */
#include "progression/RewardTextReader.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cstdint>
#include <limits>

#include "screens/text/RichTextUtils.h"

namespace Quenbrook::Utilites {

int RewardTextReader::ReadAmount(std::string_view shownText) {
    const std::string plain = RichTextUtils::RemoveRichText(shownText);
    std::string_view v = plain;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    bool negative = false;
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // from_chars accepts a minus itself, so the digit test is what stops "+-5". "1,000" fails
    // because parsing ends at the comma. The limit is tested before the sign returns, so
    // -2147483648 also gives 0.
    if (v.empty() || v.front() < '0' || v.front() > '9' || ec != std::errc() || end != v.data() + v.size() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        spdlog::warn("Reward text \"{}\" is not a whole number; it pays 0", std::string(shownText));
        return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace Quenbrook::Utilites
