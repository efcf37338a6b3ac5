/*
 * Decides, one UTF-8 character at a time, what may enter a field, and edits text in whole
 * characters. AppendFiltered cuts typed input into sequences and hands each to AcceptsChar with
 * the text so far. AcceptsChar refuses control characters and a full field first, then asks either
 * the custom callback or the content type and allowed set. Shortening, by DeleteLastChar or
 * ApplyLimit, ignores those content rules. No state is kept between calls: the caller owns the
 * string.
 */
#include "engine/ui/InputFilter.h"

#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Judges ch as the next character after text. ch must not be empty, since ch[0] is read at once;
// AcceptsChar has refused that case before calling.
bool ByType(ContentType type, std::string_view text, std::string_view ch) {
    bool ascii = ch.size() == 1;
    char c = ch[0];
    switch (type) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            if (!ascii) return false;
            if (c == '-') return text.empty();
            return IsDigit(c);
        case ContentType::DecimalNumber:
            if (!ascii) return false;
            if (c == '-') return text.empty();
            // One separator in total, whichever it is: after "1,5" both '.' and ',' are refused.
            if (c == '.' || c == ',') return text.find_first_of(".,") == std::string_view::npos;
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return ascii && (IsDigit(c) || IsAsciiLetter(c));
        case ContentType::Name:
            if (!ascii) return true;  // letters of other scripts
            if (c == ' ') return !text.empty() && text.back() != ' ';
            if (c == '\'' || c == '-') return !text.empty() && text.back() != c;
            return IsAsciiLetter(c);
        case ContentType::EmailAddress:
            if (!ascii) return false;
            if (c == '@') return text.find('@') == std::string_view::npos;
            return IsDigit(c) || IsAsciiLetter(c) ||
                   std::string_view("!#$%&'*+-/=?^_`{|}~.").find(c) != std::string_view::npos;
    }
    return true;
}

bool InAllowed(const std::string& allowed, std::string_view ch) {
    return allowed.empty() || allowed.find(ch) != std::string::npos;
}

}  // namespace

bool AcceptsChar(const InputRules& rules, std::string_view text, std::string_view ch, std::string* replaced) {
    if (ch.empty()) return false;
    // Unsigned, because where char is signed the bytes of a multi-byte character are negative and
    // would pass for control characters below 0x20.
    unsigned char lead = static_cast<unsigned char>(ch[0]);
    if (lead < 0x20 || lead == 0x7F) return false;  // control characters never enter a field
    if (rules.characterLimit > 0 && Utf8Count(text) >= static_cast<std::size_t>(rules.characterLimit))
        return false;
    std::string out(ch);
    // A callback replaces the type and allowed-set tests, which are then not consulted. The limit
    // was tested before it runs, on the text without its answer.
    if (rules.onValidateInput) {
        out = rules.onValidateInput(text, ch);
        if (out.empty()) return false;
    } else if (!ByType(rules.contentType, text, ch) || !InAllowed(rules.allowedCharacters, ch)) {
        return false;
    }
    if (replaced) *replaced = std::move(out);
    return true;
}

bool AppendFiltered(const InputRules& rules, std::string& text, std::string_view typed) {
    bool changed = false;
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t len = Utf8Length(static_cast<unsigned char>(typed[i]));
        if (i + len > typed.size()) break;  // a cut-off sequence is dropped
        std::string_view ch = typed.substr(i, len);
        std::string accepted;
        // The rules see the text as it grows, so "1.2.3" typed at once into an empty decimal field
        // becomes "1.23".
        if (AcceptsChar(rules, text, ch, &accepted)) {
            text += accepted;
            changed = true;
        }
        i += len;
    }
    return changed;
}

bool DeleteLastChar(std::string& text) {
    if (text.empty()) return false;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a two-byte letter goes as
    // a whole and no half sequence stays behind.
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
    return true;
}

void ApplyLimit(std::string& text, int characterLimit) {
    if (characterLimit <= 0) return;
    std::size_t i = 0, n = 0;
    while (i < text.size() && n < static_cast<std::size_t>(characterLimit)) {
        i += Utf8Length(static_cast<unsigned char>(text[i]));
        ++n;
    }
    // A cut-off last sequence can carry i past the end; the test keeps erase within the string.
    if (i < text.size()) text.erase(i);
}

}  // namespace engine::ui
