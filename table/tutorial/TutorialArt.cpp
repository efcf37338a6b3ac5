/*
 * Paints the hand, the focus frame and the dim with vector calls and hands each out as a sprite.
 * Every Draw function checks its pixel size first and returns null when it is out of range. The
 * sprite getters build their sprite once and give the on-demand texture the matching Draw function
 * as a callback, so the size named in the getter and the size the callback draws have to agree.
 */
#include "table/tutorial/TutorialArt.h"

#include <cmath>
#include <mutex>

#include "engine/art/Canvas.h"
#include "engine/art/CardArt.h"

namespace Quenbrook::Utilites::TutorialArt {

namespace art = engine::art;
using engine::Color;

namespace {

// The hand is laid out in a 100 x 125 unit box, y down.
constexpr float kBoxW = 100.0f;

const Color kInk{0.17f, 0.20f, 0.25f, 1.0f};
const Color kCuff{0.24f, 0.48f, 0.85f, 1.0f};

art::Paint Glove() {
    return art::Paint::Linear({0, 0}, {0, 125}, Color{1, 1, 1, 1}, Color{0.88f, 0.91f, 0.95f, 1});
}

// The outline follows the fill, so a piece painted later covers the outlines of earlier ones where
// they overlap.
void Piece(art::Canvas& c, const art::Path& p, const art::Paint& fill) {
    c.Fill(p, fill);
    c.Stroke(p, 3.2f, kInk);
}

// Drawn when first shown: most sessions never see the tutorial.
template <class Draw>
engine::render::Sprite MakeSprite(int widthPx, int heightPx, Draw draw, const char* name) {
    engine::render::Sprite sprite(
        engine::render::Texture::OnDemand(widthPx, heightPx, std::move(draw), name));
    sprite.name = name;
    return sprite;
}

}  // namespace

art::SurfacePtr DrawPointerHand(int widthPx) {
    if (widthPx < 8 || widthPx > art::kMaxArtSize) return nullptr;
    const int heightPx = static_cast<int>(std::lround(widthPx * 1.25f));
    art::Canvas c(widthPx, heightPx);
    c.Scale(static_cast<float>(widthPx) / kBoxW);

    art::Path index, palm, thumb, cuff;
    index.AddRoundRect(20, 3, 22, 66, 11);
    palm.AddRoundRect(16, 60, 72, 50, 20);
    art::Path thumbShape;
    // Built around the origin, near the thumb's lower end, because that is the point the rotation
    // turns it about.
    thumbShape.AddRoundRect(-10, -30, 20, 40, 10);
    thumb.Append(thumbShape, art::Affine::Translate(20, 94) * art::Affine::Rotate(-0.75f));
    cuff.AddRoundRect(24, 104, 58, 18, 6);
    art::Path knuckles[3];
    knuckles[0].AddRoundRect(40, 46, 19, 30, 9.5f);
    knuckles[1].AddRoundRect(56, 50, 18, 28, 9);
    knuckles[2].AddRoundRect(71, 56, 16, 26, 8);

    art::Path all;
    // All pieces are joined so that the hand casts one shadow, laid down before any piece;
    // separate shadows would darken neighbouring pieces.
    for (const art::Path* p : {&index, &palm, &thumb, &cuff, &knuckles[0], &knuckles[1], &knuckles[2]})
        all.Append(*p);
    // The shadow's blur and offset are multiplied by the scale here, while stroke widths are
    // passed in box units. At 300 pixels the unit is 3, so the blur is 12.
    const float unit = static_cast<float>(widthPx) / kBoxW;
    c.Shadow(all, 4.0f * unit, {2.5f * unit, 4.0f * unit}, Color{0, 0, 0, 0.45f});

    // Painted from back to front: the index finger comes last and hides the top edge of the palm
    // where it joins.
    Piece(c, cuff, art::Paint::Solid(kCuff));
    Piece(c, palm, Glove());
    Piece(c, thumb, Glove());
    for (auto& k : knuckles) Piece(c, k, Glove());
    Piece(c, index, Glove());
    // A crease across the back of the glove.
    art::Path crease;
    crease.MoveTo(46, 88).QuadTo(60, 93, 74, 86);
    c.Stroke(crease, 2.2f, Color{0.17f, 0.20f, 0.25f, 0.55f});
    return c.ToSurface();
}

art::SurfacePtr DrawFocusFrame(float cardW, float cardH, float margin, float scale) {
    // For a 140 x 196 card with margin 26 at scale 2 this gives 384 x 496, the size FocusFrame
    // asks for.
    const int w = static_cast<int>(std::lround((cardW + 2 * margin) * scale));
    const int h = static_cast<int>(std::lround((cardH + 2 * margin) * scale));
    if (w < 8 || h < 8 || w > art::kMaxArtSize || h > art::kMaxArtSize) return nullptr;
    art::Canvas c(w, h);
    c.Scale(scale);
    art::Path frame;
    const float inset = margin * 0.5f;
    frame.AddRoundRect(inset, inset, cardW + margin, cardH + margin, 18);
    const Color gold{1.0f, 0.84f, 0.29f, 1.0f};
    // Widest and faintest first, so the overlapping strokes grow stronger toward the line. With
    // margin 26 the widest is 23.4 units, of which 11.7 fall outside the path, within the 13 units
    // of inset.
    const float glow[][2] = {{margin * 0.9f, 0.10f}, {margin * 0.6f, 0.18f}, {margin * 0.35f, 0.30f}};
    for (const auto& g : glow) c.Stroke(frame, g[0], Color{gold.r, gold.g, gold.b, g[1]});
    c.Stroke(frame, 5.0f, gold);
    c.Stroke(frame, 1.5f, Color{1, 1, 1, 0.75f});
    return c.ToSurface();
}

art::SurfacePtr DrawDim(int widthPx, int heightPx) {
    if (widthPx < 2 || heightPx < 2 || widthPx > art::kMaxArtSize || heightPx > art::kMaxArtSize)
        return nullptr;
    art::Canvas c(widthPx, heightPx);
    const float w = static_cast<float>(widthPx), h = static_cast<float>(heightPx);
    art::Path all;
    all.AddRect(0, 0, w, h);
    const Color inner{0.0f, 0.02f, 0.01f, 0.62f}, outer{0.0f, 0.01f, 0.0f, 0.82f};
    // The radii are three quarters of the sides, so a corner lies at about 0.94 of the gradient
    // and the middle of an edge at 0.67: the corners come out darkest.
    c.Fill(all, art::Paint::Radial({w / 2, h / 2}, w * 0.75f, h * 0.75f, {{0, inner}, {1, outer}}));
    return c.ToSurface();
}

engine::render::Sprite Dim() {
    static std::once_flag once;
    static engine::render::Sprite sprite;
    // Filled once even if several threads arrive together; callers get a copy of the finished
    // sprite.
    std::call_once(once, [] {
        sprite = MakeSprite(
            108, 192, [] { return DrawDim(108, 192); }, "ftue/dim");
    });
    return sprite;
}

engine::render::Sprite PointerHand() {
    static std::once_flag once;
    static engine::render::Sprite sprite;
    std::call_once(once, [] {
        sprite = MakeSprite(
            300, 375, [] { return DrawPointerHand(300); }, "ftue/hand");
    });
    return sprite;
}

engine::render::Sprite FocusFrame() {
    static std::once_flag once;
    static engine::render::Sprite sprite;
    std::call_once(once, [] {
        sprite = MakeSprite(
            384, 496, [] { return DrawFocusFrame(140, 196, 26, 2.0f); }, "ftue/frame");
    });
    return sprite;
}

}  // namespace Quenbrook::Utilites::TutorialArt
