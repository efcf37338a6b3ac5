#pragma once
// The registry of every popup of a scene. Each popup is a PopUpController
// switching one object; the registry gives each a show and a close operation
// with its click sound, and keeps the small pieces of logic that belong to a
// popup (new-game decision, win buttons, statistics, rules pages, trophy tabs,
// feature-unlocked popups, wheel tooltip, daily-bonus sequence, review links,
// look-setting marks).
//
// A scene makes its registry with one call:
//   PopUpManager::BuildForScene("GamePlay", canvasRoot);
// which lays out every popup of that scene from the rows of PopUpManager::Rows()
// (id, field, layout, sounds, bar, buttons) and fills the fields below.
// Popups absent from a scene are logged and skipped by every operation.
//
// The back key (Escape) closes the topmost open popup that allows it, once
// per press; with none open it shows the exit popup.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "rules/context/IPopUpReports.h"
#include "screens/PopUpController.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Quenbrook::Managers {

using Controllers::PopUpController;

// Every popup, in the registry's declared order.
enum class PopUpId : std::uint8_t {
    addHint,
    addUndo,
    restart,
    newGame,
    resumeGame,
    exitGame,
    settings,
    noHintsLeft,
    win,
    Rules,
    noConnection,
    Stats,
    DailyChallenge,
    TropyRoom,
    restartSettings,
    MapEvent,
    MapEventHowToPlay,
    MapEventGameCompleteMessage,
    MapEventTreasureAcquired,
    MapEventVictory,
    MapEventStartingMessage,
    MapEventActiveMessage,
    useMagicWand,
    useShuffle,
    considerUsingAPowerUp,
    expGain,
    levelUp,
    playerProfile,
    purchaseAvatarPopup,
    playerProfileIsLocked,
    DailyBonus,
    BonusGained,
    wheelSpinIsLocked,
    wheelSpinIsUnlocked,
    WheelSpin_InCooldown,
    WheelSpin,
    WheelReSpin,
    dailyBonusIsLocked,
    dailyChallengeIsLocked,
    dailyBonusIsUnlocked,
    dailyChallengeIsUnlocked,
    mapEventIsUnlocked,
    avatarIsUnlocked,
    Count
};
inline constexpr int kPopUpCount = static_cast<int>(PopUpId::Count);

enum class PopUpSound : std::uint8_t { None, Menu, Message, WorldOpen };
enum class PopUpBar : std::uint8_t { None, CoinBack, Coin, InGame, Plain };
// The few layouts every popup is drawn from.
enum class PopUpLayout : std::uint8_t {
    Message,  // title, text, up to three buttons
    Result,   // win / event victory: this game's and the best figures
    Stats,    // lifetime figures and a reset button
    Pages,    // rules: pages with previous / next
    Tabs,     // trophy room: two tabs over two shelves
    Marks,    // settings: rows of selection marks (the HUD adds its toggles)
    Shell,    // titled panel whose content a later subsystem fills
    Toast,    // small banner without buttons
};
enum PopUpScene : std::uint8_t { kHome = 1, kGame = 2, kBoth = 3 };

class PopUpManager;
using PopUpAction = void (PopUpManager::*)();
using PopUpField = engine::ObjectHandle<PopUpController> PopUpManager::*;

enum class PopUpButtonStyle : std::uint8_t { Primary, Secondary, Warm };
struct PopUpButtonRow {
    const char* label = nullptr;  // null: no button
    PopUpAction action = nullptr;
    PopUpButtonStyle style = PopUpButtonStyle::Primary;
};

struct PopUpRow {
    PopUpId id;
    const char* name;  // field name and object name
    PopUpField field;
    PopUpLayout layout;
    std::uint8_t scenes;
    // Generic rows: played by Show / Close. Rows whose operation has its own
    // algorithm (see PopUpManager.cpp) name the sound it plays.
    PopUpSound showSound;
    PopUpSound closeSound;
    PopUpBar bar;  // on at show, off at close
    bool banner;   // banner hidden while open
    bool backKey;  // the back key may close it
    PopUpAction show;
    PopUpAction close;  // null: no close operation
    const char* title;
    const char* body;
    std::array<PopUpButtonRow, 3> buttons;
    bool closeX;  // a close cross in the corner calling `close`
    // A level text the first frame fills ("Level 4"), or null.
    engine::ObjectHandle<engine::ui::Text> PopUpManager::*levelText = nullptr;
};

class PopUpManager : public engine::Component, public Interfaces::IPopUpReports {
public:
    using Popup = engine::ObjectHandle<PopUpController>;
    using Obj = engine::ObjectHandle<engine::GameObject>;
    using TextRef = engine::ObjectHandle<engine::ui::Text>;
    using ButtonRef = engine::ObjectHandle<engine::ui::Button>;

    static constexpr const char* kObjectName = "PopUp Manager";
    static constexpr const char* kHomeScene = "Homepage";
    static constexpr float kBonusGainedSeconds = 3;

    // The newest created registry (null when none lives).
    static PopUpManager* Instance();
    static std::span<const PopUpRow> Rows();
    static const PopUpRow& Row(PopUpId id);

    // Lays out the registry of `sceneName` ("Homepage", or the table scene)
    // under `canvasRoot` and returns it. Call once per scene.
    static PopUpManager& BuildForScene(const std::string& sceneName, engine::GameObject* canvasRoot);

    // --- top bars ---
    Obj PopupTopHUDCoinBack, PopupTopHUDCoin, PopupTopHUDInGame, PopupTopHUD;

    // --- popups, in declared order ---
    Popup addHint, addUndo, restart, newGame, resumeGame, exitGame, settings, noHintsLeft, win, Rules,
        noConnection, Stats, DailyChallenge, TropyRoom, restartSettings, MapEvent, MapEventHowToPlay,
        MapEventGameCompleteMessage, MapEventTreasureAcquired, MapEventVictory, MapEventStartingMessage,
        MapEventActiveMessage, useMagicWand, useShuffle, considerUsingAPowerUp, expGain, levelUp,
        playerProfile, purchaseAvatarPopup;

    // --- look-setting marks ---
    std::vector<engine::ObjectHandle<engine::ui::Image>> cardsHighlightEffect, cardsFaceHighlightEffect,
        BGhighlightEffect;

    // --- win and event-victory result texts ---
    TextRef myMoves, myTime, myScore, bestMoves, bestTime, bestScore, totalPlayed, totalWon;
    TextRef myEMoves, myETime, myEScore;

    std::vector<Obj> rulePages;

    // --- statistics texts ---
    TextRef sbestMoves, sbestTime, sbestScore, stotalLost, stotalWon;

    // --- win buttons ---
    Obj restartBtn, calendarBtn, continueBtn, NewGameBtn;
    // The event-victory popup's own complete button, used when the event map
    // supplies none.
    ButtonRef eventCompleteButton;

    // --- trophy room ---
    Obj dailyChallengeShelf, eventShelf;
    ButtonRef trophyRoomTab1, trophyRoomTab2;

    // --- further popups and their level texts ---
    Popup playerProfileIsLocked;
    TextRef playerProfileLevelText;
    Popup DailyBonus, BonusGained, wheelSpinIsLocked, wheelSpinIsUnlocked, WheelSpin_InCooldown, WheelSpin;
    TextRef wheelSpinLevelText;
    Popup WheelReSpin;
    TextRef wheelReSpinMessageText;
    Popup dailyBonusIsLocked;
    TextRef dailyBonusLevelText;
    Popup dailyChallengeIsLocked;
    TextRef dailyChallengeLevelText;
    Popup dailyBonusIsUnlocked, dailyChallengeIsUnlocked, mapEventIsUnlocked, avatarIsUnlocked;

    // The scene this registry serves (first-frame texts differ in "Homepage").
    std::string sceneName;
    // Off when the scene's HUD polls the back key itself and calls OnBackKey.
    bool handleBackKey = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The popup of an id (its field), null when the scene has none.
    PopUpController* Get(PopUpId id) const;
    bool IsOpen(PopUpId id) const;
    // The topmost open popup the back key may close; Count when none.
    PopUpId TopPopUp() const;
    // One back-key press.
    void OnBackKey();

    // --- show and close operations ---
    void ShowAddHint();
    void CloseAddHint();
    void ShowAddUndo();
    void CloseAddUndo();
    void ShowRestart();
    void CloseRestart();
    void ShowNewGame();
    void CloseNewGame();
    void ShowResumeGame();
    void CloseResumeGame(std::function<void()> callback);
    void CloseResumeGame();
    void ShowExitGame();
    void CloseExitGame();
    void ShowSettings();
    void CloseSettings();
    void ShowNoHintsLeft();
    void CloseNoHintsLeft();
    void ShowWin();
    void CloseWin();
    void ShowRules();
    void CloseRules();
    void ShowNoConnection();
    void CloseNoConnection();
    void ShowStats();
    void CloseStats();
    void ShowDailyChallenge();
    void CloseDailyChallenge();
    void ShowTropyRoom(int tab);
    void ShowTropyRoom() { ShowTropyRoom(0); }
    void CloseTropyRoom();
    void ShowRestartSettings();
    void CloseRestartSettings();
    void ShowMapEvent();
    void CloseMapEvent();
    void ShowMapEventHowToPlay();
    void CloseMapEventHowToPlay();
    void ShowMapEventGameCompleteMessage();
    void CloseMapEventGameCompleteMessage();
    void ShowMapEventTreasureAcquired();
    void ShowUpcomingEventPopup();
    void CloseUpcomingEventPopup();
    void ShowMapEventActiveMessage();
    void CloseMapEventActiveMessage();
    void ShowUseMagicWand();
    void CloseUseMagicWand();
    void ShowUseShuffle();
    void CloseUseShuffle();
    void ShowConsiderUsingAPowerUp();
    void CloseConsiderUsingAPowerUp();
    void ShowExpGain();
    void CloseEXPGain();
    void ShowLevelUp();
    void CloseLevelUp();
    void ShowPlayerProfile();
    void ClosePlayerProfile();
    void ShowPurchaseAvatar();
    void ClosePurchaseAvatar();
    void ShowPlayerProfileIsLocked();
    void ClosePlayerProfileIsLocked();
    void ShowDailyBonus();
    void CloseDailyBonus();
    void ShowBonusGained();
    void CloseBonusGained();
    void ShowWheelSpinIsLocked();
    void CloseWheelSpinIsLocked();
    void ShowWheelSpinIsUnlocked();
    void CloseWheelSpinIsUnlocked();
    void ShowWheel_InCooldown();
    void CloseWheelSpin_InCooldown();
    void ShowWheelSpin();
    void CloseWheelSpin();
    void ShowWheelReSpin();
    void CloseWheelReSpin();
    void ShowDailyBonusIsLocked();
    void CloseDailyBonusIsLocked();
    void ShowDailyChallengeIsLocked();
    void CloseDailyChallengeIsLocked();
    void ShowDailyBonusIsUnlocked();
    void CloseDailyBonusIsUnlocked();
    void ShowDailyChallengeIsUnlocked();
    void CloseDailyChallengeIsUnlocked();
    void ShowMapEventIsUnlocked();
    void CloseMapEventIsUnlocked();
    void ShowAvatarIsUnlocked();
    void CloseAvatarIsUnlocked();

    // --- other operations ---
    void DecideNewGame();
    void CloseAllPopUps();
    void ResetStats();
    // Statistics popup texts.
    void SetMyTopStats(int totalWon, int bestTime, int bestMoves, int bestScore, int totalPlayed);
    // Win popup best texts (the score keeper).
    void SetMyTopStats(const std::string& score, const std::string& time, const std::string& moves,
                       const std::string& played, const std::string& won) override;
    void SetMyStats(const std::string& score, const std::string& time, const std::string& moves) override;
    void TurnRulePages(int pageNo);
    void NextRulePage();
    void PreviousRulePage();
    void ShowTrophyCase();
    void OpenStore();
    void OpenFeedback();
    void SetBGHighlightEffect(int index);
    void SetCardHighlightEffect(int index);
    void SetCardFaceHighlightEffect(int index);

    // "{0:D2}:{1:D2}" of whole minutes and seconds.
    static std::string FormatBestTime(int seconds);
    // The rules page shown, -1 before the first turn.
    int currentRulePage = -1;

private:
    // Generic show / close by row: sound, banner, bar, then the popup.
    void ShowRow(PopUpId id);
    void CloseRow(PopUpId id);
    // Switches a popup, logging (and skipping) one the scene lacks.
    bool Open(PopUpId id);
    bool Close(PopUpId id);
    void SetBar(PopUpBar bar, bool on);
    void Play(PopUpSound sound);
    // tutorialType is a Controllers::FeatureTutorialType.
    void ShowFeatureUnlocked(PopUpId id, int tutorialType, bool& doneFlag);
    static void SetMarks(std::vector<engine::ObjectHandle<engine::ui::Image>>& marks, int index);

    std::vector<PopUpId> openOrder_;
    std::vector<ButtonRef> wiredCompleteButtons_;
    bool bonusGainedPending_ = false;

    static inline engine::ObjectHandle<PopUpManager> _instance;
};

}  // namespace Quenbrook::Managers
