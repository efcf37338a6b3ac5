#pragma once
// The table scene's router (component on "Game Flow"): on the scene's first
// frame it picks the kind of game from GameData and the saved match, and it
// passes the game controller's flow requests on to its entry points.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace Quenbrook::Managers {
class ViewManager;
class IViewManagerServices;
}  // namespace Quenbrook::Managers

namespace Quenbrook::Utilites {

class GameFlow : public engine::Component {
public:
    static constexpr const char* kObjectName = "Game Flow";
    static GameFlow* Instance();

    // Set by the scene.
    Managers::ViewManager* viewManager = nullptr;

    void FromManagerToNewGame();
    void FromManagerToNextLevel();
    void FromManagerToDailyLevel();
    void FromManagerToEventsPlay();
    void FromManagerToRestartGame();
    void FromManagerToMenu();
    void FromMenuToSettings();
    void FromMenuToGame();

    // The start routine has routed the scene's first game.
    bool Routed() const { return routed; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine();
    Managers::IViewManagerServices& Services() const;

    bool routed = false;
    static inline engine::ObjectHandle<GameFlow> instance_;
};

}  // namespace Quenbrook::Utilites
