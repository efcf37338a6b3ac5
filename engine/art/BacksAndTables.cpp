// Card backs (patterns in a 1000 x 1400 design space) and full-screen table
// backgrounds (computed per pixel: gradient, vignette, mottling and grain).
#include <spdlog/spdlog.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/art/ArtCommon.h"
#include "engine/art/CardArt.h"
#include "engine/art/Shapes.h"

namespace engine::art {

using namespace detail;

namespace {

constexpr float kW = 1000, kH = 1400;
// The same corner CardShape gives a card 1000 wide: 1000 x 0.072.
constexpr float kCorner = 72;
constexpr float kInset = 46;  // white margin around the pattern

// One card back. A pattern may paint the whole design space and past it, because Field trims it to
// the inner area.
struct BackStyle {
    const char* name;
    Color paper;  // margin colour
    Color ink;    // field colour
    std::function<void(Canvas&, const BackStyle&)> pattern;
};

// Draws `pattern` onto its own layer clipped to the back's inner field.
void Field(Canvas& c, const BackStyle& st) {
    // The layer has the pixel size and transform of c, so design coordinates and mask pixels
    // agree, and the pattern cannot spill onto the paper margin already painted on c.
    Canvas layer(c.Width(), c.Height());
    layer.SetTransform(c.Transform());
    Path inner;
    // Comes to 908 x 1308 with a corner of 44.4, tighter than the card's 72 because it lies
    // further in.
    inner.AddRoundRect(kInset, kInset, kW - 2 * kInset, kH - 2 * kInset, kCorner - kInset * 0.6f);
    st.pattern(layer, st);
    layer.ApplyMask(layer.Coverage(inner));
    c.DrawCanvas(layer, 0, 0);
    // Drawn on c after the layer, so the line covers the cut edge of the pattern.
    c.Stroke(inner, 8, Darken(st.ink, 0.25f));
}

void Lattice(Canvas& c, const BackStyle& st) {
    Path all;
    all.AddRect(0, 0, kW, kH);
    c.Fill(all,
           Paint::Radial({500, 700}, 760, 860, {{0, Lighten(st.ink, 0.18f)}, {1, Darken(st.ink, 0.2f)}}));
    Path lines;
    // Each line moves kH sideways on its way across the height, a 45 degree slope, so the starts
    // begin kH left of the card; otherwise a corner would stay empty.
    for (float d = -kH; d < kW + kH; d += 64) {
        lines.MoveTo(d, 0).LineTo(d + kH, kH);
        lines.MoveTo(d, kH).LineTo(d + kH, 0);
    }
    // All lines share one path, so the translucent ink is blended once per pixel and crossings are
    // no brighter than the rest.
    c.Stroke(lines, 7, Lighten(st.ink, 0.42f).WithAlpha(0.75f), false);
    // A medallion with the four suits.
    Path medal;
    medal.AddEllipse(500, 700, 230, 290);
    c.Fill(medal,
           Paint::Radial({500, 660}, 240, 300, {{0, Lighten(st.ink, 0.1f)}, {1, Darken(st.ink, 0.1f)}}));
    c.Stroke(medal, 14, st.paper);
    Path ring;
    ring.AddEllipse(500, 700, 200, 260);
    c.Stroke(ring, 4, st.paper.WithAlpha(0.7f));
    const Pt at[4] = {{500, 560}, {640, 700}, {500, 840}, {360, 700}};
    // The suit number doubles as the index of its place: 0 top, 1 right, 2 bottom, 3 left.
    for (int s = 0; s < 4; ++s) FillSuit(c, s, at[s].x, at[s].y, 110, Paint::Solid(st.paper));
}

void Diamonds(Canvas& c, const BackStyle& st) {
    Path all;
    all.AddRect(0, 0, kW, kH);
    c.Fill(all, Paint::Linear({0, 0}, {0, kH}, Lighten(st.ink, 0.08f), Darken(st.ink, 0.12f)));
    const float dw = 125, dh = 175;
    Path dark, light;
    // Rows are half a diamond (87.5) apart and odd rows shift by half a width (62.5), so the light
    // diamonds fill the gaps between the dark ones. Starting at -1 covers the top and left edges;
    // -1 & 1 is 1, so that row counts as odd.
    for (int j = -1; j * dh / 2 <= kH + dh; ++j) {
        for (int i = -1; i * dw <= kW + dw; ++i) {
            float cx = i * dw + ((j & 1) != 0 ? dw / 2 : 0), cy = j * dh / 2;
            Path& p = ((j & 1) == 0) ? dark : light;
            p.AddPolygon({{cx, cy - dh / 2}, {cx - dw / 2, cy}, {cx, cy + dh / 2}, {cx + dw / 2, cy}});
        }
    }
    c.Fill(dark, Darken(st.ink, 0.22f));
    c.Fill(light, Lighten(st.ink, 0.1f));
    Path lines;
    for (float d = -kH; d < kW + kH; d += dw) {
        // Runs parallel to the diamond sides: 1400 x 125 / 175 = 1000 across for the full height.
        lines.MoveTo(d, 0).LineTo(d + kH * dw / dh, kH);
        lines.MoveTo(d, kH).LineTo(d + kH * dw / dh, 0);
    }
    c.Stroke(lines, 4, Hex(0xF3D27A, 0.55f), false);
    Path medal;
    medal.AddPolygon({{500, 470}, {680, 700}, {500, 930}, {320, 700}});
    c.Fill(medal, Darken(st.ink, 0.3f));
    c.Stroke(medal, 14, Hex(0xF3D27A));
    // The gradient spans -0.5 to 0.5 because FillSuit scales before it paints, so the paint is
    // read in the suit's unit space.
    FillSuit(c, 0, 500, 700, 210, Paint::Linear({0, -0.5f}, {0, 0.5f}, Hex(0xFBE7A8), Hex(0xD9A640)));
}

void Guilloche(Canvas& c, const BackStyle& st) {
    Path all;
    all.AddRect(0, 0, kW, kH);
    c.Fill(all,
           Paint::Radial({500, 700}, 700, 820, {{0, Lighten(st.ink, 0.15f)}, {1, Darken(st.ink, 0.25f)}}));
    Color line = Lighten(st.ink, 0.55f).WithAlpha(0.7f);
    // Rosette: phase-shifted wavy rings.
    for (int k = 0; k < 14; ++k) {
        Path ring;
        float phase = k * 2 * kPi / 14;
        for (int i = 0; i <= 360; ++i) {
            float t = i * 2 * kPi / 360;
            // The radius swings between 190 and 310, nine times a turn. Nine is whole, so the
            // point at i = 360 falls on the first one; a fraction would leave a step where the
            // ring closes.
            float r = 250 + 60 * std::sin(9 * t + phase);
            float x = 500 + r * std::cos(t), y = 700 + r * 1.25f * std::sin(t);
            if (i == 0) {
                ring.MoveTo(x, y);
            } else {
                ring.LineTo(x, y);
            }
        }
        ring.Close();
        c.Stroke(ring, 3.5f, line);
    }
    // Woven border bands.
    for (int band = 0; band < 2; ++band) {
        for (int k = 0; k < 5; ++k) {
            Path wave;
            float phase = k * 2 * kPi / 5;
            float inset = 90 + band * 0;
            int n = 700;
            for (int i = 0; i <= n; ++i) {
                float u = static_cast<float>(i) / n;
                // Perimeter of a rectangle, walked by u.
                float per = 2 * (kW - 2 * inset) + 2 * (kH - 2 * inset);
                float d = u * per;
                float x, y, nx, ny;
                float w = kW - 2 * inset, h = kH - 2 * inset;
                // Clockwise from the top left, and each branch also sets the normal that points
                // inward. With w 820 and h 1220 the perimeter is 4080, so u = 0.25 gives d = 1020:
                // past the top edge by 200, which lands at (910, 290) with normal (-1, 0).
                if (d < w) {
                    x = inset + d, y = inset, nx = 0, ny = 1;
                } else if (d < w + h) {
                    x = kW - inset, y = inset + (d - w), nx = -1, ny = 0;
                } else if (d < 2 * w + h) {
                    x = kW - inset - (d - w - h), y = kH - inset, nx = 0, ny = -1;
                } else {
                    x = inset, y = kH - inset - (d - 2 * w - h), nx = 1, ny = 0;
                }
                // Pushes the point up to 24 units to either side of the edge. Forty whole waves
                // fit the perimeter, so the offset is the same at u = 0 and u = 1.
                float off = 24 * std::sin(u * 2 * kPi * 40 + phase);
                if (i == 0) {
                    wave.MoveTo(x + nx * off, y + ny * off);
                } else {
                    wave.LineTo(x + nx * off, y + ny * off);
                }
            }
            c.Stroke(wave, 3, line);
        }
    }
    Path core;
    core.AddEllipse(500, 700, 120, 150);
    c.Fill(core, Darken(st.ink, 0.15f));
    c.Stroke(core, 8, Lighten(st.ink, 0.6f));
    Path star;
    star.AddStar(500, 700, 95, 40, 8);
    c.Fill(star, Lighten(st.ink, 0.55f));
}

void MidnightGold(Canvas& c, const BackStyle& st) {
    Path all;
    all.AddRect(0, 0, kW, kH);
    c.Fill(all,
           Paint::Radial({500, 620}, 800, 950, {{0, Lighten(st.ink, 0.12f)}, {1, Darken(st.ink, 0.35f)}}));
    Color gold = Hex(0xE4B854);
    // Runs corner to corner over the card, so each part drawn with it takes its shade from where
    // it lies.
    Paint goldPaint = Paint::Linear({0, 0}, {kW, kH}, Hex(0xF7DE8E), Hex(0xB8862E));
    Path dots;
    for (float y = 40; y < kH; y += 60) {
        // Alternate rows start at 40 and 70, half a step apart: y = 40 leaves 40, y = 100 leaves
        // 100, and y = 160 leaves 40 again.
        for (float x = std::fmod(y, 120.0f) < 60 ? 40.0f : 70.0f; x < kW; x += 60) dots.AddCircle(x, y, 5);
    }
    c.Fill(dots, gold.WithAlpha(0.35f));
    Path frame;
    frame.AddRoundRect(86, 86, kW - 172, kH - 172, 36);
    c.Stroke(frame, 14, goldPaint);
    Path frame2;
    frame2.AddRoundRect(118, 118, kW - 236, kH - 236, 22);
    c.Stroke(frame2, 5, goldPaint);
    // Corner fleurons.
    for (int i = 0; i < 4; ++i) {
        // Bit by bit over the corners: i % 2 picks left or right, i < 2 picks top or bottom. 118
        // puts the stars on the corners of the inner frame.
        float x = (i % 2 == 0) ? 118 : kW - 118, y = (i < 2) ? 118 : kH - 118;
        Path f;
        f.AddStar(x, y, 46, 16, 4);
        c.Fill(f, goldPaint);
    }
    // Compass star in the middle.
    Path outer;
    outer.AddCircle(500, 700, 210);
    c.Stroke(outer, 6, goldPaint);
    Path big;
    big.AddStar(500, 700, 190, 52, 4);
    c.Fill(big, goldPaint);
    Path small;
    // Turned by 45 degrees so its points come out between those of the big star.
    small.AddStar(500, 700, 130, 40, 4, kPi / 4);
    c.Fill(small, Paint::Linear({360, 560}, {640, 840}, Hex(0xC99A3A), Hex(0x8A6420)));
    Path hub;
    hub.AddCircle(500, 700, 34);
    c.Fill(hub, Darken(st.ink, 0.2f));
    c.Stroke(hub, 6, gold);
}

void Waves(Canvas& c, const BackStyle& st) {
    Path all;
    all.AddRect(0, 0, kW, kH);
    c.Fill(all, Paint::Linear({0, 0}, {kW, kH}, Lighten(st.ink, 0.15f), Darken(st.ink, 0.2f)));
    for (int k = 0; k < 24; ++k) {
        Path wave;
        // Waves run from y = -60 to -60 + 23 x 66 = 1458, past both ends of the card, so no bare
        // strip is left.
        float y0 = -60 + k * 66;
        for (int i = 0; i <= 100; ++i) {
            float x = i * kW / 100;
            // Two whole waves across the width; each row starts half a radian further on than the
            // one above.
            float y = y0 + 26 * std::sin(x / kW * 4 * kPi + k * 0.5f);
            if (i == 0) {
                wave.MoveTo(x, y);
            } else {
                wave.LineTo(x, y);
            }
        }
        c.Stroke(wave, 12, Lighten(st.ink, 0.3f).WithAlpha(0.55f));
    }
    Path medal;
    medal.AddCircle(500, 700, 190);
    c.Fill(medal, Darken(st.ink, 0.15f));
    c.Stroke(medal, 12, st.paper);
    FillSuit(c, 1, 500, 700, 220, Paint::Solid(st.paper));
}

// The place in this list is the number CardBackName and DrawCardBack take, so inserting or
// reordering entries changes what existing numbers draw. Built on the first call and kept.
const std::vector<BackStyle>& Backs() {
    static const std::vector<BackStyle> backs = {
        {"Blue Lattice", Hex(0xFFFFFF), Hex(0x1F4FA0), Lattice},
        {"Red Diamonds", Hex(0xFFFFFF), Hex(0xB3162A), Diamonds},
        {"Green Guilloche", Hex(0xFFFFFF), Hex(0x1E6B45), Guilloche},
        {"Midnight Gold", Hex(0x15182A), Hex(0x1B2038), MidnightGold},
        {"Purple Waves", Hex(0xFFFFFF), Hex(0x5B2E91), Waves},
    };
    return backs;
}

// ---- backgrounds --------------------------------------------------------------

struct TableStyle {
    const char* name;
    Color centre, edge;
    int kind;  // 0 felt, 1 wood, 2 slate
};

// As with the backs, the place in the array is the public background number. The array size is
// fixed at 5 and must change with the list.
const std::array<TableStyle, 5>& Tables() {
    static const std::array<TableStyle, 5> tables = {{
        {"Green Felt", Hex(0x2F8A55), Hex(0x0F3E25), 0},
        {"Blue Felt", Hex(0x2A6BA8), Hex(0x0D2A4E), 0},
        {"Burgundy Felt", Hex(0x9A2F3E), Hex(0x3E0E17), 0},
        {"Dark Wood", Hex(0x7A4B2A), Hex(0x2A160B), 1},
        {"Slate", Hex(0x4A5563), Hex(0x1A1F27), 2},
    }};
    return tables;
}

// Slowly varying terms of a background, computed on a coarse grid and
// interpolated; the per-pixel pass only adds grain, grain lines and seams.
struct Smooth {
    // The meaning depends on the kind. For felt and slate, a is the mottling and b the mix towards
    // the edge colour, while c stays 0. For wood, a is the ring phase in radians, b the streaks
    // along the grain and c the darkening.
    float a = 0, b = 0, c = 0;
};

// Zero at (w / 2, h * cy) and growing with the square of the distance; callers clamp it. At
// mid-height on the side edge, dx is 0.5 / 0.62 = 0.81, so k = 0.9 gives about 0.59.
float Vignette(float x, float y, float w, float h, float cy, float k) {
    float dx = (x - w * 0.5f) / (w * 0.62f), dy = (y - h * cy) / (h * 0.62f);
    return (dx * dx + dy * dy) * k;
}

Smooth SmoothAt(const TableStyle& st, float x, float y, float w, float h, float unit) {
    Smooth s;
    if (st.kind == 0) {
        // The weights add up to 1, so a stays within the noise range and PixelAt can centre it by
        // taking off 0.5.
        s.a = ValueNoise(x, y, 90 * unit, 7) * 0.6f + ValueNoise(x, y, 23 * unit, 11) * 0.4f;
        s.b = std::clamp(Vignette(x, y, w, h, 0.42f, 0.9f), 0.0f, 1.0f);
    } else if (st.kind == 1) {
        float plankW = 180 * unit;
        int plank = static_cast<int>(x / plankW);
        float px = x - plank * plankW;
        // The plank number goes into the seed, so each plank bends its grain differently, by up to
        // 26 units.
        float warp = ValueNoise(px, y, 520 * unit, 20 + plank) * 26 * unit;
        // The phase grows by one radian per 3.2 units, so rings lie about 20 units apart. Scaling
        // y by 0.2 stretches the noise five times along the plank.
        s.a = (px + warp) / (3.2f * unit) + ValueNoise(x, y * 0.2f, 30 * unit, 5) * 2.5f;
        s.b = ValueNoise(px + warp, y * 0.05f, 28 * unit, 60 + plank);
        // Capped at 0.85, so the edges of the wood keep some colour.
        s.c = std::clamp(Vignette(x, y, w, h, 0.45f, 0.75f), 0.0f, 0.85f);
    } else {
        s.a = ValueNoise(x, y * 1.6f, 160 * unit, 41) * 0.5f + ValueNoise(x, y, 40 * unit, 42) * 0.3f +
              ValueNoise(x, y, 9 * unit, 43) * 0.2f;
        s.b = std::clamp(Vignette(x, y, w, h, 0.42f, 0.85f), 0.0f, 1.0f);
    }
    return s;
}

// Adds to the interpolated terms what is too fine for the grid. The branch must match the kind
// SmoothAt filled s for, as the fields mean different things.
Color PixelAt(const TableStyle& st, const Smooth& s, int x, int y, float unit) {
    if (st.kind == 1) {
        float plankW = 180 * unit;
        int plank = static_cast<int>(x / plankW);
        float px = x + 0.5f - plank * plankW;
        // The sine is taken here and not on the grid, since interpolating its values would flatten
        // the rings. The plank term keeps neighbouring planks out of step.
        float rings = std::sin(s.a + plank * 1.7f);
        // y / 4 is an integer division, so four rows share a value and the grain shows as short
        // upright streaks.
        float fine = Hash01(x, y / 4, 9);
        // Centred on 0.45: rings add up to 0.1 either way, streaks 0.175, grain 0.04 and the
        // plank's own shade 0.11, which keeps the tone roughly between 0.03 and 0.88.
        float tone = 0.45f + 0.1f * rings + 0.35f * (s.b - 0.5f) + 0.08f * (fine - 0.5f) +
                     (Hash01(plank, 0, 31) - 0.5f) * 0.22f;
        Color c = Mix(Darken(st.centre, 0.35f), Lighten(st.centre, 0.12f), std::clamp(tone, 0.0f, 1.0f));
        // Distance to the nearer plank edge in design units. The joint is darkest at 0, by 0.55,
        // and fades out at 3.
        float seam = std::min(px, plankW - px) / unit;
        if (seam < 3) c = Darken(c, 0.55f * (1 - seam / 3));
        return Darken(c, s.c);
    }
    Color c = Mix(st.centre, st.edge, s.b);
    float grain = Hash01(x, y, st.kind == 0 ? 3 : 44);
    float k = st.kind == 0 ? (s.a - 0.5f) * 0.09f + (grain - 0.5f) * 0.05f
                           : (s.a - 0.5f) * 0.16f + (grain - 0.5f) * 0.04f;
    // Mix clamps its weight at 0, so a negative k has to go to Darken with its sign turned.
    return k > 0 ? Lighten(c, k) : Darken(c, -k);
}

}  // namespace

int CardBackCount() {
    return static_cast<int>(Backs().size());
}

// An unknown number gives an empty name, without the warning that drawing logs.
std::string CardBackName(int back) {
    if (back < 0 || back >= CardBackCount()) return {};
    return Backs()[static_cast<size_t>(back)].name;
}

// Returns null for an unknown back or a refused size, so callers must test the result. The order
// of painting matters: paper, then the patterned field, then the outer edge line.
SurfacePtr DrawCardBack(int back, int widthPx, int heightPx) {
    if (back < 0 || back >= CardBackCount()) {
        spdlog::warn("art: no card back {}", back);
        return nullptr;
    }
    if (!CheckSize("card back", widthPx, heightPx)) return nullptr;
    const BackStyle& st = Backs()[static_cast<size_t>(back)];
    Canvas c(widthPx, heightPx);
    // At 150 x 210 both factors are 0.15; other proportions than 5:7 stretch the design.
    c.Scale(widthPx / kW, heightPx / kH);
    Path card;
    card.AddRoundRect(0, 0, kW, kH, kCorner);
    c.Fill(card, st.paper);
    Field(c, st);
    Path edge;
    // The line is 8 wide and centred 5 inside the border, so it covers units 1 to 9 and is not cut
    // off at the image edge.
    edge.AddRoundRect(5, 5, kW - 10, kH - 10, kCorner - 5);
    c.Stroke(edge, 8, Darken(st.paper, 0.22f));
    return c.ToSurface();
}

int BackgroundCount() {
    return static_cast<int>(Tables().size());
}

std::string BackgroundName(int index) {
    if (index < 0 || index >= BackgroundCount()) return {};
    return Tables()[static_cast<size_t>(index)].name;
}

// Works in two passes, a coarse grid of slow terms and then each pixel, which saves computing
// several noise layers per pixel. Null comes back for an unknown index, a refused size or a failed
// surface.
SurfacePtr DrawBackground(int index, int widthPx, int heightPx) {
    if (index < 0 || index >= BackgroundCount()) {
        spdlog::warn("art: no background {}", index);
        return nullptr;
    }
    if (!CheckSize("background", widthPx, heightPx)) return nullptr;
    const TableStyle& st = Tables()[static_cast<size_t>(index)];
    SurfacePtr s = MakeSurface(widthPx, heightPx);
    if (!s) return s;
    float w = static_cast<float>(widthPx), h = static_cast<float>(heightPx);
    // Pixels per canvas unit, so the texture keeps its proportions at any resolution. The floor
    // keeps noise cells and planks from shrinking towards zero, since both are divided by.
    float unit = std::max(w / kCanvasWidth, 0.05f);
    constexpr int kStep = 4;
    // The pixel pass reads one node past its own cell, hence the extra columns and rows. With a
    // width of 721, gw is 182 and pixel 720 reads nodes 180 and 181, the last one.
    const int gw = widthPx / kStep + 2, gh = heightPx / kStep + 2;
    std::vector<Smooth> grid(static_cast<size_t>(gw) * gh);
    for (int gy = 0; gy < gh; ++gy) {
        for (int gx = 0; gx < gw; ++gx)
            grid[static_cast<size_t>(gy) * gw + gx] =
                SmoothAt(st, static_cast<float>(gx * kStep), static_cast<float>(gy * kStep), w, h, unit);
    }
    SDL_LockSurface(s.get());
    for (int y = 0; y < heightPx; ++y) {
        // Rows are stepped by pitch, which may be larger than width x 4.
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        int gy = y / kStep;
        float ty = static_cast<float>(y - gy * kStep) / kStep;
        for (int x = 0; x < widthPx; ++x) {
            int gx = x / kStep;
            float tx = static_cast<float>(x - gx * kStep) / kStep;
            const Smooth& p00 = grid[static_cast<size_t>(gy) * gw + gx];
            const Smooth& p10 = grid[static_cast<size_t>(gy) * gw + gx + 1];
            const Smooth& p01 = grid[static_cast<size_t>(gy + 1) * gw + gx];
            const Smooth& p11 = grid[static_cast<size_t>(gy + 1) * gw + gx + 1];
            // The member pointer picks which field to blend, so the three terms share the same
            // four nodes and weights.
            auto lerp = [&](float Smooth::*f) {
                return (p00.*f * (1 - tx) + p10.*f * tx) * (1 - ty) + (p01.*f * (1 - tx) + p11.*f * tx) * ty;
            };
            Smooth sm{lerp(&Smooth::a), lerp(&Smooth::b), lerp(&Smooth::c)};
            Color c = PixelAt(st, sm, x, y, unit);
            Uint8* d = row + x * 4;
            // Adding 0.5 before the cast rounds to the nearest byte. The byte order r, g, b, a is
            // that of the RGBA32 surface from MakeSurface.
            d[0] = static_cast<Uint8>(std::clamp(c.r * 255.0f + 0.5f, 0.0f, 255.0f));
            d[1] = static_cast<Uint8>(std::clamp(c.g * 255.0f + 0.5f, 0.0f, 255.0f));
            d[2] = static_cast<Uint8>(std::clamp(c.b * 255.0f + 0.5f, 0.0f, 255.0f));
            d[3] = 255;
        }
    }
    SDL_UnlockSurface(s.get());
    return s;
}

}  // namespace engine::art
