#pragma once
// Field-by-field JSON for the stored records. A record type describes its
// members once, in stored order, with an ADL-found
//     template <class Self, class F> void VisitFields(Self& r, F&& f)
// calling f("name", r.member) for each; writing and reading both walk it.
//
// Writing gives compact JSON with members in that order. Reading is strict
// about types (RecordFormatError names the member) and lenient about absent or
// null members and unknown ones, so a record written by an older or newer
// version still reads.
#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/state/DateTime.h"

namespace Quenbrook::Utilites {

class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace record_json {

using Json = nlohmann::ordered_json;

struct AnyField {
    template <class T>
    void operator()(const char*, T&) const {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& t) {
    VisitFields(t, AnyField{});
};

inline Json Write(bool v) {
    return v;
}
inline Json Write(int v) {
    return v;
}
inline Json Write(const std::string& v) {
    return v;
}
// A date as "yyyy-MM-dd HH:mm:ss"; reading also takes "yyyy-MM-dd".
inline Json Write(const DateTime& v) {
    return v.ToString("yyyy-MM-dd HH:mm:ss");
}

template <class T>
Json Write(const std::vector<T>& list);

template <Record T>
Json Write(const T& record) {
    Json j = Json::object();
    VisitFields(record, [&j](const char* name, const auto& member) { j[name] = Write(member); });
    return j;
}

template <class T>
Json Write(const std::vector<T>& list) {
    Json j = Json::array();
    for (const auto& e : list) j.push_back(Write(e));
    return j;
}

// Compact text; bytes that are not UTF-8 are replaced rather than failing.
inline std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The same compact text as Dump(Write(v)), written straight into one string
// without building the tree: the savers run on every table touch and the
// main record carries hundreds of deck lines.
inline void AppendText(std::string& out, bool v) {
    out += v ? "true" : "false";
}
inline void AppendText(std::string& out, int v) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}
inline void AppendText(std::string& out, const std::string& v) {
    // Printable ASCII other than the quote and the backslash goes out as is.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> t{};
        for (int c = 0x20; c < 0x80; ++c) t[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
        return t;
    }();
    const bool plain =
        std::all_of(v.begin(), v.end(), [](char c) { return kPlain[static_cast<unsigned char>(c)]; });
    if (plain) {
        out += '"';
        out += v;
        out += '"';
    } else {
        out += Dump(Json(v));  // escapes and UTF-8 checks exactly as the library does
    }
}
inline void AppendText(std::string& out, const DateTime& v) {
    AppendText(out, v.ToString("yyyy-MM-dd HH:mm:ss"));
}

template <class T>
void AppendText(std::string& out, const std::vector<T>& list);

template <Record T>
void AppendText(std::string& out, const T& record) {
    out += '{';
    bool first = true;
    VisitFields(record, [&out, &first](const char* name, const auto& member) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
        AppendText(out, member);
    });
    out += '}';
}

template <class T>
void AppendText(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        AppendText(out, list[i]);
    }
    out += ']';
}

template <class T>
std::string Text(const T& v) {
    std::string out;
    AppendText(out, v);
    return out;
}

inline void Read(const Json& j, bool& out, const std::string& path) {
    if (!j.is_boolean()) throw RecordFormatError(path + " is not a boolean");
    out = j.get<bool>();
}

inline void Read(const Json& j, int& out, const std::string& path) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            throw RecordFormatError(path + " is out of range");
        out = static_cast<int>(v);
        return;
    }
    if (!j.is_number_integer()) throw RecordFormatError(path + " is not an integer");
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw RecordFormatError(path + " is out of range");
    out = static_cast<int>(v);
}

inline void Read(const Json& j, std::string& out, const std::string& path) {
    if (!j.is_string()) throw RecordFormatError(path + " is not a text");
    out = j.get<std::string>();
}

inline void Read(const Json& j, DateTime& out, const std::string& path) {
    if (!j.is_string()) throw RecordFormatError(path + " is not a date text");
    const auto& text = j.get_ref<const std::string&>();
    auto d = DateTime::ParseExact(text, "yyyy-MM-dd HH:mm:ss");
    if (!d) d = DateTime::ParseExact(text, "yyyy-MM-dd");
    if (!d) throw RecordFormatError(path + " is not a date: \"" + text + "\"");
    out = *d;
}

template <class T>
void Read(const Json& j, std::vector<T>& out, const std::string& path);

template <Record T>
void Read(const Json& j, T& out, const std::string& path) {
    if (!j.is_object()) throw RecordFormatError(path + " is not an object");
    VisitFields(out, [&j, &path](const char* name, auto& member) {
        const auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        Read(*it, member, path + "." + name);
    });
}

template <class T>
void Read(const Json& j, std::vector<T>& out, const std::string& path) {
    if (!j.is_array()) throw RecordFormatError(path + " is not a list");
    std::vector<T> list;
    list.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        T e{};
        Read(j[i], e, path + "[" + std::to_string(i) + "]");
        list.push_back(std::move(e));
    }
    out = std::move(list);
}

// Lenient reading, for stored records: each member on its own. A member of
// the wrong type keeps the value `out` already holds (its default), a list
// entry that can't be read whole is left out, and each problem is added to
// `problems`; everything readable is kept.
template <class T>
void ReadEach(const Json& j, T& out, const std::string& path, std::vector<std::string>& problems);

template <class T>
void ReadEachEntry(const Json& j, std::vector<T>& out, const std::string& path,
                   std::vector<std::string>& problems) {
    if (!j.is_array()) {
        problems.push_back(path + " is not a list");
        return;
    }
    std::vector<T> list;
    list.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        T e{};
        try {
            Read(j[i], e, at);
        } catch (const RecordFormatError& err) {
            problems.push_back(err.what());
            continue;
        }
        list.push_back(std::move(e));
    }
    out = std::move(list);
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
void ReadEach(const Json& j, T& out, const std::string& path, std::vector<std::string>& problems) {
    if constexpr (Record<T>) {
        if (!j.is_object()) {
            problems.push_back(path + " is not an object");
            return;
        }
        VisitFields(out, [&j, &path, &problems](const char* name, auto& member) {
            const auto it = j.find(name);
            if (it == j.end() || it->is_null()) return;
            ReadEach(*it, member, path + "." + name, problems);
        });
    } else if constexpr (IsVector<T>::value) {
        ReadEachEntry(j, out, path, problems);
    } else {
        T value = out;
        try {
            Read(j, value, path);
        } catch (const RecordFormatError& err) {
            problems.push_back(err.what());
            return;
        }
        out = std::move(value);
    }
}

}  // namespace record_json

// nlohmann adapters, so j.get<EventDetails>() and friends work on ordered_json.
template <record_json::Record T>
void to_json(nlohmann::ordered_json& j, const T& v) {
    j = record_json::Write(v);
}
template <record_json::Record T>
void from_json(const nlohmann::ordered_json& j, T& v) {
    T fresh{};
    record_json::Read(j, fresh, "value");
    v = std::move(fresh);
}

}  // namespace Quenbrook::Utilites
