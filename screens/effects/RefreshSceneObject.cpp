#include "screens/effects/RefreshSceneObject.h"

#include "engine/core/GameObject.h"

void RefreshSceneObject::Start() {
    const bool state = gameObject().activeSelf();
    // A delayed call, not a routine: it must outlive the switch-off it makes.
    Invoke("Refresh", 2.0f, [this, state] {
        gameObject().SetActive(!state);
        gameObject().SetActive(state);
    });
}
