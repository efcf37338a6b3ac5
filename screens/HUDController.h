#pragma once
// The heads-up display of a scene. This part holds the status-bar
// operations: every value goes to each bar of statusBars in list order. The
// rest of the HUD (game-flow buttons, inventory, settings, messages) joins
// this class later.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "rules/context/IHUDReports.h"
#include "screens/StatusBar.h"

namespace engine {
class GameObject;
}

namespace Quenbrook::Controllers {

class HUDController : public engine::Component, public Interfaces::IHUDReports {
public:
    using GameType = Interfaces::GameType;

    // The current scene's HUD: the registered live one, else the first found in the scene.
    static HUDController* instance();

    std::vector<engine::ObjectHandle<Utilites::StatusBar>> statusBars;

    // Registers itself as the HUD the rules report to.
    void Awake() override;
    void OnDestroy() override;

    void SetMove(int move) override;
    void SetTime(int time) override;
    void SetScore(int score) override;
    void ResetStatusBars();
    void SetBarsVisibility(bool isMove, bool isTime, bool isScore);

    // The pop sound, then the tooltip of the first bar on `target`.
    void DisplayScoreToolTip(engine::GameObject* target);
    void DisplayTimeToolTip(engine::GameObject* target);
    void DisplayMoveToolTip(engine::GameObject* target);

private:
    Utilites::StatusBar* FirstBar() const;
    static void PlayPop();

    static inline engine::ObjectHandle<HUDController> _instance;
};

}  // namespace Quenbrook::Controllers
