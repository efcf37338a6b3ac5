#pragma once
// One popup: switches its root object on and off. Any popup opening or
// closing hides the tooltip bubble. The popup registry builds on this.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace Quenbrook::Controllers {

class PopUpController : public engine::Component {
public:
    engine::ObjectHandle<engine::GameObject> _popup;

    void Open();
    void Close();
    // The popup's root is shown (false without one).
    bool IsOpen() const;
};

}  // namespace Quenbrook::Controllers
