/*
 * Paints the stand-by pictures of the event screens in code, so they need no bundle. The three
 * sprites go through Cached, which makes a texture on the first request and keeps it in a static
 * of the calling function; ClockIcon does the same with one texture per pixel size.
 */
#include "progression/events/EventArt.h"

#include <cmath>
#include <map>

#include "engine/art/Canvas.h"
#include "engine/art/CardArt.h"

namespace EventArt {
namespace {

using engine::Color;
using engine::art::Canvas;
using engine::art::Paint;
using engine::art::Path;

// The slot is the caller's own static, so later calls wrap the same texture in a new Sprite. A
// plain function pointer is captured, so the drawing lambda can be kept without anything in it
// going stale.
engine::render::Sprite Cached(std::shared_ptr<engine::render::Texture>& slot, Canvas (*draw)(),
                              const char* name) {
    if (!slot) slot = engine::render::Texture::Drawn([draw] { return draw().ToSurface(); }, name);
    return engine::render::Sprite(slot);
}

Canvas Stone() {
    Canvas c(128, 128);
    Path p;
    p.AddEllipse(64, 70, 56, 48);
    c.Shadow(p, 6, {0, 4}, {0, 0, 0, 0.45f});
    c.Fill(p, Paint::Radial({56, 58}, 60, {0.86f, 0.84f, 0.8f, 1}, {0.5f, 0.48f, 0.46f, 1}));
    return c;
}

Canvas Backdrop() {
    Canvas c(220, 285);
    Path p;
    p.AddRect(0, 0, 220, 285);
    c.Fill(p, Paint::Linear({0, 0}, {0, 285}, {0.13f, 0.3f, 0.42f, 1}, {0.1f, 0.42f, 0.3f, 1}));
    return c;
}

Canvas GlowArt() {
    Canvas c(128, 128);
    Path p;
    p.AddCircle(64, 64, 63);
    // The gradient ends at the circle's own radius with alpha 0, so the glow fades out without a
    // visible rim.
    c.Fill(p, Paint::Radial({64, 64}, 63, {1, 0.92f, 0.55f, 0.8f}, {1, 0.85f, 0.3f, 0}));
    return c;
}

}  // namespace

engine::render::Sprite FallbackStone() {
    static std::shared_ptr<engine::render::Texture> t;
    return Cached(t, Stone, "event stone");
}

engine::render::Sprite FallbackPopupBackground() {
    static std::shared_ptr<engine::render::Texture> t;
    return Cached(t, Backdrop, "event backdrop");
}

engine::render::Sprite Glow() {
    static std::shared_ptr<engine::render::Texture> t;
    return Cached(t, GlowArt, "event glow");
}

std::shared_ptr<engine::render::Texture> ClockIcon(int sizePx) {
    static std::map<int, std::shared_ptr<engine::render::Texture>> cache;
    // A new size gets an empty entry here, which the code below fills through the reference.
    auto& t = cache[sizePx];
    if (!t) {
        Canvas c(sizePx, sizePx);
        // Everything scales with the size: at 100 pixels the radius is 45 and the rim 8 wide, so
        // it reaches 49 from the centre at 50 and stays on the canvas.
        const float r = sizePx * 0.45f, m = sizePx * 0.5f;
        Path face;
        face.AddCircle(m, m, r);
        c.Fill(face, Color{1, 1, 1, 1});
        c.Stroke(face, sizePx * 0.08f, Color{0.95f, 0.62f, 0.12f, 1});
        Path hands;
        hands.MoveTo(m, m).LineTo(m, m - r * 0.65f).MoveTo(m, m).LineTo(m + r * 0.45f, m);
        c.Stroke(hands, sizePx * 0.08f, Color{0.2f, 0.16f, 0.3f, 1});
        t = engine::render::Texture::FromSurface(c.ToSurface(), "event clock");
    }
    return t;
}

}  // namespace EventArt
