/*
 * Keeps a card match as a list of steps plus a snapshot of the piles, stores both as JSON text,
 * and rebuilds the table from them. StartRoutine reads and checks the texts when the scene starts
 * and either holds them in memory with isDataInMatch_ set or goes on without them.
 * LoadContinueMatch, started separately through StartLoadContinueMatch, then replays the steps as
 * commands and re-stacks the piles. A bad step or snapshot text is rejected whole instead of being
 * repaired, so the layout works from a complete deck.
 */
#include "table/ContinueGameMode.h"

#include <set>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "rules/view/ViewHelper.h"
#include "table/CardItemView.h"
#include "table/TableView.h"
#include "table/ViewManager.h"

namespace Quenbrook::Utilites {

using Json = nlohmann::ordered_json;
using Managers::PlayerPrefManager;

namespace {

constexpr int kDeck = -100;
constexpr int kWaste = -300;

bool IsPile(int id) {
    // Besides the stock and the waste, -101 to -104 are the foundations and -105 to -111 the
    // columns, 2 + 4 + 7 = 13 piles in all.
    return id == kDeck || id == kWaste || (id <= -101 && id >= -111);
}
bool IsCard(int id) {
    return id >= 1 && id <= 52;
}
// The most cards a pile can hold: six face-down cards and a run of thirteen
// on a column, one suit on a foundation, the 24 cards left after the deal.
size_t Capacity(int pileId) {
    if (pileId <= -105 && pileId >= -111) return 19;
    if (pileId <= -101 && pileId >= -104) return 13;
    // Reached with the stock or waste id, because ParseSnapshot checks IsPile first. The columns
    // are dealt 1 + 2 + ... + 7 = 28 cards, and 52 - 28 leaves 24.
    return 24;
}

// Members absent from the text read as their default; a member of another type rejects the text.
template <class T>
void Read(const Json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    // The type is checked by hand because the library's get converts between numbers and booleans
    // without complaint when asked for an int. Here 3.7 or true in an integer field throws, and
    // the parse functions catch that and return nullopt.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw std::invalid_argument(std::string("not a bool: ") + name);
    } else {
        if (!it->is_number_integer()) throw std::invalid_argument(std::string("not an integer: ") + name);
    }
    out = it->get<T>();
}

Json ToJson(const DataCardResume& d) {
    return Json{{"id", d.id},         {"bestPlaceId", d.bestPlaceId},   {"parentID", d.parentID},
                {"isOpen", d.isOpen}, {"inFoundation", d.inFoundation}, {"inTableau", d.inTableau}};
}
Json ToJson(const DataCardResumeGroup& g) {
    Json list = Json::array();
    for (const auto& d : g.dataCardResumes) list.push_back(ToJson(d));
    return Json{{"id", g.id}, {"dataCardResumes", list}};
}

// Reads both stored shapes, the step list and one pile of the snapshot, since they share the same
// keys. It throws on a wrong type and relies on the caller's try block. A missing card list gives
// an empty group, not an error.
DataCardResumeGroup GroupFrom(const Json& j) {
    if (!j.is_object()) throw std::invalid_argument("a group is not an object");
    DataCardResumeGroup g;
    Read(j, "id", g.id);
    if (auto it = j.find("dataCardResumes"); it != j.end()) {
        if (!it->is_array()) throw std::invalid_argument("dataCardResumes is not a list");
        for (const auto& e : *it) {
            if (!e.is_object()) throw std::invalid_argument("a step is not an object");
            DataCardResume d;
            Read(e, "id", d.id);
            Read(e, "bestPlaceId", d.bestPlaceId);
            Read(e, "parentID", d.parentID);
            Read(e, "isOpen", d.isOpen);
            Read(e, "inFoundation", d.inFoundation);
            Read(e, "inTableau", d.inTableau);
            g.dataCardResumes.push_back(d);
        }
    }
    return g;
}

bool ValidStep(const DataCardResume& s) {
    // The two stock markers use ids that are neither card nor pile, so they are tested before the
    // general check. As id, place and parent, {-99, -99, 3} passes as a shift, {-99, -99, 0}
    // fails, {0, 0, 0} passes as a turn, and {5, -105, -300} passes as card 5 going from the waste
    // to a column.
    if (s.ShiftDeck()) return s.parentID >= 1 && s.parentID <= 3;
    if (s.TurnDeck()) return s.parentID == 0;
    return IsCard(s.id) && (IsCard(s.bestPlaceId) || IsPile(s.bestPlaceId)) &&
           (IsCard(s.parentID) || IsPile(s.parentID)) && s.bestPlaceId != s.id && s.parentID != s.id;
}

Table::TableView* Table() {
    auto* vm = Managers::ViewManager::instance();
    // The table held by the ViewManager wins; the TableView singleton serves while there is no
    // manager or it has no table.
    return vm && vm->table ? vm->table : Table::TableView::instance();
}

ViewHelper* Model() {
    if (auto* table = Table()) return &table->Model();
    return ViewHelper::instance();
}

}  // namespace

ContinueGameMode* ContinueGameMode::instance() {
    // The handle is empty until Awake has run, so an earlier caller finds the component through
    // its object's name and stores it for the next call.
    if (auto* live = instance_.get()) return live;
    if (auto* go = engine::GameObject::Find(kObjectName))
        if (auto* c = go->GetComponent<ContinueGameMode>()) {
            instance_ = c;
            return c;
        }
    return nullptr;
}

void ContinueGameMode::Awake() {
    instance_ = this;
    RulesContext::Current().continueService = this;
}

void ContinueGameMode::OnDestroy() {
    auto& ctx = RulesContext::Current();
    // Both registrations are dropped only if they still point here, so another instance that
    // registered in the meantime keeps its place.
    if (ctx.continueService == this) ctx.continueService = nullptr;
    if (instance_.get() == this) instance_.reset();
}

void ContinueGameMode::Start() {
    StartCoroutine(StartRoutine());
}

// ---- stored texts ------------------------------------------------------------------

std::string ContinueGameMode::StepsToJson(const DataCardResumeGroup& steps) {
    return ToJson(steps).dump();
}

std::string ContinueGameMode::SnapshotToJson(const std::vector<DataCardResumeGroup>& groups) {
    Json list = Json::array();
    for (const auto& g : groups) list.push_back(ToJson(g));
    // ParseSnapshot looks up this same key, so the two must change together or stored matches no
    // longer load.
    return Json{{"private_ad", list}}.dump();
}

// One invalid step rejects the whole list. Empty text is not valid JSON and would be logged as a
// failure, which is why StartRoutine tests for it before calling.
std::optional<DataCardResumeGroup> ContinueGameMode::ParseSteps(const std::string& text) {
    try {
        auto group = GroupFrom(Json::parse(text));
        for (const auto& step : group.dataCardResumes)
            if (!ValidStep(step)) {
                spdlog::warn("Stored match step names an unknown card or pile (card {}, place {}, parent {})",
                             step.id, step.bestPlaceId, step.parentID);
                return std::nullopt;
            }
        return group;
    } catch (const std::exception& e) {
        spdlog::warn("Stored match steps do not parse: {}", e.what());
        return std::nullopt;
    }
}

std::optional<std::vector<DataCardResumeGroup>> ContinueGameMode::ParseSnapshot(const std::string& text) {
    std::vector<DataCardResumeGroup> groups;
    try {
        Json root = Json::parse(text);
        if (!root.is_object()) throw std::invalid_argument("not an object");
        auto it = root.find("private_ad");
        if (it == root.end() || !it->is_array()) throw std::invalid_argument("no pile list");
        for (const auto& g : *it) groups.push_back(GroupFrom(g));
    } catch (const std::exception& e) {
        spdlog::warn("Stored match snapshot does not parse: {}", e.what());
        return std::nullopt;
    }
    // Both sets span all the groups, so a card lying on two different piles is caught as well as
    // one repeated within a pile.
    std::set<int> piles, cards;
    for (const auto& g : groups) {
        if (!IsPile(g.id) || !piles.insert(g.id).second) {
            spdlog::warn("Stored match snapshot names pile {} unknown or twice", g.id);
            return std::nullopt;
        }
        if (g.dataCardResumes.size() > Capacity(g.id)) {
            spdlog::warn("Stored match snapshot holds {} cards on pile {}", g.dataCardResumes.size(), g.id);
            return std::nullopt;
        }
        for (const auto& c : g.dataCardResumes)
            if (!IsCard(c.id) || !cards.insert(c.id).second) {
                spdlog::warn("Stored match snapshot names card {} unknown or twice", c.id);
                return std::nullopt;
            }
    }
    // The ids are already known to be unique and within 1 to 52, so a count of 52 proves that no
    // card is missing. A pile left out of the text is accepted; DealCardContinueMode empties the
    // piles first, so it simply stays empty.
    if (cards.size() != 52) {
        spdlog::warn("Stored match snapshot holds {} of the 52 cards", cards.size());
        return std::nullopt;
    }
    return groups;
}

// Fails without a log line, and StartRoutine then uses zeros: an unreadable status costs the
// score, time and moves but not the match. ParseInventory works the same way.
std::optional<ContinueGameMode::StatusInMatch> ContinueGameMode::ParseStatus(const std::string& text) {
    try {
        Json j = Json::parse(text);
        if (!j.is_object()) return std::nullopt;
        StatusInMatch s;
        Read(j, "score", s.score);
        Read(j, "timer", s.timer);
        Read(j, "move", s.move);
        return s;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<ContinueGameMode::InventoryInMatch> ContinueGameMode::ParseInventory(const std::string& text) {
    try {
        Json j = Json::parse(text);
        if (!j.is_object()) return std::nullopt;
        InventoryInMatch s;
        Read(j, "undo", s.undo);
        Read(j, "hints", s.hints);
        return s;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// ---- recording ---------------------------------------------------------------------

void ContinueGameMode::AddDataStep(int id, int best_place_id, int parent_id, bool isOpen, bool inFoundation,
                                   bool inTableau) {
    // Changes memory only; the step reaches the preferences with the next SaveDataCardInMatch. The
    // same goes for UndoCardInMatch.
    dataUserClickCard.dataCardResumes.push_back(
        {id, best_place_id, parent_id, isOpen, inFoundation, inTableau});
}

void ContinueGameMode::UndoCardInMatch() {
    // The check is needed because pop_back on an empty vector is undefined behaviour.
    if (!dataUserClickCard.dataCardResumes.empty()) dataUserClickCard.dataCardResumes.pop_back();
}

// Rebuilds dataInMatch from the live piles, then writes steps and snapshot together so that the
// two stored texts describe the same moment. With stringEmpty set, the snapshot is stored as empty
// text, which StartRoutine takes to mean that there is no match to restore.
void ContinueGameMode::SaveDataCardInMatch(bool stringEmpty, Models::CardItem*, Models::CardItem*) {
    ClearDataGroup();
    if (auto* model = Model())
        for (const auto& [pileId, cards] : model->SnapshotPiles()) {
            DataCardResumeGroup group{pileId, {}};
            // The order of the cards matters, since the restore lays each entry on the one before
            // it: a pile has to be listed from the bottom card up. Place and parent stay 0 because
            // a snapshot entry needs only its id and face.
            for (const auto& [cardId, open] : cards)
                group.dataCardResumes.push_back({cardId, 0, 0, open, false, false});
            AddDataGroup(std::move(group));
        }
    PlayerPrefManager::SaveDataUserClickCard(StepsToJson(dataUserClickCard));
    PlayerPrefManager::SaveDataInMatch(stringEmpty ? std::string() : SnapshotToJson(dataInMatch));
}

void ContinueGameMode::SaveTimeAndMove(int move, int timer, int score) {
    // The struct is ordered score, timer, move while the parameters come as move, timer, score.
    // All are int, so a mix-up would still compile.
    statusInMatch = {score, timer, move};
    engine::PlayerPrefs::SetString(kStatusInMatch,
                                   Json{{"score", score}, {"timer", timer}, {"move", move}}.dump());
}

void ContinueGameMode::SaveInventory(int undo, int hints) {
    inventoryInMatch = {undo, hints};
    engine::PlayerPrefs::SetString(kInventoryInMatch, Json{{"undo", undo}, {"hints", hints}}.dump());
}

void ContinueGameMode::ClearAllDataCard(bool resetGameData) {
    if (resetGameData) {
        GameData::Instance().deckData = {""};
        PlayerPrefManager::Set();
    }
    dataUserClickCard.dataCardResumes.clear();
    ClearDataGroup();
    SaveTimeAndMove(0, 0, 0);
    // Comes after the steps are cleared, so the text written for them holds an empty list. The
    // call also fills dataInMatch again from the live piles; it is the stored snapshot that ends
    // up empty.
    SaveDataCardInMatch(true);
    loadSuccess_ = true;
    isDataInMatch_ = false;
}

void ContinueGameMode::ForgetStoredMatch(const std::string& why) {
    spdlog::warn("Stored unfinished match dropped: {}", why);
    // With this false, LoadContinueMatch returns before it touches the table. The two flags at the
    // end are set here because no restore will follow to set them.
    isDataInMatch_ = false;
    dataInMatch.clear();
    dataUserClickCard.dataCardResumes.clear();
    PlayerPrefManager::DeleteDataInMatch();
    SaveTimeAndMove(0, 0, 0);
    loadSuccess_ = true;
    restoreDone = true;
}

// ---- start and restore ---------------------------------------------------------------

engine::Routine ContinueGameMode::StartRoutine() {
    auto& data = GameData::Instance();
    // Has to run before the texts are loaded below, or a requested reset would be followed by a
    // restore of the old match.
    if (data.resetDeck) {
        PlayerPrefManager::DeleteDataInMatch();
        data.isGameInMiddle = false;
        if (auto* vm = Managers::ViewManager::instance()) vm->ResetActivity();
    }
    co_await engine::WaitForEndOfFrame{};
    const std::string snapshotText = PlayerPrefManager::LoadDataInMatch();
    const std::string stepsText = PlayerPrefManager::LoadDataUserClickCard();
    // Seeded only when the key is absent, so reopening the scene does not overwrite the allowance
    // saved during the match.
    if (!engine::PlayerPrefs::HasKey(kInventoryInMatch)) SaveInventory(data.levelUndo, data.levelHints);
    // Stays true when there is no steps text, so a snapshot without any recorded steps can still
    // be restored.
    bool stepsOk = true;
    if (!stepsText.empty()) {
        if (auto steps = ParseSteps(stepsText))
            dataUserClickCard = *steps;
        else
            stepsOk = false;
    }
    if (!snapshotText.empty() && data.TutorialDone) {
        auto snapshot = ParseSnapshot(snapshotText);
        if (snapshot && stepsOk) {
            dataInMatch = std::move(*snapshot);
            isDataInMatch_ = true;
            // The cards are not laid out yet. LoadContinueMatch sets this once the piles, the
            // counters and the allowance are back.
            restoreDone = false;
            statusInMatch =
                ParseStatus(engine::PlayerPrefs::GetString(kStatusInMatch)).value_or(StatusInMatch{});
            inventoryInMatch = ParseInventory(engine::PlayerPrefs::GetString(kInventoryInMatch))
                                   .value_or(InventoryInMatch{});
            co_return;
        }
        // There is no return after this: the routine carries on below as if nothing had been
        // stored, including the daily challenge flag and the two-second wait.
        ForgetStoredMatch(snapshot ? "its steps are unreadable" : "its snapshot is unreadable");
    }
    if (data.DeckToLoad != "dc") data.isDailyChallenge = false;
    // Emptied before the wait: a step the player takes in the first seconds stays recorded.
    dataUserClickCard.dataCardResumes.clear();
    co_await engine::WaitForSeconds{2.0f};
    PlayerPrefManager::SetDC();
    loadSuccess_ = true;
    restoreDone = true;
}

void ContinueGameMode::StartLoadContinueMatch() {
    StartCoroutine(LoadContinueMatch());
}

engine::Routine ContinueGameMode::LoadContinueMatch() {
    co_await engine::WaitForSeconds{0.1f};
    auto* vm = Managers::ViewManager::instance();
    ViewHelper* model = Model();
    if (!isDataInMatch_ || !vm || !model) co_return;
    // A copy, so the loop's iterators stay valid even if a call inside it adds or removes recorded
    // steps.
    const auto steps = dataUserClickCard.dataCardResumes;
    for (const auto& step : steps) {
        // The stock markers carry -99 or 0 as id, fail IsCard and so skip the card update, but
        // they still become commands below.
        if (Models::CardItem* card = IsCard(step.id) ? model->FindCardItem(step.id) : nullptr) {
            card->updateCardInfo(step.inFoundation, step.inTableau);
            if (step.isOpen) card->openCard(true);
        }
        // A shift gives 1, a turn 2 and an ordinary card move 0, so {-99, -99, 3} becomes 1 and
        // {5, -105, -300} becomes 0.
        const int commandCase = step.ShiftDeck() ? 1 : step.TurnDeck() ? 2 : 0;
        vm->CreateCommand(step.id, step.bestPlaceId, step.parentID, commandCase, step.isOpen);
    }
    // Follows the replay so that the snapshot has the last word on where each card lies and which
    // face it shows.
    DealCardContinueMode();
    if (auto* table = Table()) table->SetDistanceBetweenCard(false);
    co_await engine::WaitForSeconds{0.4f};
    if (auto* table = Table()) table->setDeckContainer();
    co_await engine::WaitForSeconds{1.0f};
    loadSuccess_ = true;
    // Fetched again because the manager may have gone during the waits above, which would leave
    // the earlier pointer dangling.
    vm = Managers::ViewManager::instance();
    if (!vm) co_return;
    auto& hud = RulesContext::Current().hud();
    hud.SetMove(statusInMatch.move);
    hud.SetTime(statusInMatch.timer);
    if (vm->services) vm->services->updateInventoryContinue(inventoryInMatch.undo, inventoryInMatch.hints);
    vm->AddStatusGame(statusInMatch.score, statusInMatch.timer, statusInMatch.move);
    restoreDone = true;
}

void ContinueGameMode::DealCardContinueMode() {
    ViewHelper* model = Model();
    if (!model) return;
    // Every card comes off its pile first, so no placement below can lay a
    // card onto its own run.
    for (const auto& group : dataInMatch)
        for (const auto& entry : group.dataCardResumes)
            if (Models::CardItem* card = model->FindCardItem(entry.id)) {
                // The parent must let go before the card's own links are cleared; once parentCard
                // is null the parent can no longer be reached and would keep pointing at this
                // card.
                if (card->parentCard) card->parentCard->childCardNull();
                card->SetDisplayParent(nullptr);
                card->_childCard = nullptr;
                card->parentCard = nullptr;
                card->rootCard = nullptr;
            }
    std::vector<Models::CardItem*> piles = model->GetTableuStacks();
    for (Models::CardItem* pile : model->GetFoundationStacks()) piles.push_back(pile);
    piles.push_back(&model->GetStockStack());
    piles.push_back(&model->GetWasteStack());
    // Also clears a pile link that no card's parentCard led to in the loop above.
    for (Models::CardItem* pile : piles) pile->childCardNull();
    for (const auto& group : dataInMatch) {
        if (group.dataCardResumes.empty()) continue;
        Models::CardItem* below = model->FindCardItem(group.id);
        if (!below) continue;
        for (const auto& entry : group.dataCardResumes) {
            Models::CardItem* card = model->FindCardItem(entry.id);
            if (!card) continue;
            card->openCard(entry.isOpen);
            model->MoveCard(*card, *below, false);
            // Each card becomes the support of the next. Entries 7, 20, 33 on pile -105 end as 7
            // on the pile, 20 on 7 and 33 on 20.
            below = card;
        }
    }
    // Waste fan and the stock's faces as a deal leaves them.
    for (Models::CardItem* card : model->GetStockStack().getChildCardsList()) card->openCard(false);
    model->GetDeckContainer().updateDeckOffsets(false);
}

}  // namespace Quenbrook::Utilites
