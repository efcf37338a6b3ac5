/*
 * Records outlines as a list of verbs with a matching list of points, then turns them into
 * polygons that can be filled. The building calls share the contour start, the current point and
 * an open flag, and through them keep the rule that a contour begins with a Move. Flatten walks
 * both lists in step, so each verb must take exactly the points its builder pushed. StrokePolygons
 * works on that flattened result and covers a line with overlapping quads, wedges and discs, which
 * UnifyWinding then turns the same way.
 */
#include "engine/art/Path.h"

#include <algorithm>
#include <cmath>

namespace engine::art {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Cubic approximation of a quarter circle.
constexpr float kKappa = 0.5522847498f;

// Shoelace sum, kept in double so large coordinates do not cancel badly. With y down, a positive
// result means clockwise on screen: (0,0), (1,0), (1,1) gives 0.5.
float SignedArea(const std::vector<Pt>& p) {
    double a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Pt& u = p[i];
        const Pt& v = p[(i + 1) % n];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return static_cast<float>(a * 0.5);
}

// Appends the curve without p0, which the caller must already have put in `out`.
void FlattenQuad(std::vector<Pt>& out, Pt p0, Pt p1, Pt p2, float tol) {
    float dx = p0.x - 2 * p1.x + p2.x, dy = p0.y - 2 * p1.y + p2.y;
    float dd = std::sqrt(dx * dx + dy * dy);
    // One chord strays from the curve by at most dd / 4, and n equal steps divide that by n * n.
    // With points (0,0), (5,10), (10,0), dd is 20, and a tolerance of 0.2 gives sqrt(25) = 5
    // segments. A straight, evenly spaced curve has dd 0 and is raised to one segment.
    int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(dd / (4 * tol)))), 1, 256);
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        out.push_back(
            {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
}

void FlattenCubic(std::vector<Pt>& out, Pt p0, Pt p1, Pt p2, Pt p3, float tol) {
    // Segment count from the bound on the second difference.
    float ax = p0.x - 2 * p1.x + p2.x, ay = p0.y - 2 * p1.y + p2.y;
    float bx = p1.x - 2 * p2.x + p3.x, by = p1.y - 2 * p2.y + p3.y;
    float m = std::sqrt(std::max(ax * ax + ay * ay, bx * bx + by * by));
    // The error bound here is 3m / (4 n * n): m = 15 and a tolerance of 0.2 give sqrt(56.25) =
    // 7.5, so 8 segments.
    int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(3 * m / (4 * tol)))), 1, 512);
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        out.push_back(
            {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y});
    }
}

std::vector<Pt> Disc(Pt c, float r) {
    // Aims at sides of about 1.5 units: radius 10 gives 62.8 / 1.5, rounded up to 42 sides. The
    // cap of 96 is reached near radius 23, and from there the sides grow longer.
    int n = std::clamp(static_cast<int>(std::ceil(2 * kPi * r / 1.5f)), 8, 96);
    std::vector<Pt> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / n;
        p[static_cast<size_t>(i)] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
    }
    return p;
}

}  // namespace

// A positive angle turns the x axis towards y, so a quarter turn sends (1,0) to (0,1), clockwise
// on a y-down screen.
Affine Affine::Rotate(float r) {
    float c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

// The translation of `o` passes through this matrix as well, so order matters: Scale(2) *
// Translate(3, 0) moves the origin to (6,0), the other order to (3,0).
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A matrix that flattens the plane has no inverse; identity is returned instead of dividing by
    // nearly zero.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * f - d * e) * id, (b * e - a * f) * id};
}

float Affine::ScaleFactor() const {
    // Square root of the area scale: Scale(2, 8) gives 4. The absolute value lets mirroring
    // transforms work too.
    return std::sqrt(std::fabs(a * d - b * c));
}

Path& Path::MoveTo(float x, float y) {
    verbs_.push_back(Verb::Move);
    pts_.push_back({x, y});
    start_ = last_ = {x, y};
    open_ = true;
    return *this;
}

Path& Path::LineTo(float x, float y) {
    // After Close, or on a new path, drawing goes on from last_ in a fresh contour. Flatten relies
    // on this Move, because it needs a polygon to append to.
    if (!open_) MoveTo(last_.x, last_.y);
    verbs_.push_back(Verb::Line);
    pts_.push_back({x, y});
    last_ = {x, y};
    return *this;
}

Path& Path::QuadTo(float cx, float cy, float x, float y) {
    if (!open_) MoveTo(last_.x, last_.y);
    verbs_.push_back(Verb::Quad);
    pts_.push_back({cx, cy});
    pts_.push_back({x, y});
    last_ = {x, y};
    return *this;
}

Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    if (!open_) MoveTo(last_.x, last_.y);
    verbs_.push_back(Verb::Cubic);
    pts_.push_back({c1x, c1y});
    pts_.push_back({c2x, c2y});
    pts_.push_back({x, y});
    last_ = {x, y};
    return *this;
}

// Adds no point, as the edge back to the start is implied. The current point returns to the start,
// and a second Close in a row does nothing.
Path& Path::Close() {
    if (open_) {
        verbs_.push_back(Verb::Close);
        last_ = start_;
        open_ = false;
    }
    return *this;
}

Path& Path::AddRect(float x, float y, float w, float h, bool reverse) {
    if (!reverse) {
        MoveTo(x, y).LineTo(x, y + h).LineTo(x + w, y + h).LineTo(x + w, y);
    } else {
        MoveTo(x, y).LineTo(x + w, y).LineTo(x + w, y + h).LineTo(x, y + h);
    }
    return Close();
}

Path& Path::AddRoundRect(float x, float y, float w, float h, float r, bool reverse) {
    // Limits the radius to half the shorter side so opposite corners cannot overlap: a 10 by 4 box
    // with r = 5 gets r = 2.
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    if (r <= 0) return AddRect(x, y, w, h, reverse);
    // Distance from the box corner to each control point; r = 10 gives about 4.48.
    float k = r * (1 - kKappa);
    float x1 = x + w, y1 = y + h;
    if (!reverse) {
        MoveTo(x, y + r);
        LineTo(x, y1 - r).CubicTo(x, y1 - k, x + k, y1, x + r, y1);
        LineTo(x1 - r, y1).CubicTo(x1 - k, y1, x1, y1 - k, x1, y1 - r);
        LineTo(x1, y + r).CubicTo(x1, y + k, x1 - k, y, x1 - r, y);
        LineTo(x + r, y).CubicTo(x + k, y, x, y + k, x, y + r);
    } else {
        MoveTo(x + r, y);
        LineTo(x1 - r, y).CubicTo(x1 - k, y, x1, y + k, x1, y + r);
        LineTo(x1, y1 - r).CubicTo(x1, y1 - k, x1 - k, y1, x1 - r, y1);
        LineTo(x + r, y1).CubicTo(x + k, y1, x, y1 - k, x, y1 - r);
        LineTo(x, y + r).CubicTo(x, y + k, x + k, y, x + r, y);
    }
    return Close();
}

Path& Path::AddEllipse(float cx, float cy, float rx, float ry, bool reverse) {
    float kx = rx * kKappa, ky = ry * kKappa;
    // Flips the vertical direction only: both windings start at the right end, the normal one
    // going up first and the reversed one down.
    float s = reverse ? -1.0f : 1.0f;
    MoveTo(cx + rx, cy);
    CubicTo(cx + rx, cy - s * ky, cx + kx, cy - s * ry, cx, cy - s * ry);
    CubicTo(cx - kx, cy - s * ry, cx - rx, cy - s * ky, cx - rx, cy);
    CubicTo(cx - rx, cy + s * ky, cx - kx, cy + s * ry, cx, cy + s * ry);
    CubicTo(cx + kx, cy + s * ry, cx + rx, cy + s * ky, cx + rx, cy);
    return Close();
}

Path& Path::AddPolygon(const std::vector<Pt>& pts, bool reverse) {
    if (pts.size() < 2) return *this;
    if (!reverse) {
        MoveTo(pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].x, pts[i].y);
    } else {
        MoveTo(pts.back().x, pts.back().y);
        // The index drops before the body runs, so three points visit 1 and then 0 after the Move
        // to 2, and the unsigned index does not wrap inside the loop.
        for (size_t i = pts.size() - 1; i-- > 0;) LineTo(pts[i].x, pts[i].y);
    }
    return Close();
}

Path& Path::AddArc(float cx, float cy, float r, float a0, float a1, bool connect) {
    // Splits the sweep into pieces of at most a quarter turn, where one cubic still follows a
    // circle closely; a half turn makes two. Equal angles still give one piece, of no length.
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (kPi / 2))));
    float step = (a1 - a0) / n;
    // Control handle length for a unit circle; a quarter turn gives about 0.5523, the same as
    // kKappa. It takes the sign of the step, so backward sweeps bend correctly.
    float k = 4.0f / 3.0f * std::tan(step / 4);
    Pt p{cx + r * std::cos(a0), cy + r * std::sin(a0)};
    if (connect && open_) {
        LineTo(p.x, p.y);
    } else {
        MoveTo(p.x, p.y);
    }
    for (int i = 0; i < n; ++i) {
        float t0 = a0 + step * i, t1 = t0 + step;
        float c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
        CubicTo(cx + r * (c0 - k * s0), cy + r * (s0 + k * c0), cx + r * (c1 + k * s1),
                cy + r * (s1 - k * c1), cx + r * c1, cy + r * s1);
    }
    return *this;
}

Path& Path::AddStar(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<Pt> p;
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first tip straight up. Five points make ten vertices
        // 36 degrees apart, alternating tip and notch.
        float a = rotation - kPi / 2 + kPi * static_cast<float>(i) / points;
        float r = (i % 2 == 0) ? outer : inner;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    // Growing angles run clockwise on screen, so the list is reversed to wind like the other
    // shapes.
    return AddPolygon(p, true);
}

// Replays the verbs through the builders, so the start, current point and open flag end up as if
// drawn here. A mirroring `t` also flips the winding.
Path& Path::Append(const Path& other, const Affine& t) {
    size_t k = 0;
    for (Verb v : other.verbs_) {
        auto P = [&]() {
            Pt q = t.Apply(other.pts_[k++]);
            return q;
        };
        switch (v) {
            case Verb::Move: {
                Pt p = P();
                MoveTo(p.x, p.y);
                break;
            }
            case Verb::Line: {
                Pt p = P();
                LineTo(p.x, p.y);
                break;
            }
            case Verb::Quad: {
                // Declarators run left to right, so the control point is read before the end
                // point; the order of P() calls must match the order stored.
                Pt c = P(), p = P();
                QuadTo(c.x, c.y, p.x, p.y);
                break;
            }
            case Verb::Cubic: {
                Pt c1 = P(), c2 = P(), p = P();
                CubicTo(c1.x, c1.y, c2.x, c2.y, p.x, p.y);
                break;
            }
            case Verb::Close:
                Close();
                break;
        }
    }
    return *this;
}

Path::Flat Path::Flatten(const Affine& t, float tolerance) const {
    Flat out;
    std::vector<Pt>* cur = nullptr;
    Pt last{};
    size_t k = 0;
    for (Verb v : verbs_) {
        switch (v) {
            case Verb::Move:
                out.polys.emplace_back();
                out.closed.push_back(false);
                // Taken anew at each Move, because growing polys may move the earlier polygons.
                cur = &out.polys.back();
                last = t.Apply(pts_[k++]);
                cur->push_back(last);
                break;
            case Verb::Line:
                last = t.Apply(pts_[k++]);
                cur->push_back(last);
                break;
            case Verb::Quad: {
                // Points are transformed before the curve is split, so the tolerance is measured
                // in output units.
                Pt c = t.Apply(pts_[k]), p = t.Apply(pts_[k + 1]);
                k += 2;
                FlattenQuad(*cur, last, c, p, tolerance);
                last = p;
                break;
            }
            case Verb::Cubic: {
                Pt c1 = t.Apply(pts_[k]), c2 = t.Apply(pts_[k + 1]), p = t.Apply(pts_[k + 2]);
                k += 3;
                FlattenCubic(*cur, last, c1, c2, p, tolerance);
                last = p;
                break;
            }
            case Verb::Close:
                // Sets the flag without repeating the first point; StrokePolygons adds the closing
                // segment itself.
                if (cur) out.closed.back() = true;
                break;
        }
    }
    return out;
}

// Reverses whatever has negative area and leaves zero area alone. Holes are turned too and would
// fill solid, so keep this away from outlines that depend on opposite winding.
void UnifyWinding(std::vector<std::vector<Pt>>& polys) {
    for (auto& p : polys) {
        if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    }
}

std::vector<std::vector<Pt>> StrokePolygons(const Path::Flat& flat, float width, bool roundCaps) {
    std::vector<std::vector<Pt>> out;
    float hw = width * 0.5f;
    if (hw <= 0) return out;
    for (size_t ci = 0; ci < flat.polys.size(); ++ci) {
        // Drop repeated points so every segment has a direction.
        std::vector<Pt> p;
        for (const Pt& q : flat.polys[ci]) {
            if (p.empty() || std::hypot(q.x - p.back().x, q.y - p.back().y) > 1e-4f) p.push_back(q);
        }
        bool closed = flat.closed[ci];
        // Round rects and ellipses end on their starting point. Keeping both copies would give the
        // closing segment zero length and make normal() divide by zero.
        if (closed && p.size() > 2 && std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) <= 1e-4f)
            p.pop_back();
        // A contour that shrinks to one point has no direction, so it becomes a dot, or nothing
        // without round caps.
        if (p.size() == 1) {
            if (roundCaps) out.push_back(Disc(p[0], hw));
            continue;
        }
        size_t n = p.size();
        // Four points give four segments when closed, three when open.
        size_t segs = closed ? n : n - 1;
        // Perpendicular to segment i, scaled to half the width: from (0,0) to (10,0) with hw = 2
        // it is (0,2).
        auto normal = [&](size_t i) {
            const Pt& a = p[i];
            const Pt& b = p[(i + 1) % n];
            float dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
            return Pt{-dy / l * hw, dx / l * hw};
        };
        for (size_t i = 0; i < segs; ++i) {
            const Pt& a = p[i];
            const Pt& b = p[(i + 1) % n];
            Pt nm = normal(i);
            out.push_back({{a.x + nm.x, a.y + nm.y},
                           {b.x + nm.x, b.y + nm.y},
                           {b.x - nm.x, b.y - nm.y},
                           {a.x - nm.x, a.y - nm.y}});
        }
        // Joints: a wedge for gentle turns, a disc for sharp ones.
        size_t firstJ = closed ? 0 : 1, lastJ = closed ? n : n - 1;
        for (size_t j = firstJ; j < lastJ; ++j) {
            // Adding n first keeps the unsigned subtraction from wrapping; with n = 4, joint 0
            // looks back to segment 3.
            size_t prev = (j + n - 1) % n;
            Pt n0 = normal(prev), n1 = normal(j);
            // Both normals have length hw, so dividing by its square leaves the cosine of the
            // turn. The limit 0.93 is a turn of about 21.6 degrees.
            float cosT = (n0.x * n1.x + n0.y * n1.y) / (hw * hw);
            const Pt& c = p[j];
            if (cosT > 0.93f) {
                // Wedges go on both sides because the outer side depends on the turn; the one on
                // the inner side just overlaps the quads.
                out.push_back({c, {c.x + n0.x, c.y + n0.y}, {c.x + n1.x, c.y + n1.y}});
                out.push_back({c, {c.x - n0.x, c.y - n0.y}, {c.x - n1.x, c.y - n1.y}});
            } else {
                out.push_back(Disc(c, hw));
            }
        }
        if (!closed && roundCaps) {
            out.push_back(Disc(p.front(), hw));
            out.push_back(Disc(p.back(), hw));
        }
    }
    // Degenerate wedges (zero area) are harmless; orient all the rest alike.
    UnifyWinding(out);
    return out;
}

}  // namespace engine::art
