/*
 * Draws the artwork of an event theme from vector shapes and returns it as named sprites, one
 * bundle at a time. BundleSprites picks the drawing functions for a bundle name; each builds its
 * own Canvas, painting from back to front with fixed colours and colours taken from the Theme.
 * Sprite then turns the finished canvas into RGBA pixels through ToImage. Scattered details are
 * placed by sine, cosine and remainder formulas instead of random numbers, so a theme gives the
 * same layout on every run. The theme's motif chooses between a Frost look and a green, leafy one.
 */
#include "tools/eventart/EventArtwork.h"

#include <SDL.h>

#include <cmath>

#include "engine/art/Canvas.h"

namespace eventart {
namespace {

using engine::Color;
using engine::art::Canvas;
using engine::art::Paint;
using engine::art::Path;
using engine::art::Pt;

constexpr float kPi = 3.14159265f;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Copies the canvas into tightly packed pixels, four bytes each in R, G, B, A order. If the
// surface can't be made or converted, the image is returned as it was constructed, without pixels.
engine::Image ToImage(const Canvas& c) {
    engine::Image img;
    auto surface = c.ToSurface();
    if (!surface) return img;
    // This surface is a raw pointer owned here, so any return added below must free it first.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return img;
    img.w = rgba->w;
    img.h = rgba->h;
    img.rgba.resize(static_cast<size_t>(img.w) * img.h * 4);
    // Rows are copied one at a time because a surface's pitch may be larger than its width times
    // 4. The source advances by pitch, the destination by exactly w * 4.
    for (int y = 0; y < img.h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + img.w * 4, img.rgba.begin() + static_cast<std::ptrdiff_t>(y) * img.w * 4);
    }
    SDL_FreeSurface(rgba);
    return img;
}

engine::BundleSprite Sprite(const std::string& name, const Canvas& c) {
    return {name, ToImage(c)};
}

// --- scenery pieces ---

void Hills(Canvas& c, const Theme& t, float w, float h, float top, int count, float seed) {
    // Layers go from back to front, each starting lower and covering the one before. With h = 960,
    // top = 528 and count = 3 they start at y = 528, 672 and 816.
    for (int i = 0; i < count; ++i) {
        const float y = top + (h - top) * static_cast<float>(i) / static_cast<float>(count);
        Path p;
        p.MoveTo(0, h);
        p.LineTo(0, y);
        const int bumps = 3;
        for (int b = 0; b < bumps; ++b) {
            const float x0 = w * b / bumps, x1 = w * (b + 1) / bumps;
            // The sine keeps lift between 0 and a tenth of h. A quadratic curve rises only half
            // way to its control point, so placing that point at twice the lift makes the bump
            // exactly lift high. The seed and layer number shift the wave so that layers differ.
            const float lift = h * 0.05f * (1 + std::sin(seed + b * 1.7f + i));
            p.QuadTo((x0 + x1) / 2, y - lift * 2, x1, y);
        }
        p.LineTo(w, h);
        p.Close();
        // Runs from 0 for the back layer to 1 for the front one; max avoids dividing by zero when
        // there is a single layer. The back layer's upper colour takes 35% of the lower sky
        // colour, which fades it into the distance, and the front layer takes none.
        const float shade = static_cast<float>(i) / static_cast<float>(std::max(1, count - 1));
        c.Fill(p, Paint::Linear({0, y - h * 0.05f}, {0, h}, Mix(t.ground, t.skyBottom, 0.35f * (1 - shade)),
                                Mix(t.ground, t.groundDark, shade)));
    }
}

// Stands a tree on the line y = base, centred on cx. All its measures are fractions of size, so it
// scales as a whole. The trunk is painted first so that the foliage covers its upper end.
void Tree(Canvas& c, const Theme& t, float cx, float base, float size) {
    Path trunk;
    trunk.AddRoundRect(cx - size * 0.07f, base - size * 0.35f, size * 0.14f, size * 0.35f, size * 0.03f);
    c.Fill(trunk, Color{0.42f, 0.28f, 0.17f, 1});
    if (t.motif == Theme::Motif::Frost) {
        // Three tiers from the bottom up, each narrower than the last. They are 0.22 of size apart
        // but 0.38 tall, so each overlaps the one below and no gap shows.
        for (int i = 0; i < 3; ++i) {
            const float y = base - size * (0.3f + 0.22f * i);
            const float half = size * (0.42f - 0.1f * i);
            Path layer;
            layer.AddPolygon({{cx - half, y}, {cx + half, y}, {cx, y - size * 0.38f}});
            c.Shadow(layer, 3, {0, 3}, {0, 0, 0, 0.25f});
            c.Fill(layer, Paint::Linear({cx - half, y}, {cx + half, y}, Color{0.12f, 0.38f, 0.36f, 1},
                                        Color{0.2f, 0.52f, 0.48f, 1}));
            // The snow shares the tier's tip. At its lower edge the tier is about 0.47 of half
            // wide on either side, so 0.45 keeps the snow just inside the slopes.
            Path snow;
            snow.AddPolygon({{cx - half * 0.45f, y - size * 0.2f},
                             {cx + half * 0.45f, y - size * 0.2f},
                             {cx, y - size * 0.38f}});
            c.Fill(snow, Color{0.95f, 0.98f, 1, 1});
        }
    } else {
        // Offsets from the foot of the trunk in units of size, negative y being up. The circles
        // form one path so that the shadow and gradient treat the crown as a single shape.
        const Pt blobs[4] = {{0, -0.62f}, {-0.22f, -0.48f}, {0.22f, -0.48f}, {0, -0.4f}};
        Path crown;
        for (auto b : blobs) crown.AddCircle(cx + b.x * size, base + b.y * size, size * 0.26f);
        c.Shadow(crown, 4, {0, 4}, {0, 0, 0, 0.25f});
        c.Fill(crown, Paint::Radial({cx - size * 0.1f, base - size * 0.66f}, size * 0.6f,
                                    Color{0.45f, 0.75f, 0.3f, 1}, Color{0.16f, 0.45f, 0.18f, 1}));
        // Unequal angle steps for x and y scatter the fruit irregularly while keeping it within
        // 0.22 of size sideways and 0.12 vertically of the crown's middle.
        for (int i = 0; i < 4; ++i) {
            Path fruit;
            fruit.AddCircle(cx + std::cos(i * 1.9f) * size * 0.22f,
                            base - size * 0.55f + std::sin(i * 2.3f) * size * 0.12f, size * 0.035f);
            c.Fill(fruit, Color{0.92f, 0.3f, 0.25f, 1});
        }
    }
}

// Spreads five flowers around (cx, cy), up to 0.35 of size sideways and 0.2 vertically. Each stem
// is drawn before its petals so that the bloom hides its top.
void Flowers(Canvas& c, float cx, float cy, float size, Color petal) {
    for (int f = 0; f < 5; ++f) {
        const float fx = cx + std::cos(f * 2.4f) * size * 0.35f, fy = cy + std::sin(f * 1.7f) * size * 0.2f;
        Path stem;
        stem.MoveTo(fx, fy).LineTo(fx, fy + size * 0.35f);
        c.Stroke(stem, size * 0.03f, Color{0.2f, 0.5f, 0.2f, 1});
        // Petals sit 72 degrees apart. Their centres are about 0.07 of size from each other and
        // their radius is 0.05, so neighbours overlap; the yellow heart then covers the small gap
        // in the middle.
        for (int p = 0; p < 5; ++p) {
            Path leaf;
            const float a = p * 2 * kPi / 5;
            leaf.AddCircle(fx + std::cos(a) * size * 0.06f, fy + std::sin(a) * size * 0.06f, size * 0.05f);
            c.Fill(leaf, petal);
        }
        Path heart;
        heart.AddCircle(fx, fy, size * 0.04f);
        c.Fill(heart, Color{1, 0.85f, 0.25f, 1});
    }
}

// Draws six arms 60 degrees apart, each with two side twigs that leave it at 60% of its length,
// about 40 degrees to either side. Every MoveTo starts a separate line, and the line width follows
// r so small flakes stay fine.
void Snowflake(Canvas& c, float cx, float cy, float r, Color col) {
    Path p;
    for (int i = 0; i < 6; ++i) {
        const float a = i * kPi / 3;
        const float ex = cx + std::cos(a) * r, ey = cy + std::sin(a) * r;
        p.MoveTo(cx, cy).LineTo(ex, ey);
        const float mx = cx + std::cos(a) * r * 0.6f, my = cy + std::sin(a) * r * 0.6f;
        p.MoveTo(mx, my).LineTo(mx + std::cos(a + 0.7f) * r * 0.3f, my + std::sin(a + 0.7f) * r * 0.3f);
        p.MoveTo(mx, my).LineTo(mx + std::cos(a - 0.7f) * r * 0.3f, my + std::sin(a - 0.7f) * r * 0.3f);
    }
    c.Stroke(p, r * 0.12f, col);
}

// Paints sky, sun, hills, motif details and an optional veil, in that order. With table set, the
// hills start lower, there are more flakes or clouds, and the veil is added.
Canvas Backdrop(const Theme& t, int w, int h, bool table) {
    Canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Path sky;
    sky.AddRect(0, 0, fw, fh);
    c.Fill(sky, Paint::Linear({0, 0}, {0, fh}, t.skyTop, t.skyBottom));
    Path sun;
    sun.AddCircle(fw * 0.78f, fh * 0.16f, fw * 0.09f);
    // The gradient reaches to 0.2 of the width but the disc ends at 0.09, so the sun is still
    // partly opaque at its rim and keeps a visible edge.
    c.Fill(sun, Paint::Radial({fw * 0.78f, fh * 0.16f}, fw * 0.2f, Color{1, 0.97f, 0.8f, 0.9f},
                              Color{1, 0.9f, 0.6f, 0}));
    Hills(c, t, fw, fh, fh * (table ? 0.55f : 0.3f), table ? 3 : 4,
          t.motif == Theme::Motif::Frost ? 2.0f : 0.5f);
    if (t.motif == Theme::Motif::Frost) {
        // The remainder wraps evenly stepped positions back into the picture: at width 540, flake
        // 6 lands at 583.8 - 540 = 43.8. The i % 3 term cycles through three sizes.
        for (int i = 0; i < (table ? 26 : 18); ++i)
            Snowflake(c, std::fmod(i * 97.3f, fw), std::fmod(i * 61.7f, fh * 0.9f),
                      fw * (0.012f + 0.006f * (i % 3)), Color{1, 1, 1, 0.55f});
    } else {
        for (int i = 0; i < (table ? 10 : 7); ++i) {
            Path cloud;
            // x wraps around the width, while y stays in the band from 0.06 to 0.24 of the height,
            // so the clouds keep to the upper sky.
            const float x = std::fmod(i * 143.0f, fw), y = fh * 0.06f + std::fmod(i * 37.0f, fh * 0.18f);
            cloud.AddEllipse(x, y, fw * 0.07f, fw * 0.025f);
            cloud.AddEllipse(x + fw * 0.04f, y - fw * 0.015f, fw * 0.05f, fw * 0.025f);
            c.Fill(cloud, Color{1, 1, 1, 0.5f});
        }
    }
    if (table) {
        // Darker in the middle so the cards stand out.
        Path veil;
        veil.AddRect(0, 0, fw, fh);
        c.Fill(veil,
               Paint::Radial({fw / 2, fh * 0.55f}, fh * 0.55f, Color{0, 0, 0, 0.35f}, Color{0, 0, 0, 0.05f}));
    }
    return c;
}

Canvas StoneArt(const Theme& t, int kind) {  // 0 normal, 1 cleared, 2 outline
    Canvas c(128, 128);
    Path p;
    p.AddEllipse(64, 68, 54, 46);
    // The outline uses the same ellipse and canvas size as the solid stones, so it lines up with
    // them when laid on top. Its stroke reaches 4 pixels beyond the ellipse and still fits the
    // canvas.
    if (kind == 2) {
        c.Stroke(p, 8, Color{1, 0.95f, 0.6f, 0.95f});
        return c;
    }
    c.Shadow(p, 6, {0, 5}, {0, 0, 0, 0.45f});
    // A cleared stone takes its colours from the theme's accent, lightened and darkened; a normal
    // one uses the theme's stone colours directly.
    const Color top = kind == 1 ? Mix(t.accent, Color{1, 1, 1, 1}, 0.35f) : t.stone;
    const Color bottom = kind == 1 ? Mix(t.accent, Color{0.3f, 0.2f, 0, 1}, 0.3f) : t.stoneDark;
    c.Fill(p, Paint::Radial({54, 54}, 70, top, bottom));
    Path rim;
    rim.AddEllipse(64, 64, 44, 34);
    c.Stroke(rim, 4, Color{1, 1, 1, 0.3f});
    if (kind == 1) {
        Path shine;
        shine.AddEllipse(50, 44, 20, 9);
        c.Fill(shine, Color{1, 1, 1, 0.45f});
    }
    return c;
}

// Coordinates assume the canvas sizes given here, which TrailArt sets. Lines keep at least 15
// pixels from the left and right sides, half the widest stroke of 30, so a trail's edges aren't
// cut: x = 24 leaves 9 and x = 210 in a width of 240 leaves 15.
Path TrailPath(int kind) {  // 0 straight 48x256, 1 right 240x256, 2 L 180x256
    Path p;
    if (kind == 0) {
        p.MoveTo(24, 256).LineTo(24, 0);
    } else if (kind == 1) {
        p.MoveTo(120, 256).CubicTo(120, 150, 210, 110, 210, 0);
    } else {
        p.MoveTo(165, 236).LineTo(70, 236).QuadTo(24, 236, 24, 190).LineTo(24, 0);
    }
    return p;
}

Canvas TrailArt(const Theme& t, int kind, bool passed) {
    // These widths must change together with the coordinates in TrailPath.
    const int w = kind == 0 ? 48 : kind == 1 ? 240 : 180;
    Canvas c(w, 256);
    Path p = TrailPath(kind);
    // Both styles stroke the same path from widest to narrowest, so each wider stroke remains
    // visible as a border around the next.
    if (passed) {
        c.Stroke(p, 30, Mix(t.accent, Color{1, 1, 1, 1}, 0.15f).WithAlpha(0.5f));
        c.Stroke(p, 20, t.accent);
        c.Stroke(p, 6, Color{1, 0.97f, 0.75f, 1});
    } else {
        c.Stroke(p, 24, Color{0, 0, 0, 0.18f});
        c.Stroke(p, 18, Mix(t.stone, t.skyBottom, 0.3f));
        c.Stroke(p, 4, Color{1, 1, 1, 0.45f});
    }
    return c;
}

Canvas TrophyArt(const Theme& t) {
    Canvas c(256, 256);
    const Color light = Mix(t.accent, Color{1, 1, 1, 1}, 0.45f),
                dark = Mix(t.accent, Color{0.2f, 0.1f, 0, 1}, 0.4f);
    Path glow;
    glow.AddCircle(128, 110, 120);
    c.Fill(glow, Paint::Radial({128, 110}, 120, Color{1, 0.95f, 0.7f, 0.55f}, Color{1, 0.9f, 0.5f, 0}));
    Path cup;
    cup.MoveTo(70, 40)
        .LineTo(186, 40)
        .CubicTo(186, 120, 160, 150, 128, 152)
        .CubicTo(96, 150, 70, 120, 70, 40)
        .Close();
    Path handles;
    // The handles are painted before the cup so that its body overlaps the places where they join
    // it.
    handles.MoveTo(72, 60).CubicTo(30, 60, 34, 118, 86, 122);
    handles.MoveTo(184, 60).CubicTo(226, 60, 222, 118, 170, 122);
    c.Stroke(handles, 12, dark);
    c.Shadow(cup, 5, {0, 4}, {0, 0, 0, 0.35f});
    // The gradient spans the cup's rim from x = 70 to 186, with the light stop at 35%, about x =
    // 111. The off-centre highlight makes the cup look round.
    c.Fill(cup, Paint::Linear({70, 0}, {186, 0}, {{0, dark}, {0.35f, light}, {1, t.accent}}));
    Path stem;
    stem.AddRect(116, 150, 24, 34);
    c.Fill(stem, dark);
    Path base;
    base.AddRoundRect(78, 184, 100, 34, 8);
    c.Fill(base, Paint::Linear({0, 184}, {0, 218}, t.accent, dark));
    Path star;
    star.AddStar(128, 88, 26, 11, 5, -kPi / 2);
    c.Fill(star, Color{1, 1, 1, 0.9f});
    return c;
}

Canvas BadgeArt(const Theme& t) {
    Canvas c(160, 160);
    Path disc;
    disc.AddCircle(80, 80, 70);
    c.Shadow(disc, 5, {0, 4}, {0, 0, 0, 0.4f});
    c.Fill(disc, Paint::Linear({0, 10}, {0, 150}, t.skyTop, t.ground));
    // Half of the stroke falls outside the disc, giving an outer radius of 75 on a canvas that
    // reaches 80 from the centre.
    c.Stroke(disc, 10, t.accent);
    if (t.motif == Theme::Motif::Frost) {
        Snowflake(c, 80, 80, 40, Color{1, 1, 1, 1});
    } else {
        Path leaf;
        leaf.MoveTo(80, 34).CubicTo(124, 54, 118, 112, 80, 128).CubicTo(42, 112, 36, 54, 80, 34).Close();
        c.Fill(leaf, Color{0.5f, 0.85f, 0.35f, 1});
        Path vein;
        vein.MoveTo(80, 44).LineTo(80, 122);
        c.Stroke(vein, 5, Color{0.2f, 0.5f, 0.2f, 1});
    }
    return c;
}

Canvas PointerArt(const Theme& t) {
    Canvas c(110, 110);
    Path pin;
    // The outline is mirrored about x = 55: paired x values add up to 110, the canvas width. The
    // tip lies at (55, 104), so moving it changes where the pin points within the sprite.
    pin.MoveTo(55, 104)
        .CubicTo(30, 70, 14, 56, 14, 40)
        .CubicTo(14, 18, 32, 4, 55, 4)
        .CubicTo(78, 4, 96, 18, 96, 40)
        .CubicTo(96, 56, 80, 70, 55, 104)
        .Close();
    c.Shadow(pin, 4, {0, 4}, {0, 0, 0, 0.4f});
    c.Fill(pin, Paint::Linear({14, 0}, {96, 0}, Mix(t.accent, Color{1, 1, 1, 1}, 0.3f), t.accent));
    Path star;
    star.AddStar(55, 40, 22, 9, 5, -kPi / 2);
    c.Fill(star, Color{1, 1, 1, 1});
    return c;
}

// Draws scenery piece i, from 0 to 3. The ground shadow comes first and spans y = 170 to 194, so
// the trees, hut and rock, whose feet are at 182 or 186, appear to stand in it.
Canvas ArtPiece(const Theme& t, int i) {
    Canvas c(200, 200);
    Path shadow;
    shadow.AddEllipse(100, 182, 70, 12);
    c.Fill(shadow, Color{0, 0, 0, 0.2f});
    switch (i) {
        case 0:
            Tree(c, t, 100, 186, 190);
            break;
        case 1:
            if (t.motif == Theme::Motif::Frost) {
                Path hut;
                hut.AddRect(50, 110, 100, 72);
                c.Fill(hut, Color{0.55f, 0.35f, 0.22f, 1});
                Path roof;
                // The roof overhangs the walls by 14 pixels on each side and reaches 4 pixels
                // below their top, which leaves no seam.
                roof.AddPolygon({{36, 114}, {164, 114}, {100, 54}});
                c.Fill(roof, Color{0.95f, 0.97f, 1, 1});
                Path window;
                window.AddRect(86, 130, 28, 24);
                c.Fill(window, Color{1, 0.85f, 0.4f, 1});
            } else {
                Flowers(c, 100, 120, 180, Color{0.95f, 0.55f, 0.75f, 1});
            }
            break;
        case 2: {
            Path rock;
            rock.MoveTo(30, 182)
                .CubicTo(30, 120, 70, 96, 104, 100)
                .CubicTo(150, 104, 176, 140, 172, 182)
                .Close();
            c.Fill(rock,
                   Paint::Linear({0, 100}, {0, 182}, Mix(t.stone, Color{1, 1, 1, 1}, 0.2f), t.stoneDark));
            if (t.motif == Theme::Motif::Frost) {
                Path cap;
                cap.MoveTo(48, 128)
                    .CubicTo(70, 100, 140, 96, 160, 136)
                    .CubicTo(120, 124, 80, 124, 48, 128)
                    .Close();
                c.Fill(cap, Color{0.96f, 0.98f, 1, 1});
            } else {
                Flowers(c, 130, 160, 90, Color{1, 0.95f, 0.4f, 1});
            }
            break;
        }
        // Piece 3, and any number without its own case, is a pair of trees; the smaller is drawn
        // second and so stands in front.
        default:
            Tree(c, t, 70, 186, 150);
            Tree(c, t, 135, 186, 120);
            break;
    }
    return c;
}

}  // namespace

// Builds only the requested bundle, drawing its sprites anew on each call. An unknown bundle name
// gives an empty list. The sprite names are fixed strings, so renaming one here affects whatever
// looks it up.
std::vector<engine::BundleSprite> BundleSprites(const Theme& t, const std::string& bundle) {
    if (bundle == "art") {
        std::vector<engine::BundleSprite> out;
        // Pieces count from 0 but names from 1, so ArtPiece 0 becomes "Art1" and ArtPiece 3
        // becomes "Art4".
        for (int i = 0; i < 4; ++i) out.push_back(Sprite("Art" + std::to_string(i + 1), ArtPiece(t, i)));
        return out;
    }
    if (bundle == "backgrounds")
        return {Sprite("BG_G", Backdrop(t, 540, 960, true)), Sprite("BG_P", Backdrop(t, 440, 570, false))};
    if (bundle == "icons")
        return {Sprite("Icon", BadgeArt(t)), Sprite("Pointer", PointerArt(t)),
                Sprite("Trophy", TrophyArt(t))};
    // Each trail shape appears twice, first plain and then passed. Both use the same path and
    // canvas size, so one can replace the other without shifting.
    if (bundle == "paths")
        return {Sprite("TR_N", TrailArt(t, 1, false)), Sprite("TR_P", TrailArt(t, 1, true)),
                Sprite("TL_N", TrailArt(t, 2, false)), Sprite("TL_P", TrailArt(t, 2, true)),
                Sprite("TS_N", TrailArt(t, 0, false)), Sprite("TS_P", TrailArt(t, 0, true))};
    if (bundle == "steps")
        return {Sprite("S_C", StoneArt(t, 1)), Sprite("S_N", StoneArt(t, 0)), Sprite("S_R", StoneArt(t, 2))};
    return {};
}

}  // namespace eventart
