/*
 * Splits marked-up text into styled runs in one pass from left to right. The parser collects
 * literal text until ReadTag recognises a tag, flushes that text with the current style, then
 * changes the style. Opening tags save the style on a stack chosen by tag kind, and closing tags
 * take one attribute back from it. Anything ReadTag rejects simply remains part of the pending
 * literal.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::ui {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote character from counting as both the opening and the
    // closing quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Decides whether neighbouring runs merge, with exact comparison. A field added to TextStyle must
// be compared here too, or runs that differ only in it would be joined.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

struct Names {
    const char* name;
    Color color;
};
// Names must be lower case, since ParseColor lowers its input before comparing.
constexpr Names kNames[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
    {"maroon", {0.5f, 0, 0, 1}},
};

// The values index the stacks in ParseRichText, so a new kind needs a larger array there.
enum class Tag { Color, Size, Bold, Italic };

struct Parsed {
    Tag tag = Tag::Color;
    bool closing = false;
    TextStyle applied;  // style after an opening tag
};

// Reads one tag at text[0] == '<'; returns its length or 0 when it is not a
// tag this subset understands.
std::size_t ReadTag(std::string_view text, const TextStyle& current, Parsed& out) {
    std::size_t end = text.find('>');
    if (end == std::string_view::npos) return 0;
    std::string_view body = text.substr(1, end - 1);
    // A second '<' before the '>' means this one is literal. In "a < b <b>x</b>" the first '<' is
    // rejected here and the scan goes on to find the real <b>.
    if (body.empty() || body.find('<') != std::string_view::npos) return 0;
    out.closing = body.front() == '/';
    if (out.closing) body.remove_prefix(1);
    std::string_view name = body, value;
    std::size_t eq = body.find('=');
    if (eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = Unquote(body.substr(eq + 1));
    }
    std::string lname = Lower(name);
    // Starting from the current style lets a tag change one attribute and keep the others.
    out.applied = current;
    if (lname == "b" || lname == "i") {
        if (eq != std::string_view::npos) return 0;
        out.tag = lname == "b" ? Tag::Bold : Tag::Italic;
        (lname == "b" ? out.applied.bold : out.applied.italic) = true;
        return end + 1;
    }
    if (lname == "color" || lname == "size") {
        out.tag = lname == "color" ? Tag::Color : Tag::Size;
        // A closing tag carries no value, so "</color=red>" is rejected and stays as text.
        if (out.closing) return eq == std::string_view::npos ? end + 1 : 0;
        if (eq == std::string_view::npos) return 0;
        if (out.tag == Tag::Color) {
            auto c = ParseColor(value);
            if (!c) return 0;
            out.applied.color = *c;
            return end + 1;
        }
        float size = 0;
        std::string_view digits = value;
        bool percent = !digits.empty() && digits.back() == '%';
        if (percent) digits.remove_suffix(1);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
        // The number must fill the whole value and be positive; "20px", an empty value and "0"
        // make the tag literal.
        if (ec != std::errc{} || p != digits.data() + digits.size() || size <= 0) return 0;
        // A percentage refers to the size in force at the tag, so nesting multiplies: from 32,
        // 150% gives 48 and a 50% inside it gives 24.
        out.applied.size = percent ? current.size * size / 100.0f : size;
        return end + 1;
    }
    return 0;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Every digit is checked first, because the lambdas below would compute with HexDigit's
        // -1.
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        auto byte = [&](std::size_t i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
        // Multiplying by 17 doubles the digit: 8 becomes 136, which is hex 88, so "#f80" equals
        // "#ff8800".
        auto nib = [&](std::size_t i) { return HexDigit(hex[i]) * 17 / 255.0f; };
        switch (hex.size()) {
            case 3:
                return Color{nib(0), nib(1), nib(2), 1};
            case 4:
                return Color{nib(0), nib(1), nib(2), nib(3)};
            case 6:
                return Color{byte(0), byte(2), byte(4), 1};
            case 8:
                return Color{byte(0), byte(2), byte(4), byte(6)};
            default:
                return std::nullopt;
        }
    }
    std::string lname = Lower(value);
    for (const auto& n : kNames)
        if (lname == n.name) return n.color;
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool richText) {
    std::vector<TextRun> runs;
    auto append = [&](std::string_view piece, const TextStyle& style) {
        // Dropping empty pieces keeps tags without text from making runs: "a<b></b>c" becomes the
        // single run "ac". Empty text gives no runs at all.
        if (piece.empty()) return;
        if (!runs.empty() && SameStyle(runs.back().style, style))
            runs.back().text.append(piece);
        else
            runs.push_back({std::string(piece), style});
    };
    if (!richText) {
        append(text, base);
        return runs;
    }
    // One stack per tag kind: closing a tag restores the style it replaced.
    std::vector<TextStyle> stacks[4];
    TextStyle current = base;
    std::size_t i = 0, literalStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        Parsed tag;
        std::size_t len = ReadTag(text.substr(i), current, tag);
        // On a rejected tag the kind may still be the default one, which is a valid index, so
        // taking the reference before checking len is harmless.
        auto& stack = stacks[static_cast<int>(tag.tag)];
        if (len == 0 || (tag.closing && stack.empty())) {  // kept as literal text
            // literalStart stays put, so the rejected '<' is flushed later with the text around
            // it.
            ++i;
            continue;
        }
        append(text.substr(literalStart, i - literalStart), current);
        if (tag.closing) {
            TextStyle restored = stack.back();
            stack.pop_back();
            // Only the closed attribute is restored, so tags may overlap: in
            // "<b><color=red>x</b>y</color>" the y is no longer bold but still red.
            switch (tag.tag) {
                case Tag::Color:
                    current.color = restored.color;
                    break;
                case Tag::Size:
                    current.size = restored.size;
                    break;
                case Tag::Bold:
                    current.bold = restored.bold;
                    break;
                case Tag::Italic:
                    current.italic = restored.italic;
                    break;
            }
        } else {
            // Pushed even if the tag changes nothing, so in "<b><b>x</b>y</b>" the first closing
            // tag leaves y bold.
            stack.push_back(current);
            current = tag.applied;
        }
        i += len;
        literalStart = i;
    }
    append(text.substr(literalStart), current);
    return runs;
}

std::string PlainText(std::string_view text) {
    std::string out;
    for (const auto& run : ParseRichText(text, TextStyle{})) out += run.text;
    return out;
}

}  // namespace engine::ui
