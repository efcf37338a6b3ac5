/*
 * Forms the store page address in two stages: a pattern, then the package identifier filled into
 * it.
 */
#include "framework/update/StoreAddress.h"

#include "platform/review/AppInfo.h"

namespace Ostrakit {

std::string AndroidRatingURI() {
    return "https://" + platform::AppInfo::StoreHost() + "/store/apps/details?id={0}";
}

std::string FormatStoreUrl(const std::string& pattern) {
    const std::string id = platform::AppInfo::PackageIdentifier();
    std::string out = pattern;
    // Resumes behind the inserted id, so text within the id is not matched again.
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + id.size()))
        out.replace(at, 3, id);
    return out;
}

}  // namespace Ostrakit
