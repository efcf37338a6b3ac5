#pragma once
// Thin helpers over nlohmann-json for records and server data. Nothing here
// throws into game code: a parse error is an empty optional with a log line,
// a missing or wrongly typed member reads as the caller's default.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::json {

// `what` names the source in the log line ("EventsInfo.json", a URL, ...).
std::optional<nlohmann::json> Parse(std::string_view text, std::string_view what = {});
std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string_view what = {});

// Compact text; invalid UTF-8 in strings is replaced instead of thrown.
std::string Dump(const nlohmann::json& j);
std::string Dump(const nlohmann::ordered_json& j);

// ASCII case-insensitive equality, as remote records match member names.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The member `key` of an object, or nullptr (also when `j` is no object).
template <class J>
const J* Find(const J& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Like Find, but an exact match wins, else the first member whose name
// differs only in case.
template <class J>
const J* FindIgnoreCase(const J& j, std::string_view key) {
    if (const J* exact = Find(j, key)) return exact;
    if (!j.is_object()) return nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (EqualsIgnoreCase(it.key(), key)) return &it.value();
    }
    return nullptr;
}

// The value as T when its JSON type fits: integers from integral numbers in
// range (3.0 counts, 3.5 does not), floating point from any number, bool from
// booleans, strings from strings; any other T through nlohmann's conversion.
template <class T, class J>
std::optional<T> As(const J& v) {
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) return v.template get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            auto u = v.template get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(u);
        }
        if (v.is_number_integer()) {
            auto i = v.template get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max())
                    return std::nullopt;
            } else {
                if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
                    return std::nullopt;
            }
            return static_cast<T>(i);
        }
        if (v.is_number_float()) {
            double d = v.template get<double>();
            if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
            if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d >= std::ldexp(1.0, std::numeric_limits<T>::digits))
                return std::nullopt;
            return static_cast<T>(d);
        }
        return std::nullopt;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.is_number()) return static_cast<T>(v.template get<double>());
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) return v.template get<std::string>();
        return std::nullopt;
    } else {
        try {
            return v.template get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
}

template <class T, class J>
T GetOr(const J& j, std::string_view key, T def) {
    if (const J* v = Find(j, key)) {
        if (auto got = As<T>(*v)) return *std::move(got);
    }
    return def;
}

template <class T, class J>
T GetOrIgnoreCase(const J& j, std::string_view key, T def) {
    if (const J* v = FindIgnoreCase(j, key)) {
        if (auto got = As<T>(*v)) return *std::move(got);
    }
    return def;
}

// Overloads so a text literal default reads as std::string.
template <class J>
requires nlohmann::detail::is_basic_json<J>::value std::string GetOr(const J& j, std::string_view key,
                                                                     const char* def) {
    return GetOr<std::string>(j, key, std::string(def));
}
template <class J>
requires nlohmann::detail::is_basic_json<J>::value std::string GetOrIgnoreCase(const J& j,
                                                                               std::string_view key,
                                                                               const char* def) {
    return GetOrIgnoreCase<std::string>(j, key, std::string(def));
}

}  // namespace engine::json
