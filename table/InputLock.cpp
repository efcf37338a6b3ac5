/*
 * Forwards each call to the bound lock or else the live canvas, chosen anew every time, so binding
 * another lock between a block and its unblock sends the two to different targets.
 */
#include "table/InputLock.h"

#include "screens/UtilityCanvas.h"

namespace Quenbrook::Table {

void InputLock::BlockAllInputs() {
    if (bound)
        bound->BlockAllInputs();
    else if (auto* canvas = UtilityCanvas::instance())
        canvas->BlockAllInputs();
}

void InputLock::UnBlockAllInputs() {
    if (bound)
        bound->UnBlockAllInputs();
    else if (auto* canvas = UtilityCanvas::instance())
        canvas->UnBlockAllInputs();
}

// With neither target present, input counts as free.
bool InputLock::IsBlocked() {
    if (bound) return bound->IsInputBlocked();
    auto* canvas = UtilityCanvas::instance();
    return canvas && canvas->IsInputBlocked();
}

}  // namespace Quenbrook::Table
