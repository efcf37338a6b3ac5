#include "progression/RewardTextReader.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cstdint>
#include <limits>

namespace Quenbrook::Utilites {

namespace {

void EraseAll(std::string& s, const std::string& what) {
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what)) s.erase(at, what.size());
}

constexpr std::string_view kValueTags[] = {
    "align",  "size",        "cspace",       "font",        "indent", "line-height", "line-indent", "link",
    "margin", "margin-left", "margin-right", "mark",        "mspace", "noparse",     "nobr",        "page",
    "pos",    "space",       "sprite index", "sprite name", "sprite", "style",       "voffset",     "width"};
constexpr std::string_view kPlainTagsLate[] = {"u", "s", "sup", "sub", "allcaps", "smallcaps", "uppercase"};

}  // namespace

std::string RewardTextReader::RemoveRichTextDynamicTag(std::string input, std::string_view tag) {
    const std::string open = "<" + std::string(tag) + "=";
    for (;;) {
        const auto at = input.find(open);
        if (at == std::string::npos) break;
        const auto end = input.find('>', at);
        if (end == std::string::npos) break;  // left as it is
        input.erase(at, end - at + 1);
    }
    EraseAll(input, "</" + std::string(tag) + ">");
    return input;
}

std::string RewardTextReader::RemoveRichTextTag(std::string input, std::string_view tag, bool isStart) {
    if (isStart) EraseAll(input, "<" + std::string(tag) + ">");
    EraseAll(input, "</" + std::string(tag) + ">");
    return input;
}

std::string RewardTextReader::RemoveRichText(std::string_view input) {
    std::string s(input);
    s = RemoveRichTextDynamicTag(std::move(s), "color");
    s = RemoveRichTextTag(std::move(s), "b");
    s = RemoveRichTextTag(std::move(s), "i");
    for (std::string_view tag : kValueTags) s = RemoveRichTextDynamicTag(std::move(s), tag);
    for (std::string_view tag : kPlainTagsLate) s = RemoveRichTextTag(std::move(s), tag);
    return s;
}

int RewardTextReader::ReadAmount(std::string_view shownText) {
    const std::string plain = RemoveRichText(shownText);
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
    if (v.empty() || v.front() < '0' || v.front() > '9' || ec != std::errc() || end != v.data() + v.size() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        spdlog::warn("Reward text \"{}\" is not a whole number; it pays 0", std::string(shownText));
        return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace Quenbrook::Utilites
