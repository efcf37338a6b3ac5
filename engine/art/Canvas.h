#pragma once
// A small anti-aliased software rasterizer. Pixels are premultiplied float
// RGBA, y down, (0, 0) the top-left corner of the top-left pixel. Paths are
// filled by scanline with 16 sub-scanlines per pixel row and exact horizontal
// span coverage, under the non-zero or even-odd rule; colours are composited
// source-over. Paint geometry (gradient points) is in the same user space as
// the paths, mapped through the current transform.
#include <string_view>
#include <vector>

#include "engine/art/Path.h"
#include "engine/art/Surface.h"
#include "engine/art/Text.h"
#include "engine/core/Math.h"

namespace engine::art {

struct GradientStop {
    float pos;  // 0..1
    Color color;
};

struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color color = Color::black();
    Pt p0{}, p1{};  // linear: from p0 to p1; radial: centre p0, radii p1.x, p1.y
    std::vector<GradientStop> stops;

    static Paint Solid(Color c);
    static Paint Linear(Pt from, Pt to, std::vector<GradientStop> stops);
    static Paint Linear(Pt from, Pt to, Color a, Color b) { return Linear(from, to, {{0, a}, {1, b}}); }
    static Paint Radial(Pt centre, float rx, float ry, std::vector<GradientStop> stops);
    static Paint Radial(Pt centre, float r, Color inner, Color outer) {
        return Radial(centre, r, r, {{0, inner}, {1, outer}});
    }
};

enum class FillRule { NonZero, EvenOdd };

// Single-channel coverage (0..1) in device pixels.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;

    Mask() = default;
    Mask(int width, int height) : w(width), h(height), a(static_cast<size_t>(width) * height, 0.0f) {}
    float At(int x, int y) const { return a[static_cast<size_t>(y) * w + x]; }
    // Three box passes (close to a Gaussian of sigma ~ radius / 1.7).
    void Blur(float radius);
};

class Canvas {
public:
    Canvas(int widthPx, int heightPx);

    int Width() const { return w_; }
    int Height() const { return h_; }

    // ---- state
    const Affine& Transform() const { return t_; }
    void SetTransform(const Affine& t) { t_ = t; }
    void Concat(const Affine& t) { t_ = t_ * t; }
    void Translate(float x, float y) { Concat(Affine::Translate(x, y)); }
    void Scale(float sx, float sy) { Concat(Affine::Scale(sx, sy)); }
    void Scale(float s) { Scale(s, s); }
    void Rotate(float radians) { Concat(Affine::Rotate(radians)); }
    void Save();
    void Restore();
    // Global alpha multiplied into every draw.
    void SetOpacity(float o) { opacity_ = o; }
    float Opacity() const { return opacity_; }

    // ---- drawing
    void Clear(Color c = Color::clear());
    void Fill(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero);
    void Fill(const Path& path, Color c, FillRule rule = FillRule::NonZero) {
        Fill(path, Paint::Solid(c), rule);
    }
    // Stroke width is in user units.
    void Stroke(const Path& path, float width, const Paint& paint, bool roundCaps = true);
    void Stroke(const Path& path, float width, Color c, bool roundCaps = true) {
        Stroke(path, width, Paint::Solid(c), roundCaps);
    }
    // Soft shadow or glow of a filled path: blurred by `blurPx` device pixels, moved
    // by the device offset.
    void Shadow(const Path& path, float blurPx, Pt offsetPx, Color c);
    // Paint composited through a device-space mask placed at (dx, dy).
    void DrawMask(const Mask& mask, int dx, int dy, const Paint& paint);
    // Paint through a mask placed by `maskToUser` (mask pixel space to user space),
    // bilinear sampled.
    void DrawMaskTransformed(const Mask& mask, const Affine& maskToUser, const Paint& paint);
    // Clears what the path covers (knock-outs in icons).
    void Erase(const Path& path, FillRule rule = FillRule::NonZero);
    // Multiplies every pixel by the mask's coverage (clipping a finished layer).
    void ApplyMask(const Mask& mask);
    // Another canvas composited at a device offset.
    void DrawCanvas(const Canvas& src, int dx, int dy, float opacity = 1.0f);

    // Text centred on `centre` (user space): the cap height spans `capHeight` user
    // units and the ink is centred horizontally; `condense` narrows it. False when
    // the font cannot be loaded.
    bool DrawTextCentred(std::string_view utf8, FontFace face, float capHeight, Pt centre, const Paint& paint,
                         float condense = 1.0f);

    // Coverage of a path in device pixels (for masks, shadows, tests).
    Mask Coverage(const Path& path, FillRule rule = FillRule::NonZero) const;

    // ---- pixels
    float* Data() { return px_.data(); }
    const float* Data() const { return px_.data(); }
    // Straight-alpha colour of a pixel (clear outside).
    Color PixelAt(int x, int y) const;
    SurfacePtr ToSurface() const;

private:
    void FillPolys(const std::vector<std::vector<Pt>>& polys, const Paint& paint, FillRule rule);

    int w_, h_;
    std::vector<float> px_;
    Affine t_{};
    float opacity_ = 1.0f;
    std::vector<std::pair<Affine, float>> stack_;
};

}  // namespace engine::art
