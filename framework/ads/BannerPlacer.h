#pragma once
// Moves a banner view into this placeholder: on its first frame it takes the
// first child of the first child of "BannerBottom(Clone)", puts it under its
// own transform at the centre with scale 1, and destroys "BannerBottom(Clone)".
// Without that object it does nothing.
#include "engine/core/Component.h"

class BannerPlacer : public engine::Component {
public:
    static constexpr const char* kSourceName = "BannerBottom(Clone)";
    void Start() override;
};
