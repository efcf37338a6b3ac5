/*
 * Draws shapes, masks and text into a float RGBA buffer with premultiplied colour and hands the
 * result out as an 8-bit SDL surface. A path is flattened to device-space polygons, Rasterize
 * turns these into coverage per pixel, Shader gives the paint's colour at the pixel centre and
 * Blend lays it over what is there. Shadows and text bring their coverage in a Mask and join at
 * the last two steps. The current transform and opacity are read at the time of each call, so they
 * must be set before drawing.
 */
#include "engine/art/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::art {

namespace {

// Coverage is exact along a row but sampled down it, so a horizontal edge is resolved to 1/16
// pixel.
constexpr int kSub = 16;  // sub-scanlines per pixel row
// Flattening tolerances in device pixels. Chords cut inside curves, so a coarse
// tolerance visibly shrinks small round shapes (a 0.15 px one loses 4% of a
// 3 px dot); fills use a fine one.
constexpr float kFillTolerance = 0.02f;
constexpr float kStrokeTolerance = 0.05f;

// Stored with y0 < y1 whichever way the polygon ran; dir keeps the original direction for the
// winding count. The crossing at height y is x0 + (y - y0) * dxdy.
struct Edge {
    float x0, y0, y1, dxdy;
    int dir;
};

// Calls emit(y, x0, width, coverage) for every pixel row the polygons touch
// inside [0, W) x [0, H); coverage[i] is the covered fraction of pixel x0 + i.
template <class Emit>
void Rasterize(const std::vector<std::vector<Pt>>& polys, FillRule rule, int W, int H, Emit&& emit) {
    std::vector<Edge> edges;
    float minx = 1e30f, maxx = -1e30f, miny = 1e30f, maxy = -1e30f;
    for (const auto& p : polys) {
        size_t n = p.size();
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            // The last point joins the first, so polygons need not repeat it.
            Pt a = p[i], b = p[(i + 1) % n];
            // One infinite or NaN point drops the whole shape, because the casts to int further
            // down would be undefined.
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
                return;
            minx = std::min(minx, a.x);
            maxx = std::max(maxx, a.x);
            // A level edge never crosses a scan line, and its slope would divide by zero.
            if (a.y == b.y) continue;
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y), dir});
            miny = std::min(miny, a.y);
            maxy = std::max(maxy, b.y);
        }
    }
    if (edges.empty()) return;
    int by0 = std::max(0, static_cast<int>(std::floor(miny)));
    int by1 = std::min(H, static_cast<int>(std::ceil(maxy)));
    int bx0 = std::max(0, static_cast<int>(std::floor(minx)));
    int bx1 = std::min(W, static_cast<int>(std::ceil(maxx)));
    if (by0 >= by1 || bx0 >= bx1) return;
    int bw = bx1 - bx0;
    // Sorted by top, so next only moves forward as the scan goes down.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    // cov holds partly covered pixels; acc holds the steps up and down of fully covered runs,
    // summed later. The spare entries take the writes at index bw when a span reaches the right
    // side.
    std::vector<float> cov(static_cast<size_t>(bw) + 2), acc(static_cast<size_t>(bw) + 2);
    std::vector<int> active;
    std::vector<std::pair<float, int>> xs;
    size_t next = 0;
    const float wgt = 1.0f / kSub;
    const float fbw = static_cast<float>(bw);

    // Adds one sub-scanline's span in constant time, however long it is. For 1.25 to 4.5, pixel 1
    // gets 0.75 and pixel 4 gets 0.5 of the weight, while acc rises at 2 and falls at 4, so pixels
    // 2 and 3 come out full.
    auto addSpan = [&](float xa, float xb) {
        xa = std::clamp(xa - bx0, 0.0f, fbw);
        xb = std::clamp(xb - bx0, 0.0f, fbw);
        if (xb <= xa) return;
        int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        if (ia == ib) {
            cov[ia] += wgt * (xb - xa);
            return;
        }
        cov[ia] += wgt * (ia + 1 - xa);
        acc[ia + 1] += wgt;
        acc[ib] -= wgt;
        // When the span ends at the right side, ib equals bw and there is no such pixel to fill.
        if (ib < bw) cov[ib] += wgt * (xb - ib);
    };

    for (int y = by0; y < by1; ++y) {
        bool any = false;
        for (int s = 0; s < kSub; ++s) {
            float sy = y + (s + 0.5f) / kSub;
            while (next < edges.size() && edges[next].y0 <= sy) active.push_back(static_cast<int>(next++));
            xs.clear();
            for (size_t k = 0; k < active.size();) {
                const Edge& e = edges[static_cast<size_t>(active[k])];
                // An edge ends just before its y1 and starts at its y0, so a vertex shared by two
                // edges is counted once. The last entry takes the freed place and k stays put, so
                // that one is tested too.
                if (e.y1 <= sy) {
                    active[k] = active.back();
                    active.pop_back();
                    continue;
                }
                if (e.y0 <= sy) xs.push_back({e.x0 + (sy - e.y0) * e.dxdy, e.dir});
                ++k;
            }
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            int wind = 0;
            float start = 0;
            for (const auto& [x, d] : xs) {
                // A span opens where the rule turns from outside to inside and closes at the
                // reverse. Two overlapping shapes of the same direction count 1, 2, 1, 0: one span
                // under NonZero, two with a gap under even-odd.
                bool was = rule == FillRule::NonZero ? wind != 0 : (wind & 1) != 0;
                wind += d;
                bool is = rule == FillRule::NonZero ? wind != 0 : (wind & 1) != 0;
                if (!was && is) start = x;
                if (was && !is) {
                    addSpan(start, x);
                    any = true;
                }
            }
        }
        // Nothing was added in this row, so the buffers are still zero and need no clearing.
        if (!any) continue;
        float run = 0;
        for (int i = 0; i < bw; ++i) {
            // The running sum turns the steps in acc into full runs. The cap at 1 absorbs rounding
            // from the sixteen additions.
            run += acc[static_cast<size_t>(i)];
            cov[static_cast<size_t>(i)] = std::min(1.0f, cov[static_cast<size_t>(i)] + run);
        }
        emit(y, bx0, bw, cov.data());
        std::fill(cov.begin(), cov.end(), 0.0f);
        std::fill(acc.begin(), acc.end(), 0.0f);
    }
}

struct Premul {
    float r, g, b, a;
};

Premul ToPremul(Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Evaluates a paint at device points: gradients through a 256-entry table.
class Shader {
public:
    // Folds the opacity into the stored colours, so callers must not apply it again. Gradients are
    // defined in user space, hence the inverse that At uses to bring pixels back.
    Shader(const Paint& p, const Affine& userToDevice, float opacity) : kind_(p.kind) {
        if (kind_ == Paint::Kind::Solid) {
            solid_ = ToPremul(p.color.WithAlpha(p.color.a * opacity));
            return;
        }
        inv_ = userToDevice.Inverse();
        // A copy, because the paint is const and the stops have to be sorted.
        std::vector<GradientStop> stops = p.stops;
        // A gradient without stops becomes its flat colour, which also keeps front and back valid.
        if (stops.empty()) stops = {{0, p.color}, {1, p.color}};
        std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.pos < b.pos; });
        for (int i = 0; i < 256; ++i) {
            float t = i / 255.0f;
            Color c = stops.front().color;
            if (t >= stops.back().pos) {
                c = stops.back().color;
            } else {
                for (size_t k = 1; k < stops.size(); ++k) {
                    if (t <= stops[k].pos) {
                        float span = stops[k].pos - stops[k - 1].pos;
                        // Two stops at one position have no span; u = 1 takes the later colour and
                        // gives a hard edge.
                        float u = span > 0 ? (t - stops[k - 1].pos) / span : 1.0f;
                        c = t < stops[k - 1].pos ? stops[k - 1].color
                                                 : Color::Lerp(stops[k - 1].color, stops[k].color, u);
                        break;
                    }
                }
            }
            lut_[static_cast<size_t>(i)] = ToPremul(c.WithAlpha(c.a * opacity));
        }
        p0_ = p.p0;
        p1_ = p.p1;
        if (kind_ == Paint::Kind::Linear) {
            float dx = p1_.x - p0_.x, dy = p1_.y - p0_.y;
            float l2 = dx * dx + dy * dy;
            // Dividing by the squared length makes the product in At run from 0 at p0 to 1 at p1.
            // From (0, 0) to (0, 1400), gy is 1/1400 and y = 700 gives 0.5. A gradient of no
            // length gives its first entry everywhere.
            gx_ = l2 > 0 ? dx / l2 : 0;
            gy_ = l2 > 0 ? dy / l2 : 0;
        } else {
            // For a radial paint p1 holds the two radii, not a point.
            gx_ = p1_.x > 0 ? 1.0f / p1_.x : 0;
            gy_ = p1_.y > 0 ? 1.0f / p1_.y : 0;
        }
    }

    Premul At(float dx, float dy) const {
        if (kind_ == Paint::Kind::Solid) return solid_;
        Pt u = inv_.Apply({dx, dy});
        float t;
        if (kind_ == Paint::Kind::Linear) {
            t = (u.x - p0_.x) * gx_ + (u.y - p0_.y) * gy_;
        } else {
            float x = (u.x - p0_.x) * gx_, y = (u.y - p0_.y) * gy_;
            t = std::sqrt(x * x + y * y);
        }
        // Picks the nearest table entry; points beyond either end keep the end colour.
        int i = static_cast<int>(std::clamp(t, 0.0f, 1.0f) * 255.0f + 0.5f);
        return lut_[static_cast<size_t>(i)];
    }

private:
    Paint::Kind kind_;
    Premul solid_{};
    Affine inv_{};
    Pt p0_{}, p1_{};
    float gx_ = 0, gy_ = 0;
    std::array<Premul, 256> lut_{};
};

// Source-over for premultiplied colour: coverage scales colour and alpha alike. Opaque white at
// coverage 0.5 over opaque black gives 0.5 grey, with alpha 0.5 + 1 x 0.5 = 1.
inline void Blend(float* d, const Premul& s, float cov) {
    float a = s.a * cov;
    if (a <= 0) return;
    float k = 1 - a;
    d[0] = s.r * cov + d[0] * k;
    d[1] = s.g * cov + d[1] * k;
    d[2] = s.b * cov + d[2] * k;
    d[3] = a + d[3] * k;
}

// Running-sum blur whose cost does not grow with r. The stride lets it walk a row (1) or a column
// (the width). in and out must be different buffers, since values are read again after their place
// has been written.
void BoxBlurLine(const float* in, float* out, int n, int stride, int r) {
    if (r <= 0) {
        for (int i = 0; i < n; ++i) out[i * stride] = in[i * stride];
        return;
    }
    float norm = 1.0f / (2 * r + 1);
    float sum = 0;
    // Beyond the ends counts as zero, so the blur fades out there.
    auto at = [&](int i) { return (i < 0 || i >= n) ? 0.0f : in[i * stride]; };
    for (int i = -r; i <= r; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
        out[i * stride] = sum * norm;
        // Slides the window by one: the next value enters on the right and the oldest leaves on
        // the left.
        sum += at(i + r + 1) - at(i - r);
    }
}

}  // namespace

Paint Paint::Solid(Color c) {
    Paint p;
    p.color = c;
    return p;
}

Paint Paint::Linear(Pt from, Pt to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Linear;
    p.p0 = from;
    p.p1 = to;
    p.stops = std::move(stops);
    return p;
}

Paint Paint::Radial(Pt centre, float rx, float ry, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Radial;
    p.p0 = centre;
    p.p1 = {rx, ry};
    p.stops = std::move(stops);
    return p;
}

// Softens the mask in place. The radius is turned into a box size of at least 1, so 10 gives 6;
// zero or less leaves the mask as it is.
void Mask::Blur(float radius) {
    if (radius <= 0 || w == 0 || h == 0) return;
    // Three box passes of radius r approximate a Gaussian of sigma ~ r.
    int r = std::max(1, static_cast<int>(std::lround(radius / 1.7f)));
    std::vector<float> tmp(a.size());
    for (int pass = 0; pass < 3; ++pass) {
        // Rows go from a to tmp and columns back from tmp to a, so each pass ends with its result
        // in a.
        for (int y = 0; y < h; ++y)
            BoxBlurLine(&a[static_cast<size_t>(y) * w], &tmp[static_cast<size_t>(y) * w], w, 1, r);
        for (int x = 0; x < w; ++x)
            BoxBlurLine(&tmp[static_cast<size_t>(x)], &a[static_cast<size_t>(x)], h, w, r);
    }
}

// Negative sizes become 0, which gives an empty canvas that the drawing loops skip.
Canvas::Canvas(int widthPx, int heightPx)
    : w_(std::max(0, widthPx)), h_(std::max(0, heightPx)), px_(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}

void Canvas::Save() {
    stack_.push_back({t_, opacity_});
}

void Canvas::Restore() {
    // A Restore without a matching Save changes nothing.
    if (stack_.empty()) return;
    t_ = stack_.back().first;
    opacity_ = stack_.back().second;
    stack_.pop_back();
}

// Overwrites the pixels instead of blending, and ignores the current opacity.
void Canvas::Clear(Color c) {
    Premul p = ToPremul(c);
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = p.r;
        px_[i + 1] = p.g;
        px_[i + 2] = p.b;
        px_[i + 3] = p.a;
    }
}

// The polygons are already in device pixels; the transform is passed on for the paint alone.
void Canvas::FillPolys(const std::vector<std::vector<Pt>>& polys, const Paint& paint, FillRule rule) {
    Shader sh(paint, t_, opacity_);
    Rasterize(polys, rule, w_, h_, [&](int y, int x0, int n, const float* cov) {
        float* row = &px_[(static_cast<size_t>(y) * w_ + x0) * 4];
        for (int i = 0; i < n; ++i) {
            if (cov[i] <= 0) continue;
            Blend(row + i * 4, sh.At(x0 + i + 0.5f, y + 0.5f), cov[i]);
        }
    });
}

void Canvas::Fill(const Path& path, const Paint& paint, FillRule rule) {
    FillPolys(path.Flatten(t_, kFillTolerance).polys, paint, rule);
}

void Canvas::Stroke(const Path& path, float width, const Paint& paint, bool roundCaps) {
    // Stroke in device space so joins stay round under any scale.
    auto flat = path.Flatten(t_, kStrokeTolerance);
    // The width takes a single scale factor, so lines keep an even thickness under uneven scaling.
    // NonZero is needed because the pieces of a stroke overlap, and even-odd would punch holes
    // there.
    FillPolys(StrokePolygons(flat, width * t_.ScaleFactor(), roundCaps), paint, FillRule::NonZero);
}

// Leaves the canvas untouched and ignores opacity: the result is pure coverage in canvas pixels,
// ready for ApplyMask on a canvas of the same size.
Mask Canvas::Coverage(const Path& path, FillRule rule) const {
    Mask m(w_, h_);
    Rasterize(path.Flatten(t_, kFillTolerance).polys, rule, w_, h_,
              [&](int y, int x0, int n, const float* cov) {
                  std::copy(cov, cov + n, &m.a[static_cast<size_t>(y) * w_ + x0]);
              });
    return m;
}

// Blur and offset are in device pixels and do not grow with the transform, unlike the path. The
// shape is drawn into its own mask, blurred, and blended onto the canvas, so call this before
// drawing what casts the shadow.
void Canvas::Shadow(const Path& path, float blurPx, Pt offsetPx, Color c) {
    // Room for the blur to spread into: a blur of 10 adds 17 pixels on each side.
    int pad = static_cast<int>(std::ceil(blurPx * 1.5f)) + 2;
    auto polys = path.Flatten(t_, 0.3f).polys;
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (const auto& p : polys) {
        for (const Pt& q : p) {
            minx = std::min(minx, q.x);
            miny = std::min(miny, q.y);
            maxx = std::max(maxx, q.x);
            maxy = std::max(maxy, q.y);
        }
    }
    // Still at the starting values, so the path had no points.
    if (minx > maxx) return;
    int ox = static_cast<int>(std::floor(minx)) - pad, oy = static_cast<int>(std::floor(miny)) - pad;
    int mw = static_cast<int>(std::ceil(maxx)) + pad - ox, mh = static_cast<int>(std::ceil(maxy)) + pad - oy;
    if (mw <= 0 || mh <= 0 || mw > 8192 || mh > 8192) return;
    // Moves the shape into the mask's own pixels. Parts that lie off the canvas are kept this way,
    // so their blur still reaches in at the border.
    for (auto& p : polys) {
        for (Pt& q : p) {
            q.x -= static_cast<float>(ox);
            q.y -= static_cast<float>(oy);
        }
    }
    Mask m(mw, mh);
    Rasterize(polys, FillRule::NonZero, mw, mh, [&](int y, int x0, int n, const float* cov) {
        std::copy(cov, cov + n, &m.a[static_cast<size_t>(y) * mw + x0]);
    });
    m.Blur(blurPx);
    DrawMask(m, ox + static_cast<int>(std::lround(offsetPx.x)),
             oy + static_cast<int>(std::lround(offsetPx.y)), Paint::Solid(c));
}

// Places the mask pixel for pixel at (dx, dy); the transform affects the paint but not the mask.
// Parts outside the canvas are clipped.
void Canvas::DrawMask(const Mask& mask, int dx, int dy, const Paint& paint) {
    Shader sh(paint, t_, opacity_);
    int y0 = std::max(0, dy), y1 = std::min(h_, dy + mask.h);
    int x0 = std::max(0, dx), x1 = std::min(w_, dx + mask.w);
    for (int y = y0; y < y1; ++y) {
        const float* m = &mask.a[static_cast<size_t>(y - dy) * mask.w];
        float* row = &px_[static_cast<size_t>(y) * w_ * 4];
        for (int x = x0; x < x1; ++x) {
            float c = m[x - dx];
            if (c <= 0) continue;
            Blend(row + x * 4, sh.At(x + 0.5f, y + 0.5f), std::min(c, 1.0f));
        }
    }
}

void Canvas::DrawMaskTransformed(const Mask& mask, const Affine& maskToUser, const Paint& paint) {
    if (mask.w == 0 || mask.h == 0) return;
    // Mask pixels to user units first, then to the device.
    Affine toDev = t_ * maskToUser;
    Affine inv = toDev.Inverse();
    // The four corners are needed because a turned mask can have its extremes at any of them.
    Pt c[4] = {toDev.Apply({0, 0}), toDev.Apply({static_cast<float>(mask.w), 0}),
               toDev.Apply({0, static_cast<float>(mask.h)}),
               toDev.Apply({static_cast<float>(mask.w), static_cast<float>(mask.h)})};
    float minx = c[0].x, maxx = c[0].x, miny = c[0].y, maxy = c[0].y;
    for (const Pt& p : c) {
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minx))),
        x1 = std::min(w_, static_cast<int>(std::ceil(maxx)));
    int y0 = std::max(0, static_cast<int>(std::floor(miny))),
        y1 = std::min(h_, static_cast<int>(std::ceil(maxy)));
    Shader sh(paint, t_, opacity_);
    // Minification averages a few taps so shrunken text stays smooth.
    float scale = toDev.ScaleFactor();
    // Below three quarters of full size, four samples per pixel replace one, so thin strokes are
    // not stepped over.
    int taps = scale < 0.75f ? 2 : 1;
    auto sample = [&](float u, float v) {
        // Mask values sit at pixel centres, so half a pixel comes off: u = 2.5 reads exactly pixel
        // 2.
        u -= 0.5f;
        v -= 0.5f;
        int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
        float fu = u - iu, fv = v - iv;
        auto at = [&](int x, int y) {
            return (x < 0 || y < 0 || x >= mask.w || y >= mask.h)
                       ? 0.0f
                       : mask.a[static_cast<size_t>(y) * mask.w + x];
        };
        return (at(iu, iv) * (1 - fu) + at(iu + 1, iv) * fu) * (1 - fv) +
               (at(iu, iv + 1) * (1 - fu) + at(iu + 1, iv + 1) * fu) * fv;
    };
    for (int y = y0; y < y1; ++y) {
        float* row = &px_[static_cast<size_t>(y) * w_ * 4];
        for (int x = x0; x < x1; ++x) {
            float cov = 0;
            for (int j = 0; j < taps; ++j) {
                for (int i = 0; i < taps; ++i) {
                    // Goes back from the canvas pixel to the mask, so an enlarged mask leaves no
                    // gaps.
                    Pt m = inv.Apply({x + (i + 0.5f) / taps, y + (j + 0.5f) / taps});
                    cov += sample(m.x, m.y);
                }
            }
            cov /= static_cast<float>(taps * taps);
            if (cov <= 0.002f) continue;
            Blend(row + x * 4, sh.At(x + 0.5f, y + 0.5f), std::min(cov, 1.0f));
        }
    }
}

void Canvas::Erase(const Path& path, FillRule rule) {
    Rasterize(path.Flatten(t_, kFillTolerance).polys, rule, w_, h_,
              [&](int y, int x0, int n, const float* cov) {
                  float* row = &px_[(static_cast<size_t>(y) * w_ + x0) * 4];
                  for (int i = 0; i < n; ++i) {
                      // Colour is premultiplied, so all four channels shrink by the same factor.
                      // Full coverage at opacity 0.5 leaves half of what was there.
                      float k = 1 - cov[i] * opacity_;
                      for (int ch = 0; ch < 4; ++ch) row[i * 4 + ch] *= k;
                  }
              });
}

// Keeps the picture where the mask is 1 and clears it where it is 0. Pixels beyond a smaller mask
// count as 0 and are cleared too.
void Canvas::ApplyMask(const Mask& mask) {
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            float m = (x < mask.w && y < mask.h) ? mask.At(x, y) : 0.0f;
            float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
            p[0] *= m;
            p[1] *= m;
            p[2] *= m;
            p[3] *= m;
        }
    }
}

// Copies pixel for pixel and ignores the transform. The source is already premultiplied, so its
// pixels go straight into Blend with the opacity as coverage.
void Canvas::DrawCanvas(const Canvas& src, int dx, int dy, float opacity) {
    opacity *= opacity_;
    int y0 = std::max(0, dy), y1 = std::min(h_, dy + src.h_);
    int x0 = std::max(0, dx), x1 = std::min(w_, dx + src.w_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float* s = &src.px_[(static_cast<size_t>(y - dy) * src.w_ + (x - dx)) * 4];
            if (s[3] <= 0) continue;
            Blend(&px_[(static_cast<size_t>(y) * w_ + x) * 4], {s[0], s[1], s[2], s[3]}, opacity);
        }
    }
}

// Returns false with nothing drawn when the face has no cap height, rendering fails or the text
// leaves no ink.
bool Canvas::DrawTextCentred(std::string_view utf8, FontFace face, float capHeight, Pt centre,
                             const Paint& paint, float condense) {
    float ratio = CapHeightRatio(face);
    if (ratio <= 0 || capHeight <= 0) return false;
    float devCap = capHeight * t_.ScaleFactor();
    // Renders close to the final pixel size, so the mask is hardly resized later. A cap height of
    // 70 device pixels at a ratio of 0.7 asks for size 100; what the limits cut off is made up by
    // the scale k.
    int px = std::clamp(static_cast<int>(std::lround(devCap / ratio)), 4, 2048);
    TextMask tm;
    if (!RenderText(utf8, face, px, tm) || tm.inkX1 <= tm.inkX0) return false;
    Mask m;
    m.w = tm.w;
    m.h = tm.h;
    m.a = std::move(tm.a);
    // Mask pixels to user units: cap top to baseline spans capHeight.
    float capPx = ratio * px;
    float k = capHeight / capPx;
    // Centres on the ink across, and halfway from cap top to baseline in height, so descenders do
    // not push a label up.
    float inkCx = (tm.inkX0 + tm.inkX1) * 0.5f;
    float capMid = tm.baseline - capPx * 0.5f;
    // Applied from right to left: the text's middle goes to the origin, is scaled, then moves to
    // centre. condense narrows the width alone.
    Affine a = Affine::Translate(centre.x, centre.y) * Affine::Scale(k * condense, k) *
               Affine::Translate(-inkCx, -capMid);
    DrawMaskTransformed(m, a, paint);
    return true;
}

// Divides the alpha back out, so callers get a straight colour; outside the canvas or at zero
// alpha it is clear.
Color Canvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color::clear();
    const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    if (p[3] <= 0) return Color::clear();
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

SurfacePtr Canvas::ToSurface() const {
    SurfacePtr s = MakeSurface(w_, h_);
    if (!s) return s;
    SDL_LockSurface(s.get());
    for (int y = 0; y < h_; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        const float* p = &px_[static_cast<size_t>(y) * w_ * 4];
        for (int x = 0; x < w_; ++x, p += 4) {
            float a = std::clamp(p[3], 0.0f, 1.0f);
            Uint8* d = row + x * 4;
            if (a <= 0) {
                // Zero alpha would divide by zero below.
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            float inv = 255.0f / a;
            d[0] = static_cast<Uint8>(std::clamp(p[0] * inv + 0.5f, 0.0f, 255.0f));
            d[1] = static_cast<Uint8>(std::clamp(p[1] * inv + 0.5f, 0.0f, 255.0f));
            d[2] = static_cast<Uint8>(std::clamp(p[2] * inv + 0.5f, 0.0f, 255.0f));
            d[3] = static_cast<Uint8>(a * 255.0f + 0.5f);
        }
    }
    SDL_UnlockSurface(s.get());
    return s;
}

// Gives a fully transparent surface owned by the returned pointer, or null for a size below 1 or
// when SDL cannot create it.
SurfacePtr MakeSurface(int widthPx, int heightPx) {
    if (widthPx < 1 || heightPx < 1) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, 0);
    return SurfacePtr(s);
}

}  // namespace engine::art
