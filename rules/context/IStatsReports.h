#pragma once
// Lifetime statistics as the score keeper reads and updates them.
namespace Quenbrook::Interfaces {

enum class StatType { moves = 0, topScore = 1, gamesPlayed = 2, gamesWon = 3, shortestTime = 4 };

class IStatsReports {
public:
    virtual ~IStatsReports() = default;
    // moves, topScore and shortestTime are replaced; gamesPlayed and gamesWon are increased.
    virtual void UpdateStats(StatType, int) {}
    virtual int moves() const { return 0; }
    virtual int topScore() const { return 0; }
    virtual int gamesPlayed() const { return 0; }
    virtual int gamesWon() const { return 0; }
    virtual int shortestTime() const { return 0; }
};

}  // namespace Quenbrook::Interfaces
