#pragma once
// The heads-up display of a scene (component on "HUD"), in the table scene
// ("GamePlay") and on the home screen ("Homepage"). It shows the status
// bars, counters and buttons and is the player's way into every game flow;
// the game itself changes only through the game controller's IHUDActions and
// ICardActions. Before a new deal it stores the rest of the flow in
// init_callback and asks for an interstitial; the reward of a rewarded video
// waits in rewardCallBack. Each stored continuation or reward runs at most
// once per request: running it takes it out of its slot.
//
// Calls into subsystems this library cannot link (popups, ads, power-ups,
// the saved match, remote values, reports) go through HUDLinks (HUDLinks.h).
// Scene builders create the whole HUD with one call (HUDBuilder.cpp):
//   auto* hud = HUDController::BuildForScene("Gameplay", canvasRoot);
//   auto* home = HUDController::BuildForScene("Homepage", canvasRoot);
// ViewManager binds itself on the HUD's first frame through
// HUDController::gameControllerLocator (or SetGameController).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "rules/context/IHUDReports.h"
#include "screens/StatusBar.h"
#include "table/ICardActions.h"
#include "table/IHUDActions.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
class VerticalLayoutGroup;
}  // namespace engine::ui
namespace Quenbrook::logic {
class ManagerLogic;
}

namespace Quenbrook::Controllers {

class IHUDLinks;

class HUDController : public engine::Component, public Interfaces::IHUDReports {
public:
    using GameType = Interfaces::GameType;
    template <class T>
    using Ref = engine::ObjectHandle<T>;
    using Obj = engine::ObjectHandle<engine::GameObject>;
    using Btn = engine::ObjectHandle<engine::ui::Button>;

    struct GameController {
        Interfaces::IHUDActions* hudActions = nullptr;
        Interfaces::ICardActions* cardActions = nullptr;
    };
    // Answers ViewManager.instance on the HUD's first frame (set by the table scene).
    static inline std::function<GameController()> gameControllerLocator;

    static constexpr const char* kTableScene = "GamePlay";
    static constexpr const char* kHomeScene = "Homepage";
    static constexpr const char* kDrawModeKey = "ToggleCardDrawMode";
    static constexpr const char* kNoUndoMessage = "You do not have a move to Undo";

    HUDController();

    // The current scene's HUD: the registered live one, else the first found in the scene.
    static HUDController* instance();
    // Builds the HUD of "Gameplay"/"GamePlay" or "Homepage" under canvasRoot (HUDBuilder.cpp).
    static HUDController* BuildForScene(const std::string& sceneName, engine::GameObject* canvasRoot);
    // Moves the settings toggles into the registry's settings popup (which then
    // shows and hides them), grown to hold them; false, with the toggles left
    // on the HUD, when the scene has no registry (HUDBuilder.cpp).
    bool AttachSettingsToPopUps();

    // --- ads hand-over (called by the ads facade's delegates) ---
    // The interstitial closed or failed to show: init_callback runs 0.1 s later.
    static void OnInterstitialFinished();
    // The rewarded video paid out: rewardCallBack runs now.
    static void OnRewardEarned();

    // --- scene references (may be absent; absent ones are skipped) ---
    Interfaces::IHUDActions* managerHUD = nullptr;
    Interfaces::ICardActions* managerCardActions = nullptr;
    std::vector<Ref<Utilites::StatusBar>> statusBars;
    Ref<engine::ui::CanvasGroup> gameItemsContainer, bottomHudContainer, dailyChallengeStampContainer;
    std::vector<Obj> buttonAutoComplete;
    Obj portraitLayout;
    // Element 1 is the daily-challenge button.
    std::vector<Btn> buttonsAction;
    Obj powerUpsLeftPosition, powerUpsRightPosition;
    int countAdsHitHint = 0;
    int countAdsHitUndo = 0;
    logic::ManagerLogic* managerLogic = nullptr;
    bool soundStatus = false, eventStatus = false, isLeftHandSet = false, deckTestModeStatus = false;
    engine::Vector2 originalDeckPosition, originalWastePosition, originalFoundationAPosition,
        originalFoundationBPosition, originalFoundationCPosition, originalFoundationDPosition;
    Ref<engine::ui::Text> hintsInventory, undoInventory;
    Obj hintsLock, undoLock;
    Ref<engine::ui::CanvasGroup> MessagesCanvas;
    Btn soundsOn, soundsOff, leftHandOn, leftHandOff, deckTestModeOn, deckTestModeOff;
    // Pile anchors moved for the left hand (their objects; positions are local).
    Obj wasteTransform, deckTransform, foundationATransform, foundationBTransform, foundationCTransform,
        foundationDTransform;
    Btn drawOneBtn, drawThreeBtn;
    Btn popupDcBtn, popupNewGameBtn;
    Ref<engine::ui::VerticalLayoutGroup> NewGameBtnParent;
    Obj DcBtnChain, DCLockedText, DCUnlockedText;
    Obj bannerAdsContainer;
    Obj eventNotification, eventNotification_placeholder, eventButton;
    std::function<void()> init_callback;
    std::function<void()> rewardCallBack;
    std::vector<Obj> WinAnimations;
    float WinAnimationTime = 5.0f;
    float ExpPresentationTime = 3.5f;
    Obj DailyChallengeBilp1, DailyChallengeBilp2;
    Ref<engine::ui::Text> canvasTextAppear, canvasTextAppearBackdropLength;
    int unskippableDecks = 0;

    // The holder of the settings toggles (sound, draw mode, left hand, larger
    // cards, test deck) and the pages' buttons: a part of the popup registry's
    // settings popup, which shows and hides it. The card face, card back and
    // table pickers are the popup's own.
    Obj settingsPanel;
    // Larger-cards pair.
    Btn largeCardsOn, largeCardsOff;

    // The scene this HUD was built for; empty: the active scene decides.
    std::string sceneName;
    bool IsTableScene() const;

    void SetGameController(Interfaces::IHUDActions* hud, Interfaces::ICardActions* cards);

    // --- lifecycle ---
    void Awake() override;
    void Start() override;   // the first frame
    void Update() override;  // the back key
    void OnDestroy() override;

    // --- status bars and tooltips ---
    void SetMove(int move) override;
    void SetTime(int time) override;
    void SetScore(int score) override;
    void ResetStatusBars();
    void SetBarsVisibility(bool isMove, bool isTime, bool isScore);
    void DisplayScoreToolTip(engine::GameObject* target);
    void DisplayTimeToolTip(engine::GameObject* target);
    void DisplayMoveToolTip(engine::GameObject* target);

    // --- game flow ---
    void OnNewGameBtnPressed();
    void OnRestartBtnPressed();
    void OnRestartPressed();
    void simpleRestart();
    void OnNextLevelPressed();
    void OnEventsPlayPressed();
    void OnDailyChallengeBtnPressed();
    void OnDailyChallengePressed();
    void OnVictoryContinue();
    void SetLoadNonEventScene();
    void SendIncompleteGameStats(GameType type);
    void ResetPowerUpStats();
    void OnOptionsPressed();
    void ExitGame();
    void ShowContinuePopUp();
    void CloseContinuePopUp();
    // The home screen's play button: the table scene with a regular deal.
    void OnPlayPressed();

    // --- inventory ---
    void updateInventory();
    void updateInventoryContinue(int undo, int hints);
    void onHintsBtnPressed();
    void OnHintsPressed();
    void onUndoBtnPressed();
    void OnUndoPressed();
    void ShowHintsAds();
    void UnLockHints();
    void ShowUndoAds();
    void UnLockUndo();

    // --- button states ---
    void VisibleButtonComplete(bool visible);
    void OnPressAutoComplete();
    void VisibleButtonsAction(bool visible, bool checkHUD);
    void ButtonsActionInteractable(bool visible);
    void SwapPowerUpsPositionToLeft(bool isTrue);
    void ResetPowerUpsButton();
    void HidePowerUpsButton();
    void CheckAds();

    // --- unlock gates (HUDControllerSettings.cpp) ---
    void CheckHUDBtn();
    void CheckSkippableDecksAllow();
    void DisableEvents();
    void UpdateEventNotificationAsync();
    void SetEventBtnInteractivity(bool status);
    bool CheckDailyChallengeAvailable();
    void DailyChallengeNotifyBilp(bool status);
    int listIndex(const std::string& date) const;
    bool CheckCompleteChallenges(const std::string& date) const;

    // --- settings toggles ---
    void setSoundBtn();
    void setDeckTestModeBtn();
    void setLeftHandedBtn();
    void setCardDrawModeBtn();
    void setHighLightEffects();
    void ToggleSounds();
    void ToggleLeftHand();
    void ToggleDeveloperOptions();
    void ToggleCardDrawModeHomepage();
    // Home screen: the player picks a mode; a pick of the current mode withdraws a pending change.
    void ChooseCardDrawModeHomepage(bool oneCard);
    void SetCardDrawMode();
    void ToggleCardDrawMode();
    void ChangeCardDrawMode();
    void CardFaceMode(bool pem);
    void CardsFaceImage(int index);
    void SetCardBack(int index);
    void SetBg(int index);
    // Lays the piles out for the player's hand (right-handed while the win suspends it).
    void UpdateHandedness();
    // The win animation's right-handed layout: only the piles move; the choice and its save stay.
    void SuspendLeftHand(bool suspend);

    // --- pages ---
    static constexpr const char* kPageNotOpened = "Can't open the page now.";
    Obj privacyPageBtn, termsPageBtn;
    void OnPrivacyPolicy();
    void OnTermsOfService();
    void OpenPrivacyPolicy();
    void OpenTermsOfService();

    // --- messages ---
    void ChangeGameMessage(const std::string& message);
    void ShowGameMessage(const std::string& message, float totalDuration) override;
    void ShowDeveloperModeMessage(const std::string& message);
    void HideNoUndoText();

    // --- win-sequence fades ---
    void FadeGameItems();
    void UnFadeGameItems();
    void FadeBottomHud();
    void UnFadeBottomHud();
    void FadeDailyChallengeStamp();
    void UnFadeDailyChallengeStamp();
    void VisibleLayout(bool visible);

private:
    static IHUDLinks& Links();
    Utilites::StatusBar* FirstBar() const;
    static void PlayPop();
    static void PlayMenu(float delay = 0);
    static void PlayMessage();
    void TouchReport();
    int ReportTime() const;
    // Stores the continuation, asks for an interstitial and runs it at once when none shows.
    void HandOver(std::function<void()> continuation, bool resetAndCheck);
    void RunInitCallback();
    void RunRewardCallBack();
    void SkippableDeckRule(int level);
    void ShortButtonLock();
    void SetPair(const Btn& on, const Btn& off, bool isOn);
    void FadeOut(const Ref<engine::ui::CanvasGroup>& group);
    engine::Routine FadeRoutine(Ref<engine::ui::CanvasGroup> group);
    engine::Routine BannerRetry();
    engine::Routine EventNotificationWait();
    void OpenPage(const char* path, const Obj& button);

    bool eventWaitRunning_ = false;
    bool leftHandSuspended_ = false;

    static inline engine::ObjectHandle<HUDController> _instance;
};

}  // namespace Quenbrook::Controllers
