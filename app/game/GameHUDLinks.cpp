/*
 * Forwards the HUD's requests to the objects that do the work: the ads facade, the table's
 * controller and view, the saved match, the event, calendar and review pieces, and the analytics
 * and attribution services. A method that needs a live object looks it up on entry and calls it at
 * once. When the lookup fails, the call is dropped or answers with false, an empty string or the
 * base class's behaviour. No target is kept between calls, so a scene change needs no rebinding
 * here. The few values written directly are statics of other classes.
 */
#include "app/game/GameHUDLinks.h"

#include "app/game/LinkLookups.h"
#include "framework/KSMediationBehaviour.h"
#include "framework/RatingManager.h"
#include "progression/CalenderController.h"
#include "progression/events/EventController.h"
#include "screens/HUDController.h"
#include "screens/tutorials/FeatureTutorialManager.h"
#include "services/AppsFlyerManager.h"
#include "services/FirebaseManager.h"
#include "services/Services.h"
#include "table/ContinueGameMode.h"
#include "table/TableView.h"
#include "table/ViewManager.h"
#include "table/powerups/PowerUpController.h"
#include "table/tutorial/FirstTimeUserExperience.h"

namespace Quenbrook::Links {

namespace {
// A missing facade is reported under the caller's name and null still comes back, so callers must
// test the pointer.
Ostrakit::MediationService::KSMediationBehaviour* Ads(const char* call) {
    auto* ads = Ostrakit::MediationService::KSMediationBehaviour::Instance();
    if (!ads) Missing("ads facade", call);
    return ads;
}
}  // namespace

// Without a facade this returns false and nothing here runs OnInterstitialFinished, so the caller
// has to carry on by itself.
bool GameHUDLinks::ShowInterstitial() {
    auto* ads = Ads("ShowInterstitial");
    // The callback captures nothing and calls a static function, so it holds no HUD that a scene
    // change could destroy while the ad plays.
    return ads && ads->ShowInterstitial([] { Controllers::HUDController::OnInterstitialFinished(); });
}
// Passes no reward along: OnRewardEarned pays what the HUD's reward slot holds, so the slot must
// be filled before the video ends.
void GameHUDLinks::ShowRewarded() {
    if (auto* ads = Ads("ShowRewarded"))
        ads->ShowRewarded([] { Controllers::HUDController::OnRewardEarned(); });
}
void GameHUDLinks::IntializeBannerAds() {
    if (auto* ads = Ads("IntializeBannerAds")) ads->IntializeBannerAds();
}
void GameHUDLinks::ShowBanner() {
    if (auto* ads = Ads("ShowBanner")) ads->ShowBanner();
}
// Static on the facade, so it answers even when no facade instance exists.
bool GameHUDLinks::NetworkReachable() {
    return Ostrakit::MediationService::KSMediationBehaviour::NetworkReachable();
}

// False means either no hint or no controller; callers can't tell the two apart.
bool GameHUDLinks::HasHint() {
    auto* vm = Controller("HasHint");
    return vm && vm->HasHint();
}
void GameHUDLinks::ShowStencil(const Utilites::DateTime& date) {
    if (auto* vm = Controller("ShowStencil")) vm->ShowStencil(date);
}
void GameHUDLinks::HideStencil() {
    if (auto* vm = Controller("HideStencil")) vm->HideStencil();
}
void GameHUDLinks::OnAuto() {
    if (auto* vm = Controller("OnAuto")) vm->OnAuto();
}
// The controller's name for this recheck is VisibleButtonComplete.
void GameHUDLinks::RecheckAutoComplete() {
    if (auto* vm = Controller("RecheckAutoComplete")) vm->VisibleButtonComplete();
}
void GameHUDLinks::ContinueDropEffect() {
    if (auto* vm = Controller("ContinueDropEffect")) vm->ContinueDropEffect();
}

// When no saved match is found the counts are dropped, not held for a later one.
void GameHUDLinks::SaveInventory(int undo, int hints) {
    if (auto* cgm = SavedMatch("SaveInventory")) cgm->SaveInventory(undo, hints);
}
void GameHUDLinks::ClearAllDataCard(bool resetGameData) {
    if (auto* cgm = SavedMatch("ClearAllDataCard")) cgm->ClearAllDataCard(resetGameData);
}

void GameHUDLinks::EnablePowerUps(bool status) {
    if (auto* powerUps = Controllers::PowerUpController::Instance()) powerUps->EnablePowerUps(status);
}
// The used counters are statics, so they count without a live PowerUpController.
void GameHUDLinks::AddHintUsed() {
    ++Controllers::PowerUpController::hintUsed;
}
void GameHUDLinks::AddUndoUsed() {
    ++Controllers::PowerUpController::undoUsed;
}
void GameHUDLinks::ResetWandAndShuffleUsed() {
    Controllers::PowerUpController::ResetWandAndShuffleUsed();
}
void GameHUDLinks::MoveToTargetSubject() {
    if (auto* ftue = Utilites::FirstTimeUserExperience::Instance) ftue->MoveToTargetSubject();
}

void GameHUDLinks::UpdateViewSettings() {
    if (auto* table = TableView("UpdateViewSettings")) table->UpdateViewSettings();
}
void GameHUDLinks::SetWastePileTransform(bool isOneCard) {
    if (auto* table = TableView("SetWastePileTransform")) table->SetWastePileTransform(isOneCard);
}
// The range is stored before the lookup, so it is kept even when no table is found, and a table
// that is found refreshes its spacing after the new value is in place. The cast cuts the fraction:
// 42.9 is stored as 42.
void GameHUDLinks::SetOpenCardRange(float range) {
    Table::TableView::rangeBetweenOpenCard = static_cast<int>(range);
    if (auto* table = TableView("SetOpenCardRange")) {
        table->UpdateBetweenDistanceRange();
        table->SetDistanceBetweenCard(true);
    }
}

// The event button does what the event badge does: the map, built and
// scrolled to the current level (or the upcoming-event message).
void GameHUDLinks::ShowMapEvent() {
    if (auto* events = EventController::Instance())
        events->OnClickNotification();
    else
        IHUDLinks::ShowMapEvent();
}

// No event controller means there is no background to hide, so nothing is reported.
void GameHUDLinks::HideEventBackground() {
    if (auto* events = EventController::Instance()) events->SetEventBackground(false);
}

// The base class's number goes along as the default, so defaults stay in IHUDLinks alone.
int GameHUDLinks::getFTUXUnskippableDecks() {
    return RemoteInt("ftux_unskippable_decks", IHUDLinks::getFTUXUnskippableDecks());
}
int GameHUDLinks::getEventLevel() {
    return RemoteInt("enable_event_level", IHUDLinks::getEventLevel());
}
int GameHUDLinks::getDCLevel() {
    return RemoteInt("enable_dc_level", IHUDLinks::getDCLevel());
}

void GameHUDLinks::AnalyticsDCGameLost(int moves, int score, bool isGameWin) {
    if (auto* f = Firebase("AnalyticsDCGameLost")) f->AnalyticsDCGameLost(moves, score, isGameWin);
}
void GameHUDLinks::SetCrashLevelProp(const std::string& text) {
    if (auto* f = Firebase("SetCrashLevelProp")) f->SetCrashLevelProp(text);
}
void GameHUDLinks::AttributionDecksTurn(int count, bool isGameWin) {
    if (auto* af = Attribution("AttributionDecksTurn")) af->AttributionDecksTurn(count, isGameWin);
}

void GameHUDLinks::ShowAvatarIsUnlocked() {
    if (auto* tutorials = FeatureTutorialManager::Instance())
        tutorials->ShowAvatarIsUnlocked();
    else
        Missing("feature tutorials", "ShowAvatarIsUnlocked");
}

void GameHUDLinks::CheckReview() {
    if (auto* rating = Ostrakit::ReviewModule::RatingManager::instance)
        rating->CheckReview();
    else
        Missing("review session counter", "CheckReview");
}

void GameHUDLinks::CreateCurrentMonthYear(int year, int month) {
    if (auto* calendar = CalenderController::instance())
        calendar->CreateCurrentMonthYear(year, month);
    else
        Missing("calendar", "CreateCurrentMonthYear");
}

// An empty string means there was no calendar to ask, so callers must not read it as a date.
std::string GameHUDLinks::SelectedNextDate(const Utilites::DateTime& date, bool forward) {
    auto* calendar = CalenderController::instance();
    if (!calendar) {
        Missing("calendar", "SelectedNextDate");
        return {};
    }
    return calendar->SelectedNextDate(date, forward);
}

bool GameHUDLinks::EventGraphicsUpdated() {
    auto* events = EventController::Instance();
    return events && events->GraphicsUpdated();
}

// Read from the current service configuration on each call; GameSession::Start fills it from the
// options, and it may be empty.
std::string GameHUDLinks::WebHost() {
    return Services::Current().webHost;
}

}  // namespace Quenbrook::Links
