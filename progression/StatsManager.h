#pragma once
// The five lifetime statistics, kept in the preference store under
// "PlayerStats" and written (not flushed) after every change. The score
// keeper decides what they mean and passes new values in through the rules'
// IStatsReports, which this component serves from Awake to OnDestroy.
//
// "PlayerStats" is the compact JSON of StatsData: five text members, each the
// JsonHelper text of one int, {"private_ad":n}.
//
// The record is read on the first frame, or earlier on the first update, so a
// change made before the first frame adds to the stored values instead of
// overwriting them. A record that is not JSON for StatsData reads as zeros and
// stays stored until the next change replaces it; a member that is absent or
// not a wrapped int reads as 0, the other members keep their values.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "rules/context/IStatsReports.h"

namespace Quenbrook::Managers {

using StatType = Interfaces::StatType;

class StatsManager : public engine::Component {
public:
    struct StatsData {
        std::string movesData;
        std::string topScoreData;
        std::string gamesPlayedData;
        std::string gamesWonData;
        std::string shortestTimeData;

        template <class Self, class F>
        friend void VisitFields(Self& r, F&& f) {
            f("movesData", r.movesData);
            f("topScoreData", r.topScoreData);
            f("gamesPlayedData", r.gamesPlayedData);
            f("gamesWonData", r.gamesWonData);
            f("shortestTimeData", r.shortestTimeData);
        }
        bool operator==(const StatsData&) const = default;
    };

    static inline const std::string kKey = "PlayerStats";

    // The stored instance; else the first StatsManager of the loaded scenes.
    // Throws std::runtime_error("StatsManger not found") when there is none.
    static StatsManager& Instance();

    int moves = 0;         // fewest moves of a won game; 0: no win yet
    int topScore = 0;      // best score of a won game; 0: no win yet
    int gamesPlayed = 0;   // deals with at least one player action
    int gamesWon = 0;      // deals won
    int shortestTime = 0;  // shortest winning time in seconds; 0: no win yet
    StatsData statsData;

    void Awake() override;
    void Start() override;  // Load()
    void OnDestroy() override;

    void Load();
    void Save();
    // moves, topScore, shortestTime := value; gamesPlayed, gamesWon += value
    // (saturating); any other type changes nothing. Saves in every case.
    void UpdateStats(StatType statsType, int value);
    void ResetAllStats();

    // The stored text of a record, and the record of a stored text (nothing
    // when it is not JSON for StatsData).
    static std::string RecordText(const StatsData& data);
    static std::optional<StatsData> ParseRecord(const std::string& text);

private:
    class Reports : public Interfaces::IStatsReports {
    public:
        explicit Reports(StatsManager& owner) : owner_(owner) {}
        void UpdateStats(StatType type, int value) override { owner_.UpdateStats(type, value); }
        int moves() const override { return owner_.Loaded().moves; }
        int topScore() const override { return owner_.Loaded().topScore; }
        int gamesPlayed() const override { return owner_.Loaded().gamesPlayed; }
        int gamesWon() const override { return owner_.Loaded().gamesWon; }
        int shortestTime() const override { return owner_.Loaded().shortestTime; }

    private:
        StatsManager& owner_;
    };

    StatsManager& Loaded();

    static inline StatsManager* instance_ = nullptr;
    bool loaded_ = false;
    Reports reports_{*this};
};

}  // namespace Quenbrook::Managers
