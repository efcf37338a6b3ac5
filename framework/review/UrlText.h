#pragma once
#include <string>

namespace Ostrakit::ReviewModule {

// Escapes `text` for a URL: letters, digits and "-_.~" stay; a space becomes
// "%20" (never "+"); every other byte becomes %XX.
std::string URLSanitization(const std::string& text);

}  // namespace Ostrakit::ReviewModule
