#pragma once
// The live map event on the player's side: switches events on from remote
// configuration, waits for the event's art and puts it on the bound scene
// objects, keeps three countdowns (the event, the map, the next event's
// start), moves the player from level to level, gives the event trophy once,
// fills the trophy room's event shelf and ends the event. It also builds and
// refreshes the map of level stones (EventControllerMap.cpp). One instance
// per process, kept across scenes; each scene's EventMapReferences holder
// binds its objects with RefreshHomepageReferences / RefreshGameplayReferences.
//
//   EventController::Create();                 // controller + content manager, once
//   EventController::Instance()->OnClickNotification();   // the HUD's event button
//   EventController::Instance()->PlayMapEvent();          // play the current level
//   EventController::Instance()->MoveToNextLevel();       // after a won level
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
class RectTransform;
class ScrollRect;
class ParentConstraint;
class ShinyEffect;
}  // namespace engine::ui

class AssetBundleServerManager;
class EventMapReferences;

class EventController : public engine::Component {
public:
    using Sprite = engine::render::Sprite;
    template <class T>
    using Ref = engine::ObjectHandle<T>;

    static constexpr const char* kObjectName = "EventController";
    // The kept instance; else the component found under the object "EventController".
    static EventController* Instance();
    // Makes the controller and the content manager when missing (each on an
    // object of its own, kept across scenes) and links them.
    static EventController& Create();

    // --- settings and state ---
    bool IsDebug = false;
    int UpcomingEventAllowTime = 0;
    bool AllowUpcomingTimer = false;
    bool eventEndedShown = false;
    bool isPopupOpenedAfterLevelComplete = false;
    bool isPopupOpenedForTheFirstTime = false;
    bool levelsConstructedHomepage = false, levelsConstructedGameplay = false;
    int numberOfLevels = 2;
    static inline int TICK_FREQUENCY = 1000;
    Ref<AssetBundleServerManager> _serverHandler;
    bool GraphicsUpdated() const { return _GraphicsUpdated; }

    // --- art slots ---
    Sprite gameBackground, popupBackground, notificationIcon, selectedIcon, steppingStone_cleared,
        steppingStone_outline, steppingStone_uncleared, eventTrophy;
    std::vector<Sprite> mapEventArt;
    Sprite trailRight, trailStraight, trailL, trailRightPassed, trailStraightPassed, trailLPassed;

    // --- scene references (bound per scene) ---
    Ref<engine::ui::Text> eventTitle, timmer, timmerPopup, timmerMap, timmerOngoing, upcomingEventTimmer;
    Ref<engine::ui::Image> gameBackgroundImage, popupBackgroundImage, selectedIconImage,
        steppingStone_outlineImage, eventTrophyImage, eventNotificationImage, trophyAquiredGraphics;
    Ref<engine::GameObject> EventBG, trophyTemplate, ShelfContent;
    Ref<engine::ui::Button> playButton, completeButton;
    // The map.
    Ref<engine::GameObject> stoneTemplate, levels, mapEventArtParent, goalSupplementaryObject,
        supportingGraphicsParent;
    Ref<engine::ui::ParentConstraint> parentConstraint;
    Ref<engine::ui::RectTransform> contentObject;
    Ref<engine::ui::ScrollRect> scrollRect;
    std::vector<Ref<engine::ui::Button>> generatedTrails;
    std::vector<Ref<engine::GameObject>> hideableObjects;
    std::vector<Ref<engine::ui::Text>> textForLevels;
    std::vector<std::string> originalTextForLevels;
    std::vector<Ref<engine::GameObject>> uiEmphasizingAnimations;
    std::vector<Ref<engine::ui::ShinyEffect>> shinnyScripts;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GetUpcomingEventAllowTime();
    void CheckSetEventStatus();
    // Waits for the content manager's art, then applies it (one wait at a time).
    void HandleBundles();
    void SetAllAssets();
    void UpdateGameAssets();
    // The upcoming event's icon on the event badge, and the badge shown.
    void ShowUpcomingBadge();

    // Time left in the running event (its end date at 23:59:59 UTC); nothing
    // when no end date is stored or it does not read.
    static std::optional<std::chrono::seconds> CalculateTime();
    // Time until the next event's start (00:00 local time).
    static std::optional<std::chrono::seconds> CalculateUpcomingEventTime();

    // The three countdown loops (each runs at most once at a time) and one tick of each.
    void TickClock();
    void TickInternalClock();
    void TickInternalUpcomingEventClock();
    void EventClock();
    void EventInternalClock();
    void UpcomingEventInternalClock();

    void PlayMapEvent();
    void OnEventChangeLoadDeck();
    void OnClickNotification();
    void MoveToNextLevel();
    void OnEventCompleted();
    void EndEvent();
    void ResetEventProgress();
    void AssignEventsTrophy();
    bool WriteTrophiesData(const Sprite& sprite, const std::string& title);
    void FillTrophies();
    // The table's event backdrop (ViewManager services SetEventBackground / the HUD's HideEventBackground).
    void SetEventBackground(bool on);
    // Reads and clears isPopupOpenedAfterLevelComplete (the registry's map close).
    bool TakePopupOpenedAfterLevelComplete();

    // --- the map (EventControllerMap.cpp) ---
    void RefreshHomepageReferences(EventMapReferences& holder);
    void RefreshGameplayReferences(EventMapReferences& holder);
    void ConstructMapEventLevels();
    void UpdateSteps();
    void UpdateTrail(int levelsCompleted);
    void UpdateLevelTextsAndButtons();
    void UpdateEventButtonText();
    void SnapTo();
    void ShowTrophyAcquiredAnimation();
    engine::Routine ChangeValueSmooth(int i, float oldValue, float newValue, float duration);

private:
    engine::Routine HandleBundlesRoutine();
    engine::Routine ClockLoop();
    engine::Routine InternalClockLoop();
    engine::Routine UpcomingClockLoop();
    engine::Routine InitializeScrollAsync();
    // `force`: every object the holder supplies replaces the one held.
    void Bind(EventMapReferences& holder, bool force = false);
    // A map shown while the one bound is not (left from an earlier visit):
    // binds the scene holder's map.
    void BindShownMap();
    void AddTrail(const std::string& trailName, const Sprite& trailImage, const Sprite& trailImagePassed,
                  float x, float y, float length, float rotation, bool isFlipped);
    void AddMapEventArt(int index, float xPosition, float yPosition);
    void SetHideables(bool shown);
    bool InTableScene() const;

    bool _GraphicsUpdated = false;
    bool handleBundlesRunning_ = false;
    bool clockRunning_ = false, internalClockRunning_ = false, upcomingClockRunning_ = false;
    engine::Coroutine markerMove_;
    static inline Ref<EventController> instance_;
};
