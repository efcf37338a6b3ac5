// The game controller's life, its entry points and the set-up of each deal.
#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "rules/context/RulesContext.h"
#include "rules/deal/DailySolutionAsset.h"
#include "rules/deal/EventSolutionAsset.h"
#include "rules/deal/SolutionAsset.h"
#include "rules/deal/TestSolutionAsset.h"
#include "rules/deal/TutorialAsset.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "rules/utilities/SolutionParser.h"
#include "screens/HUDController.h"
#include "table/CardItemsDeckView.h"
#include "table/ContinueGameMode.h"
#include "table/GameFlow.h"
#include "table/TableView.h"
#include "table/ViewManager.h"

namespace Quenbrook::Managers {

using Utilites::GameData;

namespace {

// Returns a non-empty list whole, not just its first entry. An empty one becomes a single empty
// string, so that deckData[0] can always be read.
std::vector<std::string> FirstLine(std::vector<std::string> lines) {
    return lines.empty() ? std::vector<std::string>{""} : lines;
}

}  // namespace

// Builds a complete 52-card line without reading a file, as the last resort of BuildEngine.
// Entries are joined by an asterisk: i = 0 gives 1:1:0:0, i = 13 gives 14:1:1:0 and i = 51 gives
// 52:13:3:0.
std::string ViewManager::BuiltInDeckLine() {
    std::string line;
    for (int i = 0; i < 52; ++i) {
        if (i) line += "*";
        line +=
            std::to_string(i + 1) + ":" + std::to_string(i % 13 + 1) + ":" + std::to_string(i / 13) + ":0";
    }
    return line;
}

// Uses the remembered controller while it is alive, and otherwise searches for the object by name
// and remembers what it finds. That lets callers reach the controller before Awake has run; null
// means that there is none.
ViewManager* ViewManager::instance() {
    if (auto* live = instance_.get()) return live;
    if (auto* go = engine::GameObject::Find(kObjectName))
        if (auto* vm = go->GetComponent<ViewManager>()) {
            instance_ = vm;
            return vm;
        }
    return nullptr;
}

// The flag lives in the rules context, not in this object, so changing it affects all code that
// reads the same context. The constructor and OnDestroy both put it back to true.
bool ViewManager::allowFlip() {
    return RulesContext::Current().allowFlip;
}
void ViewManager::setAllowFlip(bool value) {
    RulesContext::Current().allowFlip = value;
}

ViewManager::ViewManager() : dealContract(Interfaces::MakeDealContract()) {
    setAllowFlip(true);
}

ViewManager::~ViewManager() = default;

// Publishes this controller and its scoring logic to the rules context. The context receives raw
// pointers while ownership stays here, which is why OnDestroy has to withdraw them.
void ViewManager::Awake() {
    instance_ = this;
    managerLogic = std::make_unique<logic::ManagerLogic>();
    auto& ctx = RulesContext::Current();
    ctx.managerLogic = managerLogic.get();
    ctx.gameControllerService = this;
    // The HUD gets a function rather than a pointer. Each lookup goes through instance(), so after
    // a scene change it finds the current controller, or null in both fields.
    Controllers::HUDController::gameControllerLocator = [] {
        auto* vm = ViewManager::instance();
        return Controllers::HUDController::GameController{vm, vm};
    };
}

void ViewManager::Start() {
    GameData::Instance().isGameStarted = false;
    if (!table) table = Table::TableView::instance();
    // A second reference for OnDestroy, which asks this handle for the live table instead of
    // relying on the raw pointer.
    tableHandle = table;
    if (table) {
        viewer = &table->viewController();
        table->cardActions = this;
        table->hud = this;
        // Stores the pile change together with moves, time and score after a placement. The
        // callback captures this controller, so it must not outlive it: OnDestroy clears it.
        table->onPlacementSaved = [this](Models::CardItem& from, Models::CardItem& to) {
            auto* cgm = Utilites::ContinueGameMode::instance();
            if (!cgm || !managerLogic) return;
            cgm->SaveDataCardInMatch(false, &from, &to);
            // The cast drops any fraction of a second, so 12.9 is stored as 12.
            cgm->SaveTimeAndMove(managerLogic->moves, static_cast<int>(managerLogic->timer),
                                 managerLogic->score);
        };
    }
    // The HUD's times replace the controller's own values only when a HUD is present.
    if (auto* hud = Controllers::HUDController::instance()) {
        WinAnimationTime = hud->WinAnimationTime;
        ExpPresentationTime = hud->ExpPresentationTime;
    }
    auto& s = Services();
    // The present value is passed as the fallback, so an unlock level stays as it is when no
    // remote value is set.
    wheelSpinUnlockLevel = s.RemoteInt("wheel_spin_unlock_level", wheelSpinUnlockLevel);
    dailyBonusUnlockLevel = s.RemoteInt("daily_bonus_unlock_level", dailyBonusUnlockLevel);
    dailyChallengeUnlockLevel = s.RemoteInt("enable_dc_level", dailyChallengeUnlockLevel);
    mapEventUnlockLevel = s.RemoteInt("enable_event_level", mapEventUnlockLevel);
    time = 0;
}

// Takes back what Awake and Start handed out. The context, HUD and action pointers are cleared
// only if they still point here, because a newer controller may already have registered itself.
void ViewManager::OnDestroy() {
    auto& ctx = RulesContext::Current();
    if (ctx.managerLogic == managerLogic.get()) ctx.managerLogic = nullptr;
    if (ctx.engine == quenbrook.get()) ctx.engine = nullptr;
    if (ctx.gameControllerService == this) ctx.gameControllerService = nullptr;
    if (auto* live = tableHandle.get()) {
        if (live->cardActions == this) live->cardActions = nullptr;
        if (live->hud == this) live->hud = nullptr;
        live->onPlacementSaved = nullptr;
    }
    setAllowFlip(true);
    if (instance_.get() == this) instance_.reset();
}

bool ViewManager::LoadSuccess() const {
    return RulesContext::Current().continueGame().loadSuccess();
}

// ---- entry points ------------------------------------------------------------

void ViewManager::BindViewer() {
    // An entry point can be called before Start has bound the viewer, so it is bound on demand and
    // kept from then on.
    if (!viewer && table) viewer = &table->viewController();
}

// Allows one set-up routine at a time. The earlier one may still be in its closing wait, and would
// otherwise go on to sync and report a deal that has been replaced.
void ViewManager::StartGameRoutine(engine::Routine routine) {
    if (gameRoutine) StopCoroutine(gameRoutine);
    gameRoutine = StartCoroutine(std::move(routine));
}

void ViewManager::RemoveCards() {
    // Lowered before the cards go and raised again at the end of LayOutDeal, so in between the
    // flag says that no complete deal is on the table.
    dealLaidOut = false;
    if (table) table->RemoveCards();
}

// The old cards are removed at once, while the new deal is built by the routine after the end of
// the frame. The other entry points that deal follow the same order.
void ViewManager::OnNewGame() {
    BindViewer();
    if (viewer) viewer->UnBlinkCards();
    RemoveCards();
    StartGameRoutine(InitGeneral());
}

void ViewManager::OnContinueGame() {
    BindViewer();
    if (viewer) viewer->UnBlinkCards();
    RemoveCards();
    if (LoadSuccess()) SetDeckImage(true);
    StartGameRoutine(InitGeneral());
}

void ViewManager::ResetAttempts() {
    // Memory and stored preferences are changed together, so the count does not come back at the
    // next launch.
    GameData::Instance().attempts = 0;
    PlayerPrefManager::SetAttempts(0);
}

void ViewManager::OnNextLevel() {
    BindViewer();
    // A daily challenge keeps its attempt count here; it is cleared when the challenge is started
    // through OnDailyChallengePLay.
    if (!GameData::Instance().isDailyChallenge) ResetAttempts();
    RemoveCards();
    StartGameRoutine(InitNextLevel());
}

void ViewManager::OnDailyChallengePLay() {
    BindViewer();
    ResetAttempts();
    RemoveCards();
    StartGameRoutine(InitDailyNextLevel());
}

void ViewManager::OnEventPlay() {
    BindViewer();
    ResetAttempts();
    RemoveCards();
    StartGameRoutine(InitEventPlay());
}

// Plays the same deal again with the engine already in place: no line is parsed and no new engine
// is built. Without an engine or a viewer there is nothing to restart, and no attempt is counted.
void ViewManager::OnRestartGame() {
    if (!quenbrook || !viewer) return;
    auto& data = GameData::Instance();
    // The count starts at 0 for a new deal, so the first restart reports 1.
    ++data.attempts;
    // Marks the regular deal as already started, which keeps SendStartReport from counting it as a
    // new one.
    data.isDeckStarted = true;
    PlayerPrefManager::SetAttempts(data.attempts);
    // The daily challenge is tested first, so it decides the event name even if an event is active
    // as well.
    const char* event = data.isDailyChallenge ? "DC_Game_Avg_Attempts"
                        : data.isEventActive  ? "Events_Game_Avg_Attempts"
                                              : "Regular_Game_Avg_Attempts";
    Services().LogEvent(event, data.attempts);
    Services().PlaySound("newGame");
    Services().resetConsecutiveFoundationDrop();
    managerLogic->InitScoring();
    InitHUD();
    // The engine goes back to its opening state before the viewer is given the starting card ids.
    // OnGameRestarted follows as the viewer's callback.
    quenbrook->Restart();
    if (table) table->ResetView();
    viewer->Restart(quenbrook->GetStartingCardsId(), [this] { OnGameRestarted(); });
}

// Clears the foundation and tableau marks of the cards in the columns and the stock. The engine
// survives a restart, so marks set during the last attempt would otherwise carry over into the new
// one.
void ViewManager::OnGameRestarted() {
    auto* model = table ? &table->Model() : Utilites::ViewHelper::instance();
    if (!model || !quenbrook) return;
    for (Models::CardItem* column : model->GetTableuStacks())
        for (Models::CardItem* card : column->getChildCardsList()) {
            quenbrook->RemoveFoundationCardMove(card->Id);
            quenbrook->RemoveTableauCardMove(card->Id);
            // Set for cards in the columns alone; the stock cards below lose their marks but are
            // not flagged as tableau.
            card->isTableu = true;
        }
    for (Models::CardItem* card : model->GetStockStack().getChildCardsList()) {
        quenbrook->RemoveFoundationCardMove(card->Id);
        quenbrook->RemoveTableauCardMove(card->Id);
    }
}

// ---- transitions ---------------------------------------------------------------

void ViewManager::ResetActivity() {
    // First step of each way out of a deal. The undo stack and the running hints are emptied
    // before anything else, so that neither acts on cards that are about to go.
    executor.Reset();
    commandUpdater.Reset();
    if (viewer) viewer->UnBlinkCards();
    if (table) table->ResetView();
    StopAutoComplete();
    // The auto-complete prompt is started with a delay, so it has to be cancelled or it could
    // appear over the next screen.
    CancelInvoke("PopUpAutoComplete");
}

void ViewManager::GeneralRestartGame() {
    // Activity is stopped before control passes to GameFlow, and the other transitions keep that
    // order. Without a GameFlow the activity is still reset, but no transition follows.
    ResetActivity();
    if (auto* flow = Utilites::GameFlow::Instance()) flow->FromManagerToRestartGame();
}
void ViewManager::GeneralNextLevelGame() {
    ResetActivity();
    // The complete button belongs to the deal being left, so it is hidden before the next one is
    // dealt.
    Services().VisibleButtonComplete(false);
    if (auto* flow = Utilites::GameFlow::Instance()) flow->FromManagerToNextLevel();
}
void ViewManager::GeneralDailyChallengeLevelGame() {
    ResetActivity();
    Services().VisibleButtonComplete(false);
    if (auto* flow = Utilites::GameFlow::Instance()) flow->FromManagerToDailyLevel();
}
void ViewManager::GeneralEventsPlayGame() {
    ResetActivity();
    Services().VisibleButtonComplete(false);
    if (auto* flow = Utilites::GameFlow::Instance()) flow->FromManagerToEventsPlay();
}
void ViewManager::GeneralBackToMenu() {
    ResetActivity();
    if (auto* flow = Utilites::GameFlow::Instance()) flow->FromManagerToMenu();
}
void ViewManager::GeneralBackToSettings() {
    ResetActivity();
    if (auto* flow = Utilites::GameFlow::Instance()) flow->FromMenuToSettings();
}

void ViewManager::ResetCardDataOnLevelComplete() {
    // A finished deal must not be offered for resuming, so its stored cards are cleared before the
    // activity is reset.
    RulesContext::Current().continueGame().ClearAllDataCard(true);
    ResetActivity();
}

// Puts a resumed match's figures back. Moves and time are set as starting values while the score
// is added to the current one, so this expects freshly reset scoring and should run once per deal.
void ViewManager::AddStatusGame(int score, int timer, int move) {
    managerLogic->SetBeginMove(move);
    managerLogic->SetBeginTimer(timer);
    managerLogic->AddScore(score);
}

void ViewManager::ContinueDropEffect() {
    spdlog::info("CountinueDropEffect() called");
    if (quenbrook) quenbrook->CountinueDropEffect();
}

void ViewManager::ShowStencil(const Utilites::DateTime& dateVal) {
    // The text is kept in a member so that HideStencil can pass the same date when it switches the
    // stencil off.
    tempDate = dateVal.ToString("MM/dd/yyyy");
    Services().DailyChallengeStencil(true, tempDate);
    Services().ShowHudMessage("Daily Challenge " + tempDate);
}

void ViewManager::HideStencil() {
    Services().DailyChallengeStencil(false, tempDate);
}

void ViewManager::InitHUD() {
    Services().ResetStatusBars();
}

// ---- set-up routines -------------------------------------------------------------

void ViewManager::LayOutDeal() {
    // The order matters: scoring is reset before InitViewer, because InitViewer may start loading
    // a stored match, and a reset after that would wipe the restored figures.
    CancelInvoke("PopUpAutoComplete");
    InitHUD();
    managerLogic->InitScoring();
    InitViewer();
    dealLaidOut = true;
}

// Last stage of a deal, run after LayOutDeal because the command builder needs both the engine and
// the bound viewer. With storeAllowance false the undo and hint counts kept with a resumed match
// are left as they were.
void ViewManager::ArmDeal(bool storeAllowance) {
    NewCommandBuilder();
    SetDeckImage(managerLogic->HasDeckTurn());
    Services().updateInventory();
    if (!storeAllowance) return;
    auto& data = GameData::Instance();
    if (auto* cgm = Utilites::ContinueGameMode::instance())
        cgm->SaveInventory(data.levelUndo, data.levelHints);
}

engine::Routine ViewManager::InitGeneral() {
    // Lets the frame in which the old cards were removed finish before a new deal is built.
    co_await engine::WaitForEndOfFrame{};
    auto& data = GameData::Instance();
    if (data.isDailyChallenge || data.DeckToLoad == "dc") {
        // With no day picked, the challenge that is already active is dealt.
        if (data.selectedDate == Utilites::DateTime::MinValue()) data.selectedDate = data.activeDate;
        // The day dealt is the challenge last started: a restored match is dealt from it.
        if (data.activeDate != data.selectedDate) {
            data.activeDate = data.selectedDate;
            PlayerPrefManager::SetDC();
        }
        InitDailyQuenbrook();
        ShowStencil(data.selectedDate);
        Services().SetEventBackground(false);
    } else if (data.isEventActive) {
        InitEventQuenbrook();
        Services().SetEventBackground(true);
    } else {
        if (data.developerMode && data.isDeckTestOn)
            InitTestQuenbrook();
        else
            InitQuenbrook();
        Services().SetEventBackground(false);
    }
    LayOutDeal();
    // A fresh deal's allowance replaces what a match left before it kept.
    ArmDeal(!RulesContext::Current().continueGame().isDataInMatch());
    // What follows runs only if this deal is still the current one after two seconds: a new entry
    // point stops the routine, and a deal left that quickly is never reported.
    co_await engine::WaitForSeconds{2.0f};
    SyncTable();
    SendStartReport();
    CheckDeckLength(-105);
}

// Sends the start events for a deal set up by InitGeneral. In the first session extra counters are
// kept, and the two started flags hold each kind of deal to one count; in later sessions only the
// regular deal is held back by its flag.
void ViewManager::SendStartReport() {
    auto& data = GameData::Instance();
    auto& s = Services();
    if (data.UserSession == 1) {
        if (data.isDailyChallenge && !data.isDcDeckStarted) {
            data.isDcDeckStarted = true;
            ++data.sessionDcAttempts;
            s.LogEvent("Session_DC_Attempts", data.sessionDcAttempts);
        } else if (data.isEventActive) {
            s.LogEvent("Events_Game_Started");
        } else if (!data.isDailyChallenge && !data.isDeckStarted) {
            data.isDeckStarted = true;
            s.LogEvent("FTUX_Game_Started");
            ++data.sessionAttempts;
            s.LogEvent("Regular_Game_Started");
            s.LogEvent("Session_Regular_Attempts", data.sessionAttempts);
        }
    } else if (data.isDailyChallenge) {
        s.LogEvent("DC_Game_Started");
    } else if (data.isEventActive) {
        s.LogEvent("Events_Game_Started");
    } else if (!data.isDeckStarted) {
        data.isDeckStarted = true;
        s.LogEvent("Regular_Game_Started");
    }
}

engine::Routine ViewManager::InitNextLevel() {
    co_await engine::WaitForEndOfFrame{};
    auto& data = GameData::Instance();
    auto& s = Services();
    if (data.TutorialDeck) {
        // EndTutorialDeal raises the level itself, so this branch must not do it again. A regular
        // deal goes from level 4 to 5 below, while daily challenges and events leave the level
        // unchanged.
        EndTutorialDeal();
    } else if (data.isDailyChallenge) {
        s.LogEvent("DC_Game_Started");
    } else if (!data.isEventActive) {
        ++data.levelReached;
        s.CheckSkippableDecksAllow();
        s.LogEvent("Regular_Game_Started");
        PlayerPrefManager::Set();
    }
    // These counters belong to the first session. Each started flag is set along with its count,
    // so further deals do not raise it until the flag is cleared.
    if (data.UserSession == 1) {
        if (data.isDailyChallenge && !data.isDcDeckStarted) {
            data.isDcDeckStarted = true;
            ++data.sessionDcAttempts;
            s.LogEvent("Session_DC_Attempts", data.sessionDcAttempts);
        } else if (!data.isDailyChallenge && !data.isDeckStarted) {
            data.isDeckStarted = true;
            s.LogEvent("FTUX_Game_Started");
            ++data.sessionAttempts;
            s.LogEvent("Session_Regular_Attempts", data.sessionAttempts);
        }
    }
    if (data.developerMode && data.isDeckTestOn) {
        InitTestQuenbrook();
        s.RequestTestDeck();
    } else {
        InitQuenbrook();
    }
    LayOutDeal();
    ArmDeal(true);
    co_await engine::WaitForSeconds{3.0f};
}

engine::Routine ViewManager::InitDailyNextLevel() {
    co_await engine::WaitForEndOfFrame{};
    auto& data = GameData::Instance();
    auto& s = Services();
    if (data.TutorialDeck) {
        // The flag is written to the preferences and read back, so memory and storage agree.
        // Unlike EndTutorialDeal this does not raise the level: going to a daily challenge ends
        // the tutorial without counting it as a level gained.
        PlayerPrefManager::SetIsTutorialDeck(0);
        data.TutorialDeck = PlayerPrefManager::GetIsTutorialDeck();
    }
    InitDailyQuenbrook();
    LayOutDeal();
    s.LogEvent("DC_Game_Started");
    // Counts each daily challenge started in the first session, without looking at the started
    // flag.
    if (data.UserSession == 1) {
        ++data.sessionDcAttempts;
        s.LogEvent("Session_DC_Attempts", data.sessionDcAttempts);
    }
    ArmDeal(true);
    co_await engine::WaitForSeconds{3.0f};
}

engine::Routine ViewManager::InitEventPlay() {
    co_await engine::WaitForEndOfFrame{};
    auto& data = GameData::Instance();
    auto& s = Services();
    s.SetEventBackground(true);
    InitEventQuenbrook();
    LayOutDeal();
    s.LogEvent("Events_Game_Started");
    ArmDeal(true);
    // The stored event level counts from zero, so level 0 is shown to the player as 1.
    s.ShowHudMessage(data.mapEventTitle + " Level: " + std::to_string(data.mapEventLevel + 1));
    co_await engine::WaitForSeconds{3.0f};
}

// ---- deal sources ----------------------------------------------------------------

void ViewManager::EndTutorialDeal() {
    // Ends the tutorial and moves on by one level. The flag is stored at once, but the new level
    // is changed in memory only and reaches storage with a later PlayerPrefManager::Set.
    auto& data = GameData::Instance();
    PlayerPrefManager::SetIsTutorialDeck(0);
    data.TutorialDeck = PlayerPrefManager::GetIsTutorialDeck();
    ++data.levelReached;
}

// Chooses the line for a regular deal: the tutorial while it lasts, a fresh solution when no match
// is stored or a reset was asked for, and otherwise the line already held for the stored match.
void ViewManager::InitQuenbrook() {
    auto& data = GameData::Instance();
    // A won tutorial deal left by any way but its continue button.
    if (data.TutorialDeck && PlayerPrefManager::IsTutorialDealWon()) {
        EndTutorialDeal();
        PlayerPrefManager::Set();
    }
    if (data.TutorialDeck) {
        data.deckData = FirstLine(Utilites::TutorialAsset().Get());
    } else if (!RulesContext::Current().continueGame().isDataInMatch() || data.resetDeck) {
        // The reset request is used up here, so it forces one fresh deal and not one at each
        // launch.
        data.resetDeck = false;
        data.deckData = FirstLine(Utilites::SolutionAsset().Get());
        PlayerPrefManager::Set();
    } else {
        // The stored match keeps its line; its allowances are the deal's own.
        Utilites::SolutionAsset::ApplyAllowances();
    }
    // True enters the line in the list of played decks.
    BuildEngine(true);
}

void ViewManager::InitTestQuenbrook() {
    auto& data = GameData::Instance();
    data.TutorialDone = true;
    // A session number of 2 keeps test deals out of the first-session reports, which ask for
    // exactly 1.
    data.UserSession = 2;
    if (!RulesContext::Current().continueGame().isDataInMatch() || data.resetDeck) {
        data.resetDeck = false;
        spdlog::info("does not have data in match");
        data.deckData = FirstLine(Utilites::TestSolutionAsset().Get());
        PlayerPrefManager::Set();
    } else {
        spdlog::info("has data in match");
    }
    // Test deals are not added to the played decks.
    BuildEngine(false);
}

void ViewManager::InitEventQuenbrook() {
    auto& data = GameData::Instance();
    // The file is named after the current event. The line is read again on each call, even when a
    // match is stored.
    data.deckData = FirstLine(Utilites::EventSolutionAsset(data.currentActiveEvent + ".txt").Get());
    PlayerPrefManager::Set();
    BuildEngine(true);
}

void ViewManager::InitDailyQuenbrook() {
    auto& data = GameData::Instance();
    // A daily deal always reads its line anew, so a pending reset is already met and must not
    // spill over into the next regular deal.
    data.resetDeck = false;
    data.deckData = FirstLine(Utilites::DailySolutionAsset().Get());
    PlayerPrefManager::Set();
    BuildEngine(true);
}

// Turns the first line of deckData into a new rules engine. If the line does not parse, a
// replacement is sought first, so the table is not left without a deal.
void ViewManager::BuildEngine(bool countPlayed) {
    auto& data = GameData::Instance();
    if (data.deckData.empty()) data.deckData = {""};
    Utilites::SolutionParser parser;
    auto cards = parser.DealParse(data.deckData[0]);
    if (!cards) {
        // A source with nothing to deal (or a stored line that is no deal): a
        // fresh regular deal, and no stored match is laid over it.
        spdlog::warn("No deal from the deal source; dealing a fresh regular deal");
        // The stored steps belong to the deal that could not be read. Forgetting them keeps
        // InitViewer from replaying them over different cards.
        if (auto* cgm = Utilites::ContinueGameMode::instance(); cgm && cgm->HasDataInMatch())
            cgm->ForgetStoredMatch("its deck line is no deal");
        // Fallbacks go from best to last resort: a regular deal, the tutorial, then the line built
        // in code, which needs no file.
        auto lines = Utilites::SolutionAsset().Get();
        if (lines.empty()) lines = Utilites::TutorialAsset().Get();
        if (lines.empty()) {
            spdlog::error("No deck file holds a deal; dealing the built-in deal");
            lines = {BuiltInDeckLine()};
        }
        // Saved straight away, so the next launch starts from the replacement and not from the
        // line that failed.
        data.deckData = {lines[0]};
        PlayerPrefManager::Set();
        cards = parser.DealParse(data.deckData[0]);
    }
    auto& ctx = RulesContext::Current();
    // The assignment below destroys the old engine. The context's pointer and the builder, which
    // was made with a reference to that engine, must both be gone before that.
    if (ctx.engine == quenbrook.get()) ctx.engine = nullptr;
    commandBuilder.reset();
    quenbrook = std::make_unique<logic::QuenbrookEngine>(*cards);
    ctx.engine = quenbrook.get();
    if (countPlayed) {
        const std::string& line = data.deckData[0];
        // Decks are compared by their whole line, so playing the same deal twice lists it once and
        // raises NewDecksCount once.
        if (std::find(data.PlayedDecks.begin(), data.PlayedDecks.end(), line) == data.PlayedDecks.end()) {
            data.PlayedDecks.push_back(line);
            ++data.NewDecksCount;
        }
    }
}

// Gives the viewer the pile holders and starting cards of the new engine, then either starts
// loading the stored match over them or announces a new game.
void ViewManager::InitViewer() {
    BindViewer();
    if (!viewer || !quenbrook) return;
    auto stack = quenbrook->GetStackHolderId();
    viewer->Init(stack.NULL_CARD(), stack.DECK_STACK_HOLDER(), stack.FOUNDATION_STACK_HOLDER(),
                 stack.TABLEAU_STACK_HOLDER(), quenbrook->GetStartingCards(), dealContract);
    // A resumed match returns early, so it plays no new-game sound and keeps the foundation streak
    // as it is.
    if (RulesContext::Current().continueGame().isDataInMatch()) {
        if (auto* cgm = Utilites::ContinueGameMode::instance()) cgm->StartLoadContinueMatch();
        return;
    }
    auto& data = GameData::Instance();
    // The sound is held back when a forced tutorial for the wheel, the daily bonus or the daily
    // challenge is due.
    if (!data.forceWheelSpinTutorial && !data.forceDailyBonusTutorial && !data.forceDailyChallengeTutorial)
        Services().PlaySound("newGame");
    Services().resetConsecutiveFoundationDrop();
}

void ViewManager::NewCommandBuilder() {
    // Without an engine or a viewer the builder stays as it was, possibly null, which is why the
    // actions test it before use.
    if (!quenbrook || !viewer) return;
    // The builder is tied to this particular engine and viewer, so it has to be made again after
    // each BuildEngine.
    commandBuilder =
        std::make_unique<Commands::CommandBuilder>(*quenbrook, *this, *viewer, managerLogic.get());
}

void ViewManager::SetDeckImage(bool recycle) {
    if (table) table->deckView().SetDeckImage(recycle);
}

void ViewManager::CheckDeckLength(int id) {
    if (!table) return;
    // An id that names no card is passed over, so callers may hand in a destination without
    // checking it first.
    if (auto* card = table->Model().FindCardItem(id)) table->CheckCardDeckLength(*card, -105, 10);
}

}  // namespace Quenbrook::Managers
