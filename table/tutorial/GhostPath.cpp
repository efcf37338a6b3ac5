/*
 * Turns a start and a target position into the five points a card copy travels through, and works
 * out the pointer's heading and a copy's drop. GetCardPath takes the bend from ControlPoint, which
 * gets its side from AngleDir and its size from kArcShare. Nothing here keeps state.
 */
#include "table/tutorial/GhostPath.h"

#include <cmath>

namespace Quenbrook::Utilites::GhostPath {

using engine::Vector3;

Vector3 GetDirection(Vector3 position, Vector3 targetPosition) {
    return targetPosition - position;
}

int AngleDir(Vector3 fwd, Vector3 targetDir, Vector3 up) {
    const Vector3 perp{fwd.y * targetDir.z - fwd.z * targetDir.y, fwd.z * targetDir.x - fwd.x * targetDir.z,
                       fwd.x * targetDir.y - fwd.y * targetDir.x};
    const float dir = perp.x * up.x + perp.y * up.y + perp.z * up.z;
    if (dir > 0.0f) return 1;
    if (dir < 0.0f) return -1;
    return 0;
}

Vector3 ControlPoint(Vector3 start, Vector3 target, Vector3 fwd, Vector3 up) {
    const Vector3 d = GetDirection(start, target);
    const float s = static_cast<float>(AngleDir(fwd, d, up)) * kArcShare;
    // (-d.y, d.x) is the travel turned a quarter; s picks the side. With the default axes, (0, 0)
    // to (320, 0) bends through (160, 10), and so does the way back.
    return {start.x + d.x / 2 - d.y * s, start.y + d.y / 2 + d.x * s, start.z + d.z / 2};
}

std::vector<Vector3> GetCardPath(Vector3 position, Vector3 targetPosition) {
    const Vector3 control = ControlPoint(position, targetPosition);
    return {position, position, control, targetPosition, targetPosition};
}

float PointerAngle(Vector3 direction) {
    constexpr float kDegrees = 57.29577951308232f;
    return std::atan2(direction.y, direction.x) * kDegrees;
}

float CopyOffsetY(bool applyOffset, int appliedOffsetCount, float screenHeight) {
    if (!applyOffset) return 0.0f;
    return -kCopyShiftShare * screenHeight * static_cast<float>(appliedOffsetCount);
}

}  // namespace Quenbrook::Utilites::GhostPath
