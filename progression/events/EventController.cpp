/*
 * Drives the player's side of a live map event, with the progress held in the shared GameData and
 * written out by Save. Start reads the settings, then a coroutine waits for the downloaded art,
 * copies it into the controller's slots, paints the bound scene objects and starts the clocks if
 * time is left. Wins advance through MoveToNextLevel, and OnEventCompleted wipes the event's
 * state. Because the controller outlives scenes, scene objects are held as handles that may be
 * empty and are tested before use.
 */
#include "progression/events/EventController.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/TrophyImageStore.h"
#include "progression/events/AssetBundleHolder.h"
#include "progression/events/AssetBundleServerManager.h"
#include "progression/events/EventCalendar.h"
#include "progression/events/EventFiles.h"
#include "progression/events/EventMapView.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/HUDController.h"
#include "screens/HUDLinks.h"
#include "screens/PopUpManager.h"
#include "services/SceneLoader.h"

namespace {

using Quenbrook::Controllers::HUDController;
using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Managers::PopUpManager;
using Quenbrook::Utilites::GameData;

// Callers change GameData first and then call this, so the saved state includes their change.
void Save() {
    PlayerPrefManager::SetEventData();
}

// Rounds down to whole seconds, the resolution the calendar functions take.
EventCalendar::Instant Now() {
    return std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow());
}

// An unbound or destroyed text object is skipped, so clock ticks can run while a scene lacks some
// of the labels.
template <class T>
void SetText(const engine::ObjectHandle<engine::ui::Text>& t, const T& text) {
    if (auto* p = t.get()) p->SetText(text);
}

// An invalid sprite leaves the present picture in place instead of blanking it. White removes any
// tint, so the new art shows in its own colours.
void SetSprite(const engine::ObjectHandle<engine::ui::Image>& img, const engine::render::Sprite& s) {
    auto* p = img.get();
    if (!p || !s.IsValid()) return;
    p->SetSprite(s);
    p->SetColor(engine::Color::white());
}

void Show(const engine::ObjectHandle<engine::GameObject>& o, bool on) {
    if (auto* p = o.get(); p && p->activeSelf() != on) p->SetActive(on);
}

// Prefers the scene's loader and loads the home scene directly when there is none.
void LeaveTableScene() {
    if (auto* loader = engine::GameObject::FindObjectOfType<SceneLoader>()) {
        loader->GoBackToGamePlay();
        return;
    }
    engine::SceneManager::LoadScene(PopUpManager::kHomeScene);
}

}  // namespace

// --- instance and life ---

EventController* EventController::Instance() {
    // The handle empties when its object is destroyed, so the search by name runs again only when
    // no live controller is known. The search includes inactive children, and its result is
    // cached.
    if (auto* c = instance_.get()) return c;
    if (auto* obj = engine::GameObject::Find(kObjectName)) {
        if (auto* c = obj->GetComponentInChildren<EventController>(true)) {
            instance_ = c;
            return c;
        }
    }
    return nullptr;
}

// Can be called repeatedly: an existing controller is reused, and the content manager is linked
// only when the handle is empty.
EventController& EventController::Create() {
    auto* controller = Instance();
    if (!controller) controller = &engine::GameObject::Create(kObjectName)->AddComponent<EventController>();
    if (!controller->_serverHandler) controller->_serverHandler = &AssetBundleServerManager::Create();
    return *controller;
}

void EventController::Awake() {
    // The first instance wins. A later copy destroys its whole game object, not just the
    // component.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    // Only a root object is marked as kept; a controller under a parent depends on that parent's
    // lifetime.
    if (!transform().parent()) engine::SceneManager::DontDestroyOnLoad(&gameObject());
}

void EventController::Start() {
    // A duplicate rejected by Awake stops here, so it neither saves nor starts a wait for art.
    if (instance_.get() != this) return;
    GetUpcomingEventAllowTime();
    // Must come before HandleBundles, which returns at once while isEventSet is false.
    CheckSetEventStatus();
    Save();
    HandleBundles();
}

void EventController::OnDestroy() {
    // A destroyed duplicate must not clear the handle to the kept instance.
    if (instance_.get() == this) instance_.reset();
}

void EventController::GetUpcomingEventAllowTime() {
    UpcomingEventAllowTime = AssetBundleServerManager::UpcomingAllowHours();
}

// IsDebug turns events on whatever the remote setting says.
void EventController::CheckSetEventStatus() {
    GameData::Instance().isEventSet = IsDebug || AssetBundleServerManager::EnableEvent();
}

// --- art hand-over ---

void EventController::HandleBundles() {
    if (!GameData::Instance().isEventSet) return;
    if (handleBundlesRunning_ || !isActiveAndEnabled()) return;
    StartCoroutine(HandleBundlesRoutine());
}

engine::Routine EventController::HandleBundlesRoutine() {
    // Both exits below clear this flag. A new exit must do so too, or later HandleBundles calls
    // would be ignored.
    handleBundlesRunning_ = true;
    if (!_serverHandler) _serverHandler = AssetBundleServerManager::Instance();
    if (auto* server = _serverHandler.get()) {
        auto ready = server->AllAssetsLoadedAndReady();
        co_await engine::WaitUntil{ready};
    } else {
        handleBundlesRunning_ = false;
        co_return;
    }
    // The slots must be filled first, because UpdateGameAssets paints from them and not from the
    // holder.
    SetAllAssets();
    UpdateGameAssets();
    auto& data = GameData::Instance();
    if (data.FirstLoaded) {
        // Cleared even when no message follows, so an event that is off or completed now does not
        // bring the message up on a later hand-over.
        data.FirstLoaded = false;
        if (data.isEventSet && !data.eventCompleted)
            if (auto* popups = PopUpManager::Instance()) popups->ShowMapEventActiveMessage();
    }
    handleBundlesRunning_ = false;
}

// Overwrites the slots with whatever the holder has, empty sprites included; SetSprite later
// ignores the empty ones.
void EventController::SetAllAssets() {
    const auto& h = AssetBundleHolder::Instance();
    gameBackground = h.gameBackground;
    popupBackground = h.popupBackground;
    notificationIcon = h.notificationIcon;
    selectedIcon = h.selectedIcon;
    steppingStone_cleared = h.steppingStone_cleared;
    steppingStone_outline = h.steppingStone_outline;
    steppingStone_uncleared = h.steppingStone_uncleared;
    eventTrophy = h.eventTrophy;
    mapEventArt = h.mapEventArt;
    trailRight = h.trailRight;
    trailStraight = h.trailStraight;
    trailL = h.trailL;
    trailRightPassed = h.trailRightPassed;
    trailStraightPassed = h.trailStraightPassed;
    trailLPassed = h.trailLPassed;
}

void EventController::UpdateGameAssets() {
    if (auto* stone = stoneTemplate.get())
        SetSprite(stone->GetComponent<engine::ui::Image>(), steppingStone_uncleared);
    SetSprite(steppingStone_outlineImage, steppingStone_outline);
    auto* home = EventMapReferences::Homepage();
    // Falls back to the home page's holder when the scene binding supplied no image. If that is
    // missing too, SetSprite does nothing.
    if (!selectedIconImage) {
        spdlog::info("selectedIconImage was null");
        if (home) selectedIconImage = home->SelectedIconImage;
        if (!selectedIconImage) spdlog::info("homeReferences selected Icon Image was null too");
    }
    SetSprite(selectedIconImage, selectedIcon);
    SetSprite(gameBackgroundImage, gameBackground);
    SetSprite(popupBackgroundImage, popupBackground);
    SetSprite(eventTrophyImage, eventTrophy);
    if (!trophyAquiredGraphics && home) trophyAquiredGraphics = home->TrophyAquiredGraphics;
    SetSprite(trophyAquiredGraphics, eventTrophy);
    SetSprite(eventNotificationImage, notificationIcon);
    if (auto* badge = eventNotificationImage.get(); badge && notificationIcon.IsValid())
        badge->gameObject().SetActive(true);
    _GraphicsUpdated = true;
    // With no readable end date or no time left, one tick of each clock writes the zero texts and
    // may show the end message. Otherwise the loops start, and they ignore the call if already
    // running.
    auto left = CalculateTime();
    if (!left || left->count() <= 0) {
        EventClock();
        EventInternalClock();
    } else {
        TickClock();
        TickInternalClock();
    }
}

void EventController::ShowUpcomingBadge() {
    SetSprite(eventNotificationImage, notificationIcon);
    if (auto* badge = eventNotificationImage.get(); badge && notificationIcon.IsValid())
        badge->gameObject().SetActive(true);
    if (auto* hud = HUDController::instance()) {
        if (auto* n = hud->eventNotification.get()) n->SetActive(true);
        if (auto* b = hud->eventButton.get()) b->SetActive(true);
    }
    // Drops the handlers added to the badge's own button; the HUD's separate event button keeps
    // its handlers.
    if (auto* img = eventNotificationImage.get())
        if (auto* button = img->gameObject().GetComponent<engine::ui::Button>())
            button->onClick.RemoveAllListeners();
}

// --- time ---

std::optional<std::chrono::seconds> EventController::CalculateTime() {
    const auto& data = GameData::Instance();
    // The result goes negative once the end has passed, so callers test for zero or less. For an
    // end date of "20300131", the end is 23:59:59 UTC on 31 January, and at 23:59:00 UTC that day
    // 59 seconds are left.
    if (data.eventEndDate.empty()) return std::nullopt;
    const auto now = Now();
    auto end = EventCalendar::EndOfDayUtc(data.eventEndDate, now, engine::Clock::LocalOffset());
    if (!end) return std::nullopt;
    return *end - now;
}

// Counts to local midnight, unlike the UTC end in CalculateTime. With a local offset of +2 hours,
// a start on 10 May falls at 22:00 UTC on 9 May. An empty or unreadable date gives nothing.
std::optional<std::chrono::seconds> EventController::CalculateUpcomingEventTime() {
    const auto& data = GameData::Instance();
    const auto now = Now();
    auto start = EventCalendar::LocalMidnight(data.closestEventStartDate, now, engine::Clock::LocalOffset());
    if (!start) return std::nullopt;
    return *start - now;
}

void EventController::EventClock() {
    // A missing or unreadable end date counts as no time left.
    const auto left = CalculateTime().value_or(std::chrono::seconds(0));
    if (left.count() <= 0 || GameData::Instance().eventCompleted) {
        SetText(timmer, "00m:00s");
        return;
    }
    const auto tick = EventCalendar::EventClockText(left);
    // ClockLoop reads this right after the tick to set its wait. The ended branch above leaves the
    // previous value in force.
    TICK_FREQUENCY = tick.waitMs;
    SetText(timmer, tick.text);
    if (tick.showsLongForm) SetText(timmerPopup, tick.text);
    if (tick.ongoing) SetText(timmerOngoing, tick.text);
}

// The map's clock, and the one that announces the end. A completed event shows zero even if its
// dates still leave time.
void EventController::EventInternalClock() {
    const auto left = CalculateTime().value_or(std::chrono::seconds(0));
    if (GameData::Instance().eventCompleted || left.count() <= 0) {
        // Once per run, also when the registry's links are not bound.
        if (!eventEndedShown)
            if (auto* popups = PopUpManager::Instance()) popups->ShowMapEventGameCompleteMessage();
        eventEndedShown = true;
        SetText(timmerMap, EventCalendar::MapClockText(std::chrono::seconds(0)));
        return;
    }
    SetText(timmerMap, EventCalendar::MapClockText(left));
}

void EventController::UpcomingEventInternalClock() {
    auto& data = GameData::Instance();
    const auto left = CalculateUpcomingEventTime().value_or(std::chrono::seconds(0));
    if (left.count() <= 0) {
        // Cleared before CheckForEvents, so if that call finds another upcoming event and sets the
        // flag, the new value stands. Otherwise UpcomingClockLoop stops on it.
        data.UpcomingEvent = false;
        if (auto* server = _serverHandler.get()) server->CheckForEvents();
        return;
    }
    SetText(upcomingEventTimmer, EventCalendar::UpcomingPopupText(left));
    SetText(timmer, EventCalendar::UpcomingBadgeText(left));
}

// The running flag keeps a second call from starting a parallel loop, and an inactive controller
// starts none.
void EventController::TickClock() {
    if (clockRunning_ || !isActiveAndEnabled()) return;
    StartCoroutine(ClockLoop());
}
void EventController::TickInternalClock() {
    if (internalClockRunning_ || !isActiveAndEnabled()) return;
    StartCoroutine(InternalClockLoop());
}
void EventController::TickInternalUpcomingEventClock() {
    if (upcomingClockRunning_ || !isActiveAndEnabled()) return;
    StartCoroutine(UpcomingClockLoop());
}

engine::Routine EventController::ClockLoop() {
    clockRunning_ = true;
    do {
        // Ticks before waiting, so the label is right at once and the wait matches the time left:
        // 1000 ms becomes 1.0 second.
        EventClock();
        co_await engine::WaitForSecondsRealtime{static_cast<float>(TICK_FREQUENCY) / 1000.0f};
    } while (!GameData::Instance().eventCompleted);
    clockRunning_ = false;
}

engine::Routine EventController::InternalClockLoop() {
    internalClockRunning_ = true;
    // Running out of time does not end this loop; only completion does. Until then eventEndedShown
    // keeps the end message from being repeated each second.
    do {
        EventInternalClock();
        co_await engine::WaitForSecondsRealtime{1.0f};
    } while (!GameData::Instance().eventCompleted);
    internalClockRunning_ = false;
}

engine::Routine EventController::UpcomingClockLoop() {
    upcomingClockRunning_ = true;
    do {
        UpcomingEventInternalClock();
        // The tick may just have cleared the flag, so this leaves without a last idle second. The
        // loop condition tests again because the flag can also change during the wait.
        if (!GameData::Instance().UpcomingEvent) break;
        co_await engine::WaitForSecondsRealtime{1.0f};
    } while (GameData::Instance().UpcomingEvent);
    upcomingClockRunning_ = false;
}

// --- player actions ---

void EventController::PlayMapEvent() {
    // The home scene has no table: the level starts once the table scene loads.
    if (engine::SceneManager::IsActive(PopUpManager::kHomeScene)) {
        // The deck choice is stored before the scene change, so it is in place when the table
        // scene loads.
        OnEventChangeLoadDeck();
        Quenbrook::Controllers::HUDLinks::Current().LoadScene("Gameplay");
        return;
    }
    if (auto* hud = HUDController::instance()) hud->OnEventsPlayPressed();
}

void EventController::OnEventChangeLoadDeck() {
    GameData::Instance().DeckToLoad = "event";
}

bool EventController::InTableScene() const {
    return engine::SceneManager::IsActive("GamePlay");
}

void EventController::OnClickNotification() {
    auto* popups = PopUpManager::Instance();
    if (GameData::Instance().UpcomingEvent) {
        if (popups) popups->ShowUpcomingEventPopup();
    } else {
        if (popups) popups->ShowMapEvent();
        // The order matters: BindShownMap needs the popup already shown to find its map, the
        // stones are built on the bound map, and scrolling comes last, once they exist.
        BindShownMap();
        ConstructMapEventLevels();
        UpdateEventButtonText();
        SnapTo();
    }
    if (InTableScene()) LeaveTableScene();
}

void EventController::MoveToNextLevel() {
    spdlog::info("MoveToNextLevel() called");
    auto& data = GameData::Instance();
    // Set before the map is shown, and stays set until TakePopupOpenedAfterLevelComplete collects
    // it.
    isPopupOpenedAfterLevelComplete = true;
    auto* popups = PopUpManager::Instance();
    if (popups) popups->CloseWin();
    // A completed event has nothing left to win (its trophy is given once).
    if (!data.eventCompleted) {
        // Levels count from zero. With 5 levels, a win at index 3 moves to 4, and a win at index 4
        // completes the event and gives the trophy, leaving the index at 4.
        if (data.mapEventLevel < data.mapEventTotalLevels - 1) {
            data.mapEventLevel += 1;
        } else {
            data.eventCompleted = true;
            AssignEventsTrophy();
        }
    }
    data.isEventActive = false;
    // Saved before the map is shown, so the win is stored even if the player quits while looking
    // at it.
    Save();
    if (popups) popups->ShowMapEvent();
    BindShownMap();
    ConstructMapEventLevels();
    UpdateSteps();
    UpdateTrail(data.mapEventLevel);
    SnapTo();
}

void EventController::OnEventCompleted() {
    spdlog::info("OnEventCompleted called...............");
    auto& data = GameData::Instance();
    // EndEvent removes the stored event and saves; the lines below then reset the level counters
    // and switch events off, which needs the second Save.
    EndEvent();
    if (auto* popups = PopUpManager::Instance()) popups->CloseMapEvent();
    data.isEventSet = false;
    data.mapEventLevel = 0;
    data.mapEventTotalLevels = 0;
    // Setting this also ends ClockLoop and InternalClockLoop at their next check.
    data.eventCompleted = true;
    data.LastEventTitle.clear();
    Save();
    Show(EventBG, false);
    if (auto* hud = HUDController::instance())
        if (auto* n = hud->eventNotification.get()) n->SetActive(false);
    if (InTableScene()) LeaveTableScene();
}

void EventController::EndEvent() {
    auto& data = GameData::Instance();
    data.Events.clear();
    data.LastEventTitle.clear();
    data.eventCompleted = true;
    // The deletion needs the name, so currentActiveEvent is cleared only afterwards.
    EventFiles::DeletePreviousEvent(data.currentActiveEvent);
    data.currentActiveEvent.clear();
    data.isGameInMiddle = false;
    Save();
}

void EventController::ResetEventProgress() {
    auto& data = GameData::Instance();
    // At level 0 there is nothing to undo, so the map is not redrawn.
    if (data.mapEventLevel == 0) return;
    data.mapEventLevel = 0;
    UpdateSteps();
    UpdateTrail(0);
}

// --- trophies ---

void EventController::AssignEventsTrophy() {
    spdlog::info("AssignEventsTrophy() called");
    auto& data = GameData::Instance();
    const int year = EventCalendar::LocalYear(Now(), engine::Clock::LocalOffset());
    // The entry name is built from the title and the local year, so winning the same event again
    // in that year finds the existing entry and gives no second trophy.
    const std::string entry = TrophyImageStore::EntryName(data.mapEventTitle, year);
    if (std::find(data.EventTrophies.begin(), data.EventTrophies.end(), entry) != data.EventTrophies.end()) {
        spdlog::info("Event trophy {} was given already", entry);
        return;
    }
    // The entry is recorded whatever this returns; FillTrophies passes over entries whose picture
    // file is not found.
    WriteTrophiesData(eventTrophy, data.mapEventTitle);
    data.EventTrophies.push_back(entry);
    Save();
}

bool EventController::WriteTrophiesData(const Sprite& sprite, const std::string& title) {
    if (!sprite.texture) {
        spdlog::warn("Event trophy of \"{}\" has no picture", title);
        return false;
    }
    // Uses the same local year as AssignEventsTrophy, so the picture and the recorded entry belong
    // together.
    const int year = EventCalendar::LocalYear(Now(), engine::Clock::LocalOffset());
    return TrophyImageStore::Write(*sprite.texture, title, year);
}

void EventController::FillTrophies() {
    const auto& data = GameData::Instance();
    spdlog::info("FillTrophies() called");
    spdlog::info("{}", data.EventTrophies.size());
    auto* shelf = ShelfContent.get();
    // With no trophies, the shelf is left as it is.
    if (data.EventTrophies.empty() || !shelf) return;
    auto& t = shelf->transform();
    // Goes backwards because each removal shifts the later children down. Going forwards over A, B
    // and C would remove A, then C at index 1, and leave B.
    for (int i = t.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&t.GetChild(i)->gameObject());
    // Read after the clearing, so the template must not be a child of the shelf, or it would be
    // gone by now.
    auto* templ = trophyTemplate.get();
    if (!templ) return;
    // New entries are appended, so walking from the back puts the latest trophy first.
    for (auto it = data.EventTrophies.rbegin(); it != data.EventTrophies.rend(); ++it) {
        if (!TrophyImageStore::CheckFile(*it)) {
            spdlog::info("Awards file not found");
            continue;
        }
        spdlog::info("Awards File found");
        auto* item = engine::Instantiate(*templ, &t);
        // The copy takes over the template's active state, so it is switched on in case the
        // template is kept hidden.
        item->SetActive(true);
        item->transform().SetLocalScale({1, 1, 1});
        if (auto* img = item->GetComponentInChildren<engine::ui::Image>(true))
            img->SetSprite(TrophyImageStore::GetTrophyFromCache(*it));
        if (auto* text = item->GetComponentInChildren<engine::ui::Text>(true))
            text->SetText(TrophyImageStore::ShelfLabel(*it));
    }
}

// The backdrop appears only when its art is valid, so a request made before the art arrives hides
// it. Switching it off needs no art.
void EventController::SetEventBackground(bool on) {
    if (on) SetSprite(gameBackgroundImage, gameBackground);
    Show(EventBG, on && gameBackground.IsValid());
}

// Clearing on read means one won level gives true once; a map opened later by hand gets false.
bool EventController::TakePopupOpenedAfterLevelComplete() {
    const bool was = isPopupOpenedAfterLevelComplete;
    isPopupOpenedAfterLevelComplete = false;
    return was;
}
