#pragma once
// The game controller of the table scene (component on "View Manager").
// It starts every game (ViewManagerSetup.cpp), turns the player's touches and
// the HUD's buttons into undoable commands (ViewManagerActions.cpp), and runs
// the clock, the auto-complete offer and the win sequence (ViewManagerWin.cpp).
//
//   auto& vm = viewManagerObject->AddComponent<ViewManager>();
//   vm.table = &tableView;                 // the scene's TableView
//   vm.services = &myServices;             // optional: HUD, popups, levels, ...
// The table's card actions and HUD hooks are bound to it on Start.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "rules/commands/CommandBuilder.h"
#include "rules/commands/CommandExecutor.h"
#include "rules/commands/CommandListUpdater.h"
#include "rules/commands/IManagerCommands.h"
#include "rules/commands/IViewCommands.h"
#include "rules/context/IGameControllerReports.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/models/Contract.h"
#include "table/ICardActions.h"
#include "table/IHUDActions.h"
#include "table/ITableHud.h"
#include "table/ViewManagerServices.h"

namespace Quenbrook::Table {
class TableView;
}

namespace Quenbrook::Managers {

class ViewManager : public engine::Component,
                    public Interfaces::ICardActions,
                    public Interfaces::IHUDActions,
                    public Interfaces::IManagerCommands,
                    public Interfaces::IGameControllerReports,
                    public Interfaces::ITableHud {
public:
    static constexpr const char* kObjectName = "View Manager";

    // The newest table scene's controller; else the component on "View Manager". May be null.
    static ViewManager* instance();
    // Every card in the order of a new pack: a deal always exists, even with
    // no deck file at all.
    static std::string BuiltInDeckLine();
    // Off while auto-complete runs (shared with the rules through their context).
    static bool allowFlip();
    static void setAllowFlip(bool value);

    ViewManager();
    ~ViewManager() override;

    // Set by the scene before Start.
    Table::TableView* table = nullptr;
    IViewManagerServices* services = nullptr;
    // HUDController.WinAnimationTime / ExpPresentationTime.
    float WinAnimationTime = 5.0f;
    float ExpPresentationTime = 3.5f;

    Commands::CommandListUpdater commandUpdater;

    logic::QuenbrookEngine* GetQuenbrook() { return quenbrook.get(); }
    logic::ManagerLogic* GetManagerLogic() { return managerLogic.get(); }
    Commands::CommandExecutor& Executor() { return executor; }
    const Interfaces::DealContract& DealContract() const { return dealContract; }

    // --- entry points (GameFlow) ---
    void OnNewGame();
    void OnContinueGame();
    void OnNextLevel();
    void OnDailyChallengePLay();
    void OnEventPlay();
    void OnRestartGame();
    void OnPause() {}

    // --- transitions ---
    void GeneralRestartGame();
    void GeneralNextLevelGame();
    void GeneralDailyChallengeLevelGame();
    void GeneralEventsPlayGame();
    void GeneralBackToMenu();
    void GeneralBackToSettings();
    void ResetActivity();
    void ResetCardDataOnLevelComplete();
    void AddStatusGame(int score, int timer, int move);
    void ContinueDropEffect();
    void ShowStencil(const Utilites::DateTime& dateVal);
    void HideStencil();
    void InitHUD();

    // --- ICardActions ---
    void OnClickCard(int id, int parentId, bool can_undo) override;
    void OnDropCard(int id, int parentId, const std::vector<int>& nearestCardsId,
                    Models::CardItem* cardItem) override;
    void OnClickDeck() override;
    void OnTurnDeck() override;
    void OnClickAnywhere() override;

    // --- IHUDActions ---
    void OnBackToMenuPressed() override { GeneralBackToMenu(); }
    void OnShowRulesPressed() override {}
    void OnOptionsPressed() override { GeneralBackToSettings(); }
    void OnNextLevelPressed() override;
    void OnDailyChallengePressed() override;
    void OnEventsPlay() override;
    void OnRestartPressed() override;
    void OnHintsPressed() override;
    void OnUndoPressed() override;
    bool HasUndo() override { return executor.HasCommands(); }

    // --- IManagerCommands ---
    void Move(int sourceId, int destId) override;
    void TurnCard(int id) override;
    void ShiftDeck() override;
    void UndoShiftDeck() override;
    void ReverseDeck(bool isOpenCard) override;
    void Score(int score) override;
    void SetFoundationCard(int id, bool isMoved) override;
    void SetTableauCard(int id, bool isMoved) override;

    // --- IGameControllerReports ---
    void AddDeckMoves() override;

    // --- ITableHud (the table view's HUD calls, passed to the services) ---
    void VisibleButtonsAction(bool visible, bool allowInput) override;
    void VisibleButtonComplete(bool visible) override;
    void SwapPowerUpsPositionToLeft(bool left) override;
    void ResetPowerUpsButton() override;
    void HideEventNotification() override;

    // --- hints and replay ---
    bool HasHint() { return !GetHints().empty(); }
    std::vector<Models::Contract> GetHints();
    std::vector<Models::Contract> GetHintCard() { return GetHints(); }
    // Rebuilds one recorded step of a saved match and runs it onto the undo stack.
    // commandCase: 0 card move (visual only), 1 draw of parent_id cards, 2 recycle.
    void CreateCommand(int id, int near_id, int parent_id, int commandCase, bool isOpen);
    int GetTableauClosedCards() { return quenbrook ? quenbrook->GetTableauClosedCards() : 0; }
    bool GetBestTime() const { return isBestTime; }

    // --- clock, auto-complete, win (ViewManagerWin.cpp) ---
    void OnAuto();
    void VisibleButtonComplete();
    void ResetAllowAutoComplete(bool allow);
    void ShowLevelUpContinue();
    void SkipWinningAnimation();
    // Developer overlay actions: "WIN GAME"; "CLEAR LOCAL DATA" (every file directly
    // inside the data folder, 0.5 s later); "DELETE ALL KEYS" (the whole preference store).
    void DeveloperWinGame();
    void DeveloperClearLocalData();
    void DeveloperDeleteAllKeys();
    bool AutoCompleteRunning() const { return autoCompleteRunning; }
    int RandomAnimValue() const { return randomAnimValue; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    IViewManagerServices& Services() const { return services ? *services : DefaultViewManagerServices(); }
    // Forgets the table once it is destroyed (scene teardown order is not fixed).
    void SyncTable() {
        if (tableHandle.WasSet() && !tableHandle) table = nullptr;
    }
    bool LoadSuccess() const;
    // The table's view commands, once the table is there.
    void BindViewer();
    // Starts `routine` as the one game set-up in progress, stopping the previous one.
    void StartGameRoutine(engine::Routine routine);

    // setup
    engine::Routine InitGeneral();
    engine::Routine InitNextLevel();
    engine::Routine InitDailyNextLevel();
    engine::Routine InitEventPlay();
    void InitQuenbrook();
    // The tutorial deal is over: the mark cleared, the regular deals go on.
    void EndTutorialDeal();
    // Every card view gone; no deal is laid out until the next set-up.
    void RemoveCards();
    void InitTestQuenbrook();
    void InitEventQuenbrook();
    void InitDailyQuenbrook();
    // Parses deckData[0] into a new engine; a line that is no deal falls back to a regular one.
    void BuildEngine(bool countPlayed);
    void InitViewer();
    void NewCommandBuilder();
    // The steps every deal entry shares: HUD, scoring and views; then a new
    // command builder, the stock picture, the HUD counters and (when asked)
    // the match's stored allowance.
    void LayOutDeal();
    void ArmDeal(bool storeAllowance);
    void SetDeckImage(bool recycle);
    void SendStartReport();
    void OnGameRestarted();
    void ResetAttempts();

    // actions
    void RecordStep(int id, int bestPlaceId, int parentId, bool isOpen, bool inFoundation, bool inTableau);
    bool ParentOpen(int parentId) const;
    void CheckDeckLength(int id);

    // clock and win
    void IncreaseTimers();
    void CheckFinihUpdate();
    bool AutoCompleteRule();
    void PopUpAutoComplete();
    void AutoCompleteGame();
    engine::Routine AutoCompleteRoutine();
    void StopAutoComplete();
    void OnGameCompleted();
    engine::Routine OnGameCompletedDelayed();
    void ShowEXPGain();
    void ShowLevelUp();
    void ShowWin();
    void WinPopUpStep();
    void ShowUnlockedFeature();

    Interfaces::IViewCommands* viewer = nullptr;
    std::unique_ptr<logic::QuenbrookEngine> quenbrook;
    Commands::CommandExecutor executor;
    std::unique_ptr<Commands::CommandBuilder> commandBuilder;
    std::unique_ptr<logic::ManagerLogic> managerLogic;
    Interfaces::DealContract dealContract;

    float time = 0;
    bool isBestTime = false;
    int randomAnimValue = 0;
    std::string tempDate;
    bool temporarilyLeftHanded = false;
    bool shouldCheckForUnlockedFeature = false;
    int wheelSpinUnlockLevel = -1;
    int dailyBonusUnlockLevel = -1;
    int dailyChallengeUnlockLevel = -1;
    int mapEventUnlockLevel = -1;
    bool startingStreak = false;
    bool autoCompleteRunning = false;
    // The deal on the table is laid out (false from RemoveCards to the set-up).
    bool dealLaidOut = false;
    engine::ObjectHandle<Table::TableView> tableHandle;
    engine::Coroutine gameRoutine;
    engine::Coroutine autoRoutine;

    static inline engine::ObjectHandle<ViewManager> instance_;
};

}  // namespace Quenbrook::Managers
