#pragma once
// Base of the framework's scene components.
#include "engine/core/Component.h"

namespace Ostrakit {

class KSAbstract : public engine::Component {};

}  // namespace Ostrakit
