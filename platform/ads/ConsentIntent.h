#pragma once
// Stand-in for the consent plug-in. getConsentStatus always answers, exactly
// once per call, on the main thread in a later frame (after consent_delay):
//   consent=obtained|denied|not_required  that status (and it is stored);
//   consent=ask   the stored choice, else the registered chooser (the
//                 first-run panel), else "unknown";
//   consent=auto  as ask, but without a chooser "obtained" (not stored).
// A choice the player makes is stored in the preference store under
// "ConsentStatus", so the panel shows once.
#include <functional>
#include <string>

namespace platform::ads {

class ConsentIntent {
public:
    static constexpr const char* kStatusKey = "ConsentStatus";

    using Answer = std::function<void(const std::string& status)>;
    // Asks the player; `choose` must be called once with "obtained" or
    // "denied" (a second call is ignored). An unanswered chooser that goes
    // away should answer "unknown".
    using Chooser = std::function<void(Answer choose)>;

    static void getConsentStatus(Answer answer);
    static void SetChooser(Chooser chooser);
    static bool HasChooser();
    // The stored status, empty when none.
    static std::string StoredStatus();
    static void Reset();
};

}  // namespace platform::ads
