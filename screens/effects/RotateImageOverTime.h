#pragma once
// Turns its rectangle steadily (rays behind a prize): rotationSpeed degrees
// per second along rotationDirection (about the back axis by default).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

class RotateImageOverTime : public engine::Component {
public:
    float rotationSpeed = 10;
    engine::Vector3 rotationDirection{0, 0, -1};

    void Start() override;
    void Update() override;

private:
    engine::ObjectHandle<engine::ui::RectTransform> _imageObject;
};
