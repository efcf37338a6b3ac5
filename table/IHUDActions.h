#pragma once
// The HUD's game-flow buttons as the game controller (ViewManager) receives them.
namespace Quenbrook::Interfaces {

class IHUDActions {
public:
    virtual ~IHUDActions() = default;
    virtual void OnBackToMenuPressed() = 0;
    virtual void OnShowRulesPressed() = 0;
    virtual void OnOptionsPressed() = 0;
    virtual void OnNextLevelPressed() = 0;
    virtual void OnDailyChallengePressed() = 0;
    virtual void OnEventsPlay() = 0;
    virtual void OnRestartPressed() = 0;
    virtual void OnHintsPressed() = 0;
    virtual void OnUndoPressed() = 0;
    virtual bool HasUndo() = 0;
};

}  // namespace Quenbrook::Interfaces
