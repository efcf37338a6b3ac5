/*
 * Adds to the rectangle's Euler angles every frame, scaled by frame time so that the turning speed
 * does not depend on the frame rate.
 */
#include "screens/effects/RotateImageOverTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void RotateImageOverTime::Start() {
    _imageObject = &engine::ui::RectOf(gameObject());
}

void RotateImageOverTime::Update() {
    auto* rect = _imageObject.get();
    if (!rect) return;
    auto& t = rect->transform();
    // With the defaults, a frame of 0.02 s turns z by -0.2 degrees.
    const float step = rotationSpeed * engine::Time::deltaTime;
    auto e = t.localEulerAngles();
    e.x += rotationDirection.x * step;
    e.y += rotationDirection.y * step;
    e.z += rotationDirection.z * step;
    t.SetLocalEulerAngles(e);
}
