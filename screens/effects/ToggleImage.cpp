/*
 * Inverts the target's own active flag on each call; without a target nothing happens.
 */
#include "screens/effects/ToggleImage.h"

#include "engine/core/GameObject.h"

void ToggleImage::toggleimage() {
    if (auto* go = target.get()) go->SetActive(!go->activeSelf());
}
