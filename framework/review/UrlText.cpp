#include "framework/review/UrlText.h"

namespace Ostrakit::ReviewModule {

std::string URLSanitization(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Escaping turns spaces into "+" and a literal "+" into "%2B"; the "+"
    // are then replaced by "%20", so only spaces end up as "%20".
    std::string out;
    for (unsigned char c : text) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace Ostrakit::ReviewModule
