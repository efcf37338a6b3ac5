/*
 * Turns a curve choice and a progress value into eased progress, and converts curve choices to and
 * from text. An Ease value is used directly as an index into two parallel tables, one of functions
 * and one of names, so both must list the curves in the same order. Evaluation settles the ends
 * first and then calls the table entry; name lookup scans the names and returns the matching index
 * as an Ease. Everything is constant data, with no state kept between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;
// The in-out curve halves its result, so it needs a larger constant to dip by the same tenth or so
// as the one-way curve.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The second half is the first turned about (0.5, 0.5): with p = 2, t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875.
float InOutPow(float t, float p) {
    return t < 0.5f ? std::pow(2 * t, p) / 2 : 1 - std::pow(-2 * t + 2, p) / 2;
}

using Fn = float (*)(float);
constexpr std::array<Fn, static_cast<size_t>(Ease::Count)> kTable = {
    [](float t) { return t; },
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return std::sin(t * kPi / 2); },
    [](float t) { return -(std::cos(kPi * t) - 1) / 2; },
    [](float t) { return t * t; },
    [](float t) { return 1 - (1 - t) * (1 - t); },
    [](float t) { return InOutPow(t, 2); },
    [](float t) { return t * t * t; },
    [](float t) { return 1 - std::pow(1 - t, 3.0f); },
    [](float t) { return InOutPow(t, 3); },
    [](float t) { return t * t * t * t; },
    [](float t) { return 1 - std::pow(1 - t, 4.0f); },
    [](float t) { return InOutPow(t, 4); },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return 1 - std::pow(1 - t, 5.0f); },
    [](float t) { return InOutPow(t, 5); },
    [](float t) { return t == 0 ? 0.0f : std::pow(2.0f, 10 * t - 10); },
    [](float t) { return t == 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t); },
    [](float t) {
        // The powers alone miss the ends: at t = 0 the formula would give about 0.0005.
        if (t == 0 || t == 1) return t;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::sqrt(1 - (t - 1) * (t - 1)); },
    [](float t) {
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    },
    [](float t) { return (kBack + 1) * t * t * t - kBack * t * t; },
    [](float t) {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    },
    [](float t) {
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    },
    [](float t) { return 1 - OutBounce(1 - t); },
    [](float t) { return OutBounce(t); },
    [](float t) { return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; },
    [](float t) {
        if (t == 0 || t == 1) return t;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    },
    [](float t) {
        if (t == 0 || t == 1) return t;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    },
    [](float t) {
        if (t == 0 || t == 1) return t;
        constexpr float c = 2 * kPi / 4.5f;
        // The phase 11.125 puts the sine at -1 when t = 0.5, so both halves meet at 0.5.
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    },
};

constexpr std::array<std::string_view, static_cast<size_t>(Ease::Count)> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
    "InElastic", "OutElastic", "InOutElastic"};

// Equal lengths keep b[i] in range; the unsigned char casts matter because tolower is undefined
// for negative values other than EOF.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Results may leave 0..1 between the ends (InBack falls to about -0.1 near t = 0.42), but the ends
// are exact. An ease outside the table acts as linear.
float EvaluateEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto i = static_cast<size_t>(ease);
    return i < kTable.size() ? kTable[i](t) : t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // "easeOutQuad" and "OutQuad" both match; a bare "ease" is not stripped and finds nothing.
    if (name.size() > 4 && SameText(name.substr(0, 4), "ease")) name.remove_prefix(4);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (SameText(kNames[i], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

}  // namespace engine
