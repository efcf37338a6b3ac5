/*
 * Measures a path once and then turns a fraction of its length into a position. The constructor
 * walks the curve through Raw and fills sampleU_ and sampleLen_ side by side; PointAt searches the
 * lengths, interpolates the matching u and hands it back to Raw. The table is built in the
 * constructor alone, so changed points need a new Spline.
 */
#include "engine/tween/Spline.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 Spline::CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Spline::Spline(std::vector<Vector3> points, PathType type, int samplesPerSegment)
    : points_(std::move(points)), type_(type) {
    if (points_.size() < 2) return;
    int segments = static_cast<int>(points_.size()) - 1;
    // A straight segment is exact with one sample. Curves are measured as short chords: three
    // points at 16 samples per segment give 32 of them.
    int perSegment = type_ == PathType::Linear ? 1 : std::max(1, samplesPerSegment);
    int samples = segments * perSegment;
    sampleU_.reserve(samples + 1);
    sampleLen_.reserve(samples + 1);
    Vector3 prev = Raw(0);
    sampleU_.push_back(0);
    sampleLen_.push_back(0);
    for (int i = 1; i <= samples; ++i) {
        float u = static_cast<float>(i) / perSegment;
        Vector3 p = Raw(u);
        length_ += Vector3::Distance(prev, p);
        sampleU_.push_back(u);
        sampleLen_.push_back(length_);
        prev = p;
    }
}

Vector3 Spline::Raw(float u) const {
    int segments = static_cast<int>(points_.size()) - 1;
    int i = std::clamp(static_cast<int>(std::floor(u)), 0, segments - 1);
    float f = std::clamp(u - static_cast<float>(i), 0.0f, 1.0f);
    const Vector3& p1 = points_[i];
    const Vector3& p2 = points_[i + 1];
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, f);
    const Vector3& p0 = i > 0 ? points_[i - 1] : p1;
    const Vector3& p3 = i + 2 <= segments ? points_[i + 2] : p2;
    return CatmullRom(p0, p1, p2, p3, f);
}

Vector3 Spline::PointAt(float t) const {
    if (points_.empty()) return Vector3::zero();
    if (points_.size() == 1 || length_ <= 0) return points_.front();
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1) return points_.back();
    float target = t * length_;
    // The first of several equal lengths is taken, which steps over zero-length stretches. With
    // lengths 0, 4, 10 and target 7, i is 2 and f is 0.5.
    auto it = std::lower_bound(sampleLen_.begin(), sampleLen_.end(), target);
    size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - sampleLen_.begin()));
    float l0 = sampleLen_[i - 1], l1 = sampleLen_[i];
    float f = l1 > l0 ? (target - l0) / (l1 - l0) : 0.0f;
    return Raw(sampleU_[i - 1] + (sampleU_[i] - sampleU_[i - 1]) * f);
}

}  // namespace engine
