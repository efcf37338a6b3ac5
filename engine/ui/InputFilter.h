#pragma once
// What an input field accepts: a content type, an optional set of allowed
// characters and a limit in characters (code points). Pure functions so the
// rules can be tested without a field.
#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress };

struct InputRules {
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;         // 0: no limit
    std::string allowedCharacters;  // UTF-8; empty: every printable character
    // Last word: gets the text so far and the candidate code point (as UTF-8),
    // answers the character to insert or "" to refuse it.
    std::function<std::string(std::string_view text, std::string_view ch)> onValidateInput;
};

// Whether one character (a UTF-8 sequence) may be appended to `text`.
bool AcceptsChar(const InputRules& rules, std::string_view text, std::string_view ch,
                 std::string* replaced = nullptr);
// Appends what the rules accept of `typed` (UTF-8 from a text-input event) to
// `text`; returns whether anything changed.
bool AppendFiltered(const InputRules& rules, std::string& text, std::string_view typed);
// Removes the last character (code point); returns whether anything changed.
bool DeleteLastChar(std::string& text);
// Cuts text to the limit (used when the limit or the text is set by code).
void ApplyLimit(std::string& text, int characterLimit);

}  // namespace engine::ui
