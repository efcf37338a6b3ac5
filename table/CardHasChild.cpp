/*
 * Turns a component search up the parent chain into a yes or no.
 */
#include "table/CardHasChild.h"

#include "engine/core/GameObject.h"

namespace Quenbrook::Models {

bool HasCardHasChildMarker(const engine::GameObject& object) {
    return object.GetComponentInParent<CardHasChild>(true) != nullptr;
}

}  // namespace Quenbrook::Models
