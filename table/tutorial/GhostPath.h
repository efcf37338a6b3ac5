#pragma once
// Geometry of the tutorial pointer and the hint ghosts: the shallow arc a
// card copy travels along, the pointer's heading, and where a copy lands.
// Positions are world positions on the reference canvas (y up).
#include <vector>

#include "engine/core/Math.h"

namespace Quenbrook::Utilites::GhostPath {

// Share of the travel distance by which the arc's midpoint is pushed sideways.
inline constexpr float kArcShare = 1.0f / 32.0f;
// Share of the screen height by which each shifted copy sits lower than the last.
inline constexpr float kCopyShiftShare = 0.031666666f;

// targetPosition - position.
engine::Vector3 GetDirection(engine::Vector3 position, engine::Vector3 targetPosition);

// Sign (1, -1 or 0) of up . (fwd x targetDir).
int AngleDir(engine::Vector3 fwd, engine::Vector3 targetDir, engine::Vector3 up);

// The arc's control point: the midpoint pushed sideways by kArcShare of the
// distance. With the screen's forward and up axes the push always bows the
// arc upward; a purely vertical move is a straight line.
engine::Vector3 ControlPoint(engine::Vector3 start, engine::Vector3 target,
                             engine::Vector3 fwd = engine::Vector3::forward(),
                             engine::Vector3 up = engine::Vector3::up());

// Five spline points: the start twice, the control point, the target twice.
std::vector<engine::Vector3> GetCardPath(engine::Vector3 position, engine::Vector3 targetPosition);

// The travelling pointer's heading: atan2(direction.y, direction.x) in degrees.
float PointerAngle(engine::Vector3 direction);

// Local y of a copy in its holder: -kCopyShiftShare x screenHeight x count
// when shifted, else 0.
float CopyOffsetY(bool applyOffset, int appliedOffsetCount, float screenHeight);

}  // namespace Quenbrook::Utilites::GhostPath
