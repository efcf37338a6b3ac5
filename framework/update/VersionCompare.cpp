/*
 * Reads version texts into three numbers and compares them from the first part on; a text that
 * can't be read gives an empty result, which IsOlder passes on instead of guessing.
 */
#include "framework/update/VersionCompare.h"

namespace Ostrakit::UpdateModule {

std::optional<Version> ParseVersion(std::string_view text) {
    Version v{};
    size_t pos = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != '.') return std::nullopt;
            ++pos;
        }
        size_t start = pos;
        long value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            // Digits are counted, not the value, so leading zeros use up the limit: "0000000001"
            // is refused.
            if (pos - start > 9) return std::nullopt;
        }
        if (pos == start) return std::nullopt;
        v[i] = value;
    }
    // Only the character after the third part is looked at: "1.2.3-b" fails, "1.2.3." passes.
    if (pos < text.size() && text[pos] != '.') return std::nullopt;
    return v;
}

std::optional<bool> IsOlder(std::string_view current, std::string_view latest) {
    auto c = ParseVersion(current);
    auto l = ParseVersion(latest);
    if (!c || !l) return std::nullopt;
    return *c < *l;
}

}  // namespace Ostrakit::UpdateModule
