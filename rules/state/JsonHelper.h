#pragma once
// Stores arrays and single values as JSON objects of one member "private_ad":
// {"private_ad":[...]} and {"private_ad":value}.
//
// Element types: bool, int, std::string, DateTime, any record with
// VisitFields (RecordJson.h), lists of those; any other type goes through
// nlohmann's to_json/from_json for ordered_json. Reading throws what the JSON
// layer throws (nlohmann::json::exception, RecordFormatError) for a text that
// is not JSON for the wrapper; an absent "private_ad" reads as empty.
#include <string>
#include <type_traits>
#include <vector>

#include "rules/state/RecordJson.h"

namespace Quenbrook::Utilites {

namespace json_helper_detail {

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class T>
constexpr bool NativeValue() {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, DateTime> || record_json::Record<T>) {
        return true;
    } else if constexpr (IsList<T>::value) {
        return NativeValue<typename T::value_type>();
    } else {
        return false;
    }
}

template <class T>
record_json::Json Write(const T& value) {
    if constexpr (NativeValue<T>())
        return record_json::Write(value);
    else
        return record_json::Json(value);
}

template <class T>
void Read(const record_json::Json& j, T& out) {
    if constexpr (NativeValue<T>())
        record_json::Read(j, out, "private_ad");
    else
        out = j.get<T>();
}

}  // namespace json_helper_detail

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> private_ad;
    };
    template <class T>
    struct WrapperSingle {
        T private_ad{};
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        record_json::Json list = record_json::Json::array();
        for (const auto& e : array) list.push_back(json_helper_detail::Write(e));
        record_json::Json j = record_json::Json::object();
        j["private_ad"] = std::move(list);
        return record_json::Dump(j);
    }

    template <class T>
    static std::string ToJson(const T& value) {
        record_json::Json j = record_json::Json::object();
        j["private_ad"] = json_helper_detail::Write(value);
        return record_json::Dump(j);
    }

    template <class T>
    static std::vector<T> FromJson(const std::string& json) {
        const auto j = Wrapped(json);
        std::vector<T> out;
        const auto it = j.find("private_ad");
        if (it == j.end() || it->is_null()) return out;
        if (!it->is_array()) throw RecordFormatError("private_ad is not a list");
        out.reserve(it->size());
        for (const auto& e : *it) {
            T value{};
            json_helper_detail::Read(e, value);
            out.push_back(std::move(value));
        }
        return out;
    }

    template <class T>
    static T FromJsonSingle(const std::string& json) {
        const auto j = Wrapped(json);
        T value{};
        const auto it = j.find("private_ad");
        if (it != j.end() && !it->is_null()) json_helper_detail::Read(*it, value);
        return value;
    }

private:
    static record_json::Json Wrapped(const std::string& json) {
        auto j = record_json::Json::parse(json);
        if (!j.is_object()) throw RecordFormatError("not a JSON object");
        return j;
    }
};

}  // namespace Quenbrook::Utilites
