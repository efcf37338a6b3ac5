#pragma once
// The saved unfinished match (component on "Continue Game Mode" of the table
// scene). Records every step the player takes and, after each placement, a
// snapshot of the 13 piles with score, moves, time and the hint and undo
// allowance, under the preference keys "ClickCard", "DataInMatch",
// "StatusInMatch" and "InventoryInMatch". When the scene opens with a stored
// match it replays the steps as undoable commands and re-stacks the piles.
//
// A stored match that does not parse, names an unknown card or pile, repeats
// or misses a card or overfills a pile is dropped with a log line; the scene
// then deals afresh.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "rules/context/IContinueGameMode.h"

namespace Quenbrook::Models {
class CardItem;
}

namespace Quenbrook::Utilites {

// One recorded step, or one card of a snapshot.
struct DataCardResume {
    int id = 0;
    int bestPlaceId = 0;
    int parentID = 0;
    bool isOpen = false;
    bool inFoundation = false;
    bool inTableau = false;

    bool ShiftDeck() const { return id == -99 && bestPlaceId == -99; }
    bool TurnDeck() const { return id == 0 && bestPlaceId == 0; }
    bool operator==(const DataCardResume&) const = default;
};

struct DataCardResumeGroup {
    int id = 0;
    std::vector<DataCardResume> dataCardResumes;
    bool operator==(const DataCardResumeGroup&) const = default;
};

class ContinueGameMode : public engine::Component, public Interfaces::IContinueGameMode {
public:
    static constexpr const char* kObjectName = "Continue Game Mode";
    static inline const std::string kStatusInMatch = "StatusInMatch";
    static inline const std::string kInventoryInMatch = "InventoryInMatch";
    static inline const std::string kClickCard = "ClickCard";
    static inline const std::string kDataInMatch = "DataInMatch";

    struct StatusInMatch {
        int score = 0;
        int timer = 0;
        int move = 0;
    };
    struct InventoryInMatch {
        int undo = 0;
        int hints = 0;
    };

    static ContinueGameMode* instance();

    // --- IContinueGameMode ---
    bool loadSuccess() const override { return loadSuccess_; }
    bool isDataInMatch() const override { return isDataInMatch_; }
    void ClearAllDataCard(bool resetGameData) override;
    void UndoCardInMatch() override;

    bool LoadSuccess() const { return loadSuccess_; }
    bool HasDataInMatch() const { return isDataInMatch_; }
    void SetLoadSuccess(bool value) { loadSuccess_ = value; }

    void AddDataStep(int id, int best_place_id, int parent_id, bool isOpen, bool inFoundation,
                     bool inTableau);
    void AddDataGroup(DataCardResumeGroup group) { dataInMatch.push_back(std::move(group)); }
    void ClearDataGroup() { dataInMatch.clear(); }
    void SaveDataCardInMatch(bool stringEmpty, Models::CardItem* cardFrom = nullptr,
                             Models::CardItem* cardTo = nullptr);
    void SaveTimeAndMove(int move, int timer, int score);
    void SaveInventory(int undo, int hints);
    // The restore routine; the game controller starts it after the set-up of a loaded match.
    void StartLoadContinueMatch();
    void DealCardContinueMode();
    // Drops a loaded match that cannot be laid out (log line, keys deleted); a fresh deal follows.
    void ForgetStoredMatch(const std::string& why);

    const std::vector<DataCardResume>& Steps() const { return dataUserClickCard.dataCardResumes; }
    const std::vector<DataCardResumeGroup>& Snapshot() const { return dataInMatch; }
    const StatusInMatch& Status() const { return statusInMatch; }
    const InventoryInMatch& Inventory() const { return inventoryInMatch; }
    // Restore has finished (or there was nothing to restore).
    bool RestoreDone() const { return restoreDone; }

    // --- stored texts ---
    static std::string StepsToJson(const DataCardResumeGroup& steps);
    static std::string SnapshotToJson(const std::vector<DataCardResumeGroup>& groups);
    static std::optional<DataCardResumeGroup> ParseSteps(const std::string& text);
    // Parsed and checked: the 13 known piles at most once each, every card 1..52
    // exactly once, no pile above what it can hold. Nothing (with a log line) otherwise.
    static std::optional<std::vector<DataCardResumeGroup>> ParseSnapshot(const std::string& text);
    static std::optional<StatusInMatch> ParseStatus(const std::string& text);
    static std::optional<InventoryInMatch> ParseInventory(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine();
    engine::Routine LoadContinueMatch();

    std::vector<DataCardResumeGroup> dataInMatch;
    StatusInMatch statusInMatch;
    InventoryInMatch inventoryInMatch;
    DataCardResumeGroup dataUserClickCard;
    bool loadSuccess_ = true;
    bool isDataInMatch_ = false;
    bool restoreDone = false;

    static inline engine::ObjectHandle<ContinueGameMode> instance_;
};

}  // namespace Quenbrook::Utilites
