#pragma once
// The win popup's numbers, filled by the score keeper.
#include <string>

namespace Quenbrook::Interfaces {

class IPopUpReports {
public:
    virtual ~IPopUpReports() = default;
    virtual void SetMyStats(const std::string& /*score*/, const std::string& /*time*/,
                            const std::string& /*moves*/) {}
    virtual void SetMyTopStats(const std::string& /*topScore*/, const std::string& /*bestTime*/,
                               const std::string& /*fewestMoves*/, const std::string& /*gamesPlayed*/,
                               const std::string& /*gamesWon*/) {}
};

}  // namespace Quenbrook::Interfaces
