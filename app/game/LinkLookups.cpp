/*
 * Answers each lookup with a live pointer or null, so the link classes can test for a missing
 * piece instead of assuming a scene layout. The pointer lookups pass through one helper that logs
 * the gap at debug level; the statistics lookup gets there by catching an exception. The remote
 * integers build on the service lookup and then search a fixed table from key to getter. No lookup
 * result is kept between calls.
 */
#include "app/game/LinkLookups.h"

#include <stdexcept>
#include <utility>

#include "progression/StatsManager.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "services/AppsFlyerManager.h"
#include "services/FirebaseManager.h"
#include "table/ContinueGameMode.h"
#include "table/TableView.h"
#include "table/ViewManager.h"

namespace Quenbrook::Links {

using Managers::Analytics::FirebaseManager;

void Missing(const char* what, const char* call) {
    spdlog::debug("{}: no {} in the scene; skipped", call, what);
}

namespace {
// Hands the pointer back unchanged, null included, so a lookup and its log line fit in one return
// statement.
template <class T>
T* Found(T* found, const char* what, const char* call) {
    if (!found) Missing(what, call);
    return found;
}
}  // namespace

Managers::ViewManager* Controller(const char* call) {
    return Found(Managers::ViewManager::instance(), "game controller", call);
}
Managers::PopUpManager* PopUps(const char* call) {
    return Found(Managers::PopUpManager::Instance(), "popup registry", call);
}
Controllers::HUDController* Hud(const char* call) {
    return Found(Controllers::HUDController::instance(), "HUD", call);
}
Table::TableView* TableView(const char* call) {
    return Found(Table::TableView::instance(), "table view", call);
}
Utilites::ContinueGameMode* SavedMatch(const char* call) {
    return Found(Utilites::ContinueGameMode::instance(), "saved-match keeper", call);
}
FirebaseManager* Firebase(const char* call) {
    return Found(FirebaseManager::instance, "remote-configuration service", call);
}
AppsFlyerManager* Attribution(const char* call) {
    return Found(AppsFlyerManager::Instance(), "attribution service", call);
}

// This accessor returns a reference and reports absence by throwing, so the exception is turned
// into null here. Only std::runtime_error is caught; any other type passes on to the caller.
Managers::StatsManager* Stats(const char* call) {
    try {
        return &Managers::StatsManager::Instance();
    } catch (const std::runtime_error&) {
        Missing("statistics", call);
        return nullptr;
    }
}

int RemoteInt(const std::string& key, int fallback) {
    using Getter = int (FirebaseManager::*)();
    // Keys and getter names do not always mirror each other: "daily_bonus_unlock_level" is
    // answered by getDailySpinUnlockLevel. A new integer key needs its own row here, or callers
    // get their fallback.
    static const std::pair<const char*, Getter> kGetters[] = {
        {"wheel_spin_unlock_level", &FirebaseManager::getWheelSpinUnlockLevel},
        {"daily_bonus_unlock_level", &FirebaseManager::getDailySpinUnlockLevel},
        {"enable_dc_level", &FirebaseManager::getDCLevel},
        {"enable_event_level", &FirebaseManager::getEventLevel},
        {"ftux_unskippable_decks", &FirebaseManager::getFTUXUnskippableDecks},
        {"wheel_respin_method", &FirebaseManager::getWheelRespinMethod},
        {"default_load_scene", &FirebaseManager::getDefaultLoadScene},
        {"daily_bonus_tutorial_mode", &FirebaseManager::getDailyBonusTutorialMode},
        {"wheel_spin_tutorial_mode", &FirebaseManager::getWheelSpinTutorialMode},
        {"daily_challenge_tutorial_mode", &FirebaseManager::getDailyChallengeTutorialMode},
        {"event_tutorial_mode", &FirebaseManager::getEventTutorialMode},
    };
    auto* firebase = Firebase("RemoteInt");
    if (!firebase) return fallback;
    for (const auto& [name, getter] : kGetters)
        if (key == name) return (firebase->*getter)();
    // Louder than a missing service, because a key without a row is a mismatch between caller and
    // table, not a normal state of a scene.
    spdlog::warn("RemoteInt: no integer getter for remote key '{}'", key);
    return fallback;
}

}  // namespace Quenbrook::Links
