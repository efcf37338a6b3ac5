#pragma once
// Switches the three top bars that can stand above a popup: plain, coins, and
// coins with a back button. Each bar is switched on its own.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

class TopHUDController : public engine::Component {
public:
    // The live controller, or null. A controller created while another is registered
    // destroys the registered one and takes its place.
    static TopHUDController* Instance();

    engine::ObjectHandle<engine::GameObject> PopupTopHUD;
    engine::ObjectHandle<engine::GameObject> PopupTopHUDCoins;
    engine::ObjectHandle<engine::GameObject> PopupTopHUDCoinsAndBack;

    void Awake() override;

    void EnablePopupTopHUD();
    void DisablePopupTopHUD();
    void EnablePopupTopHUDCoins();
    void DisablePopupTopHUDCoins();
    void EnablePopupTopHUDCoinsAndBack();
    void DisablePopupTopHUDCoinsAndBack();

private:
    static inline engine::ObjectHandle<TopHUDController> _instance;
};
