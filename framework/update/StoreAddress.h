#pragma once
// The store's app page of this app, shared by the review and update modules.
#include <string>

namespace Ostrakit {

// "https://<store host>/store/apps/details?id={0}"
std::string AndroidRatingURI();
// `pattern` with every "{0}" replaced by the app's package identifier.
std::string FormatStoreUrl(const std::string& pattern);

}  // namespace Ostrakit
