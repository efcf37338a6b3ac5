#pragma once
// Marks the object a scene returns to when it goes back to the loading panel.
#include "engine/core/Component.h"

class KSBackToLoadingPanel : public engine::Component {};
