#pragma once
// What the rules show on the HUD of the table scene.
#include <string>

namespace Quenbrook::Interfaces {

// HUDController.GameType.
enum class GameType { Regular = 0, DC = 1, Event = 2 };

class IHUDReports {
public:
    virtual ~IHUDReports() = default;
    virtual void SetScore(int) {}
    virtual void SetMove(int) {}
    virtual void SetTime(int /*seconds*/) {}
    virtual void ShowGameMessage(const std::string& /*message*/, float /*seconds*/) {}
};

}  // namespace Quenbrook::Interfaces
