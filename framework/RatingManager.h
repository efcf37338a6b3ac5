#pragma once
// The store's in-app review request, counted per app session. For now only
// the session count the boot keeps; kept across scene loads, the first
// instance wins.
#include <string>

#include "framework/KSAbstract.h"

namespace Ostrakit::ReviewModule {

class RatingManager : public KSAbstract {
public:
    static inline RatingManager* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Once per app start: sessionCount + 1; a rating given for an older
    // version is forgotten; saves the main record.
    void UpdateSessionCount();

    // "1.2.10" -> 1210: the version with every "." removed, read as a number
    // (0 when that is not a number).
    static long VersionNumber(const std::string& version);
};

}  // namespace Ostrakit::ReviewModule
