/*
 * Carries out the game controller's requests on whichever popup registry, HUD, service or
 * progression component exists at the moment of the call. Most methods look up one target, forward
 * the call and, if the target is absent, log that and do nothing. Where an answer is needed
 * without a target, it is one the controller can go on with: no level-up, or no test deck to wait
 * for. Analytics events are routed by name, first through a table of fixed senders and otherwise
 * straight to the platform.
 */
#include "app/game/ViewManagerLinks.h"

#include <map>

#include "app/game/LinkLookups.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/review/KSReviewController.h"
#include "platform/Analytics.h"
#include "progression/CalenderController.h"
#include "progression/LevelController.h"
#include "progression/RewardsController.h"
#include "progression/events/EventController.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "services/AppsFlyerManager.h"
#include "services/FirebaseManager.h"
#include "services/ServerDataHandler.h"
#include "table/TableView.h"
#include "services/notifications/PushNotificationController.h"
#include "table/powerups/PowerUpController.h"

namespace Quenbrook::Links {

using Managers::Analytics::FirebaseManager;

namespace {

// The controller's events by name, each sent through the facade's own
// method so the parameters are the fixed ones of the event table.
using Sender = void (*)(FirebaseManager&, int);
// Built on the first call and kept for the rest of the run. The lambdas capture nothing, which is
// what lets them convert to the plain function pointers of the map. Rows with an unnamed int
// ignore the value, so a number passed with "Regular_Game_Started" is dropped.
const std::map<std::string, Sender>& Senders() {
    static const std::map<std::string, Sender> senders{
        {"Regular_Game_Started", [](FirebaseManager& f, int) { f.AnalyticsRegularGameStarted(); }},
        {"FTUX_Game_Started", [](FirebaseManager& f, int) { f.FtuxDeckStartedEvent(); }},
        {"DC_Game_Started", [](FirebaseManager& f, int) { f.AnalyticsDCGameStarted(); }},
        {"Events_Game_Started", [](FirebaseManager& f, int) { f.AnalyticsEventsGameStarted(); }},
        {"Session_Regular_Attempts", [](FirebaseManager& f, int v) { f.AnalyticsSessionAttempts(v); }},
        {"Session_DC_Attempts", [](FirebaseManager& f, int v) { f.AnalyticsSessionDCAttempts(v); }},
        {"Session_AVG_Time", [](FirebaseManager& f, int v) { f.AnalyticsSessionAVGTime(v); }},
        {"Regular_Game_Avg_Attempts", [](FirebaseManager& f, int v) { f.AnalyticsAVGAttempts(v); }},
        {"DC_Game_Avg_Attempts", [](FirebaseManager& f, int v) { f.AnalyticsDCAVGAttempts(v); }},
        {"Events_Game_Avg_Attempts", [](FirebaseManager& f, int v) { f.AnalyticsEventsAVGAttempts(v); }},
        {"FTUX_Winning_Animation_Started",
         [](FirebaseManager& f, int) { f.FtuxWinningAnimationStartedEvent(); }},
        {"FTUX_Winning_PopUp_Displayed", [](FirebaseManager& f, int) { f.FtuxWinningPopupDisplayedEvent(); }},
    };
    return senders;
}

}  // namespace

void ViewManagerLinks::HideEventNotification() {
    auto* hud = Hud("HideEventNotification");
    // The HUD can exist without a badge, so both are checked; only a missing HUD is logged.
    if (auto* badge = hud ? hud->eventNotification.get() : nullptr) badge->SetActive(false);
}

// Switches two separate displays, the table's stencil and the HUD's stamp. They do not depend on
// each other: without a table the stamp is still switched, and without a HUD the stencil already
// has been. The date reaches the table only.
void ViewManagerLinks::DailyChallengeStencil(bool on, const std::string& date) {
    // Asks for the instance directly instead of through the logging lookup, so an absent table is
    // passed over silently.
    if (auto* table = Table::TableView::instance()) table->ShowStencil(on, date);
    auto* hud = Hud("DailyChallengeStencil");
    if (!hud) return;
    if (auto* stamp = hud->dailyChallengeStampContainer.get()) stamp->gameObject().SetActive(on);
}

// The plain popup calls forward at once and queue nothing: a request made while no registry exists
// is dropped, not replayed when one appears.
void ViewManagerLinks::ShowExpGain() {
    if (auto* p = PopUps("ShowExpGain")) p->ShowExpGain();
}
void ViewManagerLinks::CloseEXPGain() {
    if (auto* p = PopUps("CloseEXPGain")) p->CloseEXPGain();
}
void ViewManagerLinks::ShowLevelUp() {
    if (auto* p = PopUps("ShowLevelUp")) p->ShowLevelUp();
}
void ViewManagerLinks::ShowWin() {
    if (auto* p = PopUps("ShowWin")) p->ShowWin();
}
void ViewManagerLinks::CloseAllPopUps() {
    if (auto* p = PopUps("CloseAllPopUps")) p->CloseAllPopUps();
}

// Feature names are matched exactly, including case, so "dailybonus" would end in the warning and
// open nothing. The registry is looked up first, so without one an unknown name is not reported.
void ViewManagerLinks::ShowFeatureUnlocked(const std::string& feature) {
    auto* p = PopUps("ShowFeatureUnlocked");
    if (!p) return;
    if (feature == "wheel")
        p->ShowWheelSpinIsUnlocked();
    else if (feature == "dailyBonus")
        p->ShowDailyBonusIsUnlocked();
    else if (feature == "dailyChallenge")
        p->ShowDailyChallengeIsUnlocked();
    else if (feature == "event")
        p->ShowMapEventIsUnlocked();
    else
        spdlog::warn("ShowFeatureUnlocked: no popup for feature '{}'", feature);
}

// Without the analytics service nothing is sent, not even an event that would take the direct
// platform route below.
void ViewManagerLinks::LogEvent(const std::string& name, int value) {
    auto* firebase = Firebase("LogEvent");
    if (!firebase) return;
    const auto& senders = Senders();
    if (auto it = senders.find(name); it != senders.end()) {
        // The value goes through unfiltered, the default of -1 included, so events whose sender
        // uses it need a real number from the caller.
        it->second(*firebase, value);
        return;
    }
    // Not in the event table: still sent, with the value as its quantity.
    spdlog::warn("LogEvent: '{}' has no fixed parameters; sent as is", name);
    std::vector<platform::Parameter> params;
    // A negative value means "no quantity". Called with the default -1 the event carries no
    // parameters, while a value of 0 is sent as a quantity of 0.
    if (value >= 0) params.emplace_back(platform::ParameterNames::kQuantity, value);
    platform::Analytics::LogEvent(name, std::move(params));
}

void ViewManagerLinks::AttributionStartingStreak(int moves) {
    if (auto* af = Attribution("AttributionStartingStreak")) af->AttributionStartingStreak(moves);
}

bool ViewManagerLinks::isXPEnoughForNextLevel() {
    auto* level = LevelController::Instance();
    if (!level) {
        // Logged by hand because the level controller has no shared lookup; the same goes for the
        // event controller, power-ups, reminders and downloader below.
        Missing("level controller", "isXPEnoughForNextLevel");
        return false;
    }
    return level->isXPEnoughForNextLevel();
}

void ViewManagerLinks::OnLevelComplete() {
    if (auto* level = LevelController::Instance())
        level->OnLevelComplete();
    else
        Missing("level controller", "OnLevelComplete");
}

// The callback is moved on and no copy stays here, so running it is entirely up to the review
// controller.
bool ViewManagerLinks::ShowReviewIfDue(std::function<void()> onClose) {
    return Ostrakit::ReviewModule::KSReviewController::ShowIfDue(std::move(onClose));
}

// Reads a static, so it needs no calendar object in the scene.
int ViewManagerLinks::DeckOpened() {
    return CalenderController::DeckOpened;
}

// More than a query: each call also overwrites the count held by the rewards controller. Asking
// about a month with 12 completed challenges returns 12 and leaves 12 there, so the last date
// asked about decides what readers of that static see.
int ViewManagerLinks::GetTotalCompletedMonthlyChallenges(const Utilites::DateTime& date) {
    const int total = CalenderController::GetTotalCompletedMonthlyChallenges(date);
    RewardsController::totalChallengesCompleted = total;
    return total;
}

void ViewManagerLinks::CheckRewardStatus(const Utilites::DateTime& date) {
    RewardsController::CheckRewardStatus(date);
}

void ViewManagerLinks::SetEventBackground(bool on) {
    if (auto* events = EventController::Instance())
        events->SetEventBackground(on);
    else
        Missing("event controller", "SetEventBackground");
}

void ViewManagerLinks::PlayMapEvent() {
    if (auto* events = EventController::Instance())
        events->PlayMapEvent();
    else
        Missing("event controller", "PlayMapEvent");
}

void ViewManagerLinks::CheckStuckStatus() {
    if (auto* powerUps = Controllers::PowerUpController::Instance())
        powerUps->CheckStuckStatus();
    else
        Missing("power-ups", "CheckStuckStatus");
}

void ViewManagerLinks::CheckSendDailyChallengeNotif() {
    if (auto* reminders = PushNotificationController::instance)
        reminders->CheckSendDailyChallengeNotif();
    else
        Missing("reminder scheduler", "CheckSendDailyChallengeNotif");
}

int ViewManagerLinks::RemoteInt(const std::string& key, int fallback) {
    // The qualifier is required: a plain RemoteInt here would name this member and call itself
    // without end.
    return Links::RemoteInt(key, fallback);
}

// Only starts the request and returns nothing about it; TestDeckRetrieved is where the caller
// learns whether to go on.
void ViewManagerLinks::RequestTestDeck() {
    if (auto* handler = Utilites::ServerDataHandler::Instance)
        handler->GetTestDeckData();
    else
        Missing("deck-list downloader", "RequestTestDeck");
}

bool ViewManagerLinks::TestDeckRetrieved() {
    // With no downloader nothing can arrive: the router must not wait for it.
    auto* handler = Utilites::ServerDataHandler::Instance;
    // True means "stop waiting", not "a deck is there": no downloader gives true, a downloader
    // whose flag is still false gives false.
    return !handler || handler->TestGetRetrieved;
}

}  // namespace Quenbrook::Links
