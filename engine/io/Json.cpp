/*
 * Wraps nlohmann-json so that malformed text yields an empty optional and a log line; both parsers
 * share one template, and the comparison serves case-insensitive lookups.
 */
#include "engine/io/Json.h"

#include <spdlog/spdlog.h>

namespace engine::json {
namespace {

template <class J>
std::optional<J> ParseAs(std::string_view text, std::string_view what) {
    // With exceptions off, bad input gives a discarded value that carries no reason, hence the
    // second parse below.
    J j = J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        // Parse again for the reason; only failures pay for it.
        try {
            J again = J::parse(text.begin(), text.end());
            (void)again;
        } catch (const nlohmann::json::exception& e) {
            spdlog::warn("JSON parse error{}{}: {}", what.empty() ? "" : " in ", what, e.what());
            return std::nullopt;
        }
        spdlog::warn("JSON parse error{}{}", what.empty() ? "" : " in ", what);
        return std::nullopt;
    }
    return j;
}

}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text, std::string_view what) {
    return ParseAs<nlohmann::json>(text, what);
}

// Keeps members in the order of the text, where Parse sorts them by name.
std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string_view what) {
    return ParseAs<nlohmann::ordered_json>(text, what);
}

std::string Dump(const nlohmann::json& j) {
    // Indent -1 puts everything on one line.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A-Z is folded: "HTTP" equals "http", while bytes above 127 must match exactly.
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace engine::json
