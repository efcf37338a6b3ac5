#pragma once
// Base for scene components with an editor hook; nothing derives from it yet.
#include "engine/core/Component.h"

namespace Quenbrook::Utilites {

class MonoHandler : public engine::Component {
public:
    virtual void GUIEditor() {}
};

}  // namespace Quenbrook::Utilites
