#pragma once
// A path through control points. Catmull-Rom passes through every point (the
// end points are doubled internally); Linear joins them with straight lines.
// PointAt(t) is parameterised by arc length, so a tween along the path moves
// at an even speed; repeated points (a start given twice) add no pause.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class Spline {
public:
    Spline() = default;
    Spline(std::vector<Vector3> points, PathType type, int samplesPerSegment = 16);

    // Point at fraction t (0..1) of the length; the first point for an empty
    // length, Vector3::zero() for no points.
    Vector3 PointAt(float t) const;
    float length() const { return length_; }
    const std::vector<Vector3>& points() const { return points_; }
    PathType type() const { return type_; }

    // Raw Catmull-Rom segment between p1 and p2 at u in [0, 1].
    static Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u);

private:
    Vector3 Raw(float u) const;  // u in [0, segments]
    std::vector<Vector3> points_;
    PathType type_ = PathType::CatmullRom;
    std::vector<float> sampleU_, sampleLen_;
    float length_ = 0;
};

}  // namespace engine
