// Empty-pile outlines, the hint glow, the card shadow, lone suit symbols and
// the soft effect sprites.
#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/art/ArtCommon.h"
#include "engine/art/CardArt.h"
#include "engine/art/Shapes.h"

namespace engine::art {

using namespace detail;

namespace {

// Pile outlines are laid out in these units and scaled to the requested pixels, so lengths in
// DrawPileOutline are not pixels.
constexpr float kW = 1000, kH = 1400;

}  // namespace

SurfacePtr DrawPileOutline(PileKind kind, int widthPx, int heightPx, int suit) {
    if (!CheckSize("pile outline", widthPx, heightPx)) return nullptr;
    // A suit of -1 means no suit. The range is checked for every pile kind, though only
    // foundations draw the suit.
    if (suit < -1 || suit > 3) {
        spdlog::warn("art: no pile outline for suit {}", suit);
        return nullptr;
    }
    Canvas c(widthPx, heightPx);
    // The axes scale separately: 100 by 140 pixels gives 0.1 for both, and another aspect ratio
    // stretches the drawing.
    c.Scale(widthPx / kW, heightPx / kH);
    float fillA = kind == PileKind::Waste ? 0.05f : 0.1f;
    float lineA = kind == PileKind::Waste ? 0.22f : 0.42f;
    Path shape;
    // The inset of 14 leaves room for the outer half of the 22-unit line, 11 units, so the surface
    // edge does not cut it.
    shape.AddRoundRect(14, 14, kW - 28, kH - 28, 64);
    // Darker at the top than at the bottom: black at 0.14 fading to 0.06, or 0.07 to 0.03 for the
    // waste.
    c.Fill(shape, Paint::Linear({0, 0}, {0, kH}, Hex(0x000000, fillA * 1.4f), Hex(0x000000, fillA * 0.6f)));
    c.Stroke(shape, 22, Hex(0xFFFFFF, lineA));
    if (kind == PileKind::Foundation) {
        Color mark = Hex(0xFFFFFF, 0.3f);
        if (suit >= 0) {
            // A foundation without a suit shows an "A" instead. If the text call returns false,
            // the vector strokes of rank 1 stand in, so the mark does not depend on a font.
            FillSuit(c, suit, 500, 700, 440, Paint::Solid(mark));
        } else if (!c.DrawTextCentred("A", FontFace::SerifBold, 400, {500, 700}, Paint::Solid(mark))) {
            c.Save();
            c.Translate(500, 700);
            // Turns the unit box of RankStrokes into 400 units, which also makes the 0.16 stroke
            // 64 units wide. Save and Restore keep this from reaching later drawing.
            c.Scale(400);
            c.Stroke(RankStrokes(1), 0.16f, mark);
            c.Restore();
        }
    } else if (kind == PileKind::Tableau) {
        Path inner;
        inner.AddRoundRect(80, 80, kW - 160, kH - 160, 36);
        c.Stroke(inner, 8, Hex(0xFFFFFF, 0.12f));
    }
    return c.ToSurface();
}

SurfacePtr DrawHintGlow(int cardWidthPx, int cardHeightPx, int spreadPx, Color color) {
    // The card size is checked as well as the full size, since a card of -10 with a spread of 20
    // would still add up to a positive 30.
    if (spreadPx < 0 || !CheckSize("hint glow", cardWidthPx + 2 * spreadPx, cardHeightPx + 2 * spreadPx) ||
        !CheckSize("hint glow", cardWidthPx, cardHeightPx))
        return nullptr;
    // The spread is added on each side, so a 100 by 140 card with spread 20 makes a 140 by 180
    // surface with the card's corner at (20,20). Place it that much up and left of the card.
    int w = cardWidthPx + 2 * spreadPx, h = cardHeightPx + 2 * spreadPx;
    Canvas c(w, h);
    float s = static_cast<float>(spreadPx);
    // A blurred ring around the card edge, open inside so the card shows through,
    // and a crisp edge line on top.
    Path edge = CardShape(s, s, static_cast<float>(cardWidthPx), static_cast<float>(cardHeightPx));
    Path ringOuter;
    float grow = s * 0.35f;
    // The corner radius grows along with the box, which keeps the ring parallel to the card edge.
    // Spread 20 pushes it out by 7 pixels.
    ringOuter.AddRoundRect(s - grow, s - grow, cardWidthPx + 2 * grow, cardHeightPx + 2 * grow,
                           std::min(cardWidthPx, cardHeightPx) * 0.072f + grow);
    Mask m = c.Coverage(ringOuter);
    m.Blur(std::max(1.0f, s * 0.45f));
    Mask inside = c.Coverage(edge);
    // Both masks come from the same canvas, so one index addresses the same pixel in each. The
    // glow is boosted by a quarter and capped at 1, then fully covered card pixels keep 15% of it.
    for (size_t i = 0; i < m.a.size(); ++i)
        m.a[i] = std::min(1.0f, m.a[i] * 1.25f) * (1 - inside.a[i] * 0.85f);
    c.DrawMask(m, 0, 0, Paint::Solid(color));
    // 2.2% of the card width, 2.2 pixels for a 100-pixel card; below about 68 pixels the minimum
    // of 1.5 takes over.
    c.Stroke(edge, std::max(1.5f, cardWidthPx * 0.022f), Lighten(color, 0.35f));
    return c.ToSurface();
}

SurfacePtr DrawCardShadow(int cardWidthPx, int cardHeightPx, int spreadPx) {
    if (spreadPx < 0 || !CheckSize("card shadow", cardWidthPx + 2 * spreadPx, cardHeightPx + 2 * spreadPx) ||
        !CheckSize("card shadow", cardWidthPx, cardHeightPx))
        return nullptr;
    int w = cardWidthPx + 2 * spreadPx, h = cardHeightPx + 2 * spreadPx;
    Canvas c(w, h);
    float s = static_cast<float>(spreadPx);
    // Uses the same surface size and card position as DrawHintGlow, so both sprites can be placed
    // by the same rule.
    c.Shadow(CardShape(s, s, static_cast<float>(cardWidthPx), static_cast<float>(cardHeightPx)),
             std::max(1.0f, s * 0.55f), {0, 0}, Hex(0x000000, 0.5f));
    return c.ToSurface();
}

SurfacePtr DrawSuitSymbol(int suit, int sizePx, Color color) {
    if (suit < 0 || suit > 3) {
        spdlog::warn("art: no suit {}", suit);
        return nullptr;
    }
    if (!CheckSize("suit symbol", sizePx, sizePx)) return nullptr;
    Canvas c(sizePx, sizePx);
    float s = static_cast<float>(sizePx);
    FillSuit(c, suit, s / 2, s / 2, s * 0.94f, Paint::Solid(color));
    return c.ToSurface();
}

SurfacePtr DrawSoftDot(int sizePx, Color color) {
    if (!CheckSize("soft dot", sizePx, sizePx)) return nullptr;
    Canvas c(sizePx, sizePx);
    float r = sizePx * 0.5f;
    Path disc;
    disc.AddCircle(r, r, r);
    // Each stop scales the caller's alpha, so a colour at 0.5 runs 0.5, 0.4, 0.125, 0. Reaching
    // zero at the rim hides the edge of the circle.
    c.Fill(disc, Paint::Radial({r, r}, r, r,
                               {{0, color},
                                {0.25f, color.WithAlpha(color.a * 0.8f)},
                                {0.6f, color.WithAlpha(color.a * 0.25f)},
                                {1, color.WithAlpha(0)}}));
    return c.ToSurface();
}

SurfacePtr DrawSparkle(int sizePx, Color color) {
    if (!CheckSize("sparkle", sizePx, sizePx)) return nullptr;
    Canvas c(sizePx, sizePx);
    float r = sizePx * 0.5f;
    Path glow;
    glow.AddCircle(r, r, r * 0.55f);
    // Drawn before the star so that the star stays sharp on top.
    c.Fill(glow, Paint::Radial({r, r}, r * 0.55f, color.WithAlpha(color.a * 0.45f), color.WithAlpha(0)));
    Path star;
    float k = r * 0.12f;
    // The four tips touch the middles of the surface edges and the control points crowd the
    // centre, which makes thin arms. At size 100, k is 6 and the first arm bends through (51.8,
    // 38) and (62, 48.2).
    star.MoveTo(r, 0)
        .CubicTo(r + k * 0.3f, r - k * 2, r + k * 2, r - k * 0.3f, 2 * r, r)
        .CubicTo(r + k * 2, r + k * 0.3f, r + k * 0.3f, r + k * 2, r, 2 * r)
        .CubicTo(r - k * 0.3f, r + k * 2, r - k * 2, r + k * 0.3f, 0, r)
        .CubicTo(r - k * 2, r - k * 0.3f, r - k * 0.3f, r - k * 2, r, 0)
        .Close();
    c.Fill(star, color);
    return c.ToSurface();
}

}  // namespace engine::art
