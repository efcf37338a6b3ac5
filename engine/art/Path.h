#pragma once
// Vector paths for the art rasterizer: contours of lines and quadratic or
// cubic Bezier curves, a 2D affine transform, flattening to polygons and a
// simple stroker (round joins and caps, built as a union of pieces).
#include <vector>

#include "engine/core/Math.h"

namespace engine::art {

struct Pt {
    float x = 0, y = 0;
};

// x' = a x + c y + e ; y' = b x + d y + f
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Scale(float s) { return Scale(s, s); }
    static Affine Rotate(float radians);
    // this applied after `o`.
    Affine operator*(const Affine& o) const;
    Pt Apply(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Affine Inverse() const;
    // Mean length scale (for flattening tolerance and stroke widths).
    float ScaleFactor() const;
};

class Path {
public:
    enum class Verb { Move, Line, Quad, Cubic, Close };

    Path& MoveTo(float x, float y);
    Path& LineTo(float x, float y);
    Path& QuadTo(float cx, float cy, float x, float y);
    Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path& Close();

    // Closed shapes, each its own contour, counter-clockwise on a y-down screen
    // unless `reverse` (for holes under the non-zero rule).
    Path& AddRect(float x, float y, float w, float h, bool reverse = false);
    Path& AddRoundRect(float x, float y, float w, float h, float r, bool reverse = false);
    Path& AddEllipse(float cx, float cy, float rx, float ry, bool reverse = false);
    Path& AddCircle(float cx, float cy, float r, bool reverse = false) {
        return AddEllipse(cx, cy, r, r, reverse);
    }
    Path& AddPolygon(const std::vector<Pt>& pts, bool reverse = false);
    // Circular arc from angle a0 to a1 (radians, y-down so positive is clockwise on
    // screen), as a new open contour or continuing the current one when `connect`.
    Path& AddArc(float cx, float cy, float r, float a0, float a1, bool connect = false);
    // Regular star with `points` tips.
    Path& AddStar(float cx, float cy, float outer, float inner, int points, float rotation = 0);
    Path& Append(const Path& other, const Affine& t = {});

    bool Empty() const { return verbs_.empty(); }

    // Polygons (one per contour) with curves flattened within `tolerance` after `t`.
    struct Flat {
        std::vector<std::vector<Pt>> polys;
        std::vector<bool> closed;
    };
    Flat Flatten(const Affine& t, float tolerance = 0.2f) const;

private:
    std::vector<Verb> verbs_;
    std::vector<Pt> pts_;
    Pt start_{};
    Pt last_{};
    bool open_ = false;
};

// Makes every contour wind the same way, so overlapping pieces of a shape
// fill as a union under the non-zero rule.
void UnifyWinding(std::vector<std::vector<Pt>>& polys);

// Polygons covering a stroke of the flattened contours: a quad per segment and
// a disc per joint (round joins and round caps). Closed contours join their
// ends. The result is unified (fill with non-zero).
std::vector<std::vector<Pt>> StrokePolygons(const Path::Flat& contours, float width, bool roundCaps = true);

}  // namespace engine::art
