#pragma once
// Versions as texts of three numbers, "major.minor.patch"; parts compare as
// numbers, so 1.2.10 is newer than 1.2.9.
#include <array>
#include <optional>
#include <string_view>

namespace Ostrakit::UpdateModule {

using Version = std::array<long, 3>;

// The first three "."-separated parts, each of 1 to 9 digits; nothing when
// there are fewer than three or one is not a number ("", "1.0", "abc",
// "1.x.0"). Parts past the third are not read ("1.2.3.4" is 1.2.3).
std::optional<Version> ParseVersion(std::string_view text);

// Whether `current` is older than `latest`; nothing when either can't be read.
std::optional<bool> IsOlder(std::string_view current, std::string_view latest);

}  // namespace Ostrakit::UpdateModule
