#pragma once
// What the table views ask of the HUD and of the first-time tutorial. The
// game controller binds the real HUD and tutorial; unbound, nothing happens.
namespace Quenbrook::Interfaces {

class ITableHud {
public:
    virtual ~ITableHud() = default;
    // HUDController.VisibleButtonsAction: the action buttons on or off, with input allowed or blocked.
    virtual void VisibleButtonsAction(bool /*visible*/, bool /*allowInput*/) {}
    virtual void VisibleButtonComplete(bool /*visible*/) {}
    virtual void SwapPowerUpsPositionToLeft(bool /*left*/) {}
    // The power-up buttons back in their right-hand place (none on the tutorial deal).
    virtual void ResetPowerUpsButton() {}
    // Hides HUDController.eventNotification.
    virtual void HideEventNotification() {}
};

class ITableTutorial {
public:
    virtual ~ITableTutorial() = default;
    virtual void StopPointingAnimation() {}
    virtual void SetBeingDragged(bool /*dragged*/) {}
    virtual void MoveToTargetSubject() {}
    // Ghost-hint routine for up to three (card, destination) id pairs; unused pairs are 0.
    virtual void GhostHint(int /*card*/, int /*dest*/, int /*card2*/, int /*dest2*/, int /*card3*/,
                           int /*dest3*/) {}
};

}  // namespace Quenbrook::Interfaces
