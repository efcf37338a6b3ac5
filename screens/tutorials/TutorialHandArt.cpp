#include "screens/tutorials/TutorialHandArt.h"

#include <numbers>

#include "engine/art/Canvas.h"

namespace Quenbrook::Tutorials {

namespace {

engine::art::SurfacePtr DrawHand(int px, bool pointingRight) {
    using engine::Color;
    using engine::art::Paint;
    using engine::art::Path;
    engine::art::Canvas c(px, px);
    const float s = static_cast<float>(px) / 100.0f;
    c.Scale(s);
    if (pointingRight) {
        // The pointing-down drawing turned a quarter: the tip moves to the right edge.
        c.Translate(0, 100);
        c.Rotate(-std::numbers::pi_v<float> / 2);
    }
    const Color skin = Color::FromHex(0xFFD9B8);
    const Color skinDark = Color::FromHex(0xF2B48C);
    const Color ink = Color::FromHex(0x5A3420);
    const Color cuff = Color::FromHex(0x2F7FD8);

    Path finger;
    finger.AddRoundRect(41, 44, 18, 54, 9);
    Path fist;
    fist.AddRoundRect(24, 14, 56, 46, 17);
    Path thumb;
    thumb.AddEllipse(27, 46, 11, 15);
    Path sleeve;
    sleeve.AddRoundRect(27, 2, 50, 16, 5);

    Path all;
    all.Append(finger).Append(fist).Append(thumb).Append(sleeve);
    c.Shadow(all, 4 * s, {2 * s, 3 * s}, Color{0, 0, 0, 0.35f});

    const Paint skinPaint = Paint::Linear({20, 0}, {80, 100}, skin, skinDark);
    c.Fill(fist, skinPaint);
    c.Stroke(fist, 3, ink);
    c.Fill(thumb, skinPaint);
    c.Stroke(thumb, 3, ink);
    c.Fill(finger, skinPaint);
    c.Stroke(finger, 3, ink);
    // Knuckle creases of the folded fingers and the nail of the pointing one.
    for (float x : {53.0f, 66.0f}) {
        Path crease;
        crease.MoveTo(x, 40).LineTo(x, 56);
        c.Stroke(crease, 2.2f, ink.WithAlpha(0.7f));
    }
    Path nail;
    nail.AddRoundRect(45, 80, 10, 13, 4);
    c.Fill(nail, Color{1, 1, 1, 0.55f});
    c.Fill(sleeve, cuff);
    c.Stroke(sleeve, 3, ink);
    return c.ToSurface();
}

}  // namespace

engine::render::Sprite TutorialHandSprite(int px, bool pointingRight) {
    // Drawn when first shown: a feature tutorial is rarely on screen.
    return engine::render::Sprite(engine::render::Texture::OnDemand(
        px, px, [px, pointingRight] { return DrawHand(px, pointingRight); }, "tutorial hand"));
}

}  // namespace Quenbrook::Tutorials
