/*
 * Paints jack, queen and king pictures as vector paths on a Canvas, as a double-headed portrait or
 * a round emblem. CourtColoursFor builds the palette that the drawing functions take. The portrait
 * maps a fixed frame onto the requested rectangle and paints HalfFigure twice, the second time
 * turned by half a turn. Crown, tiara and cap are drawn in a small unit space with their base at y
 * = 0 and upwards negative, so portrait and emblem reuse them at their own scale. Painting order
 * matters throughout, because later shapes cover the loose ends of earlier ones.
 */
#include "engine/art/CourtArt.h"

#include "engine/art/ArtCommon.h"

namespace engine::art::detail {

namespace {

constexpr float kFrameW = 560, kFrameH = 1040;

// Vertical gold gradient, light at `top` and dark at `bottom`, both in the caller's current
// coordinates. Passing a shape's own y extent gives it the full range of shading whatever its
// height.
Paint Gold(const CourtColours& k, float top, float bottom) {
    return Paint::Linear({0, top}, {0, bottom}, Lighten(k.gold, 0.35f), Darken(k.gold, 0.18f));
}

// Spans x from about -0.56 to 0.56 before the balls on the tips. The spikes end at y = -0.12,
// inside the band that runs from -0.2 to 0, so the band must be painted after them to hide their
// lower edge.
void KingCrown(Canvas& c, const CourtColours& k) {
    Path spikes;
    spikes.AddPolygon({{-0.5f, -0.12f},
                       {-0.56f, -0.62f},
                       {-0.27f, -0.36f},
                       {0, -0.74f},
                       {0.27f, -0.36f},
                       {0.56f, -0.62f},
                       {0.5f, -0.12f}});
    c.Fill(spikes, Gold(k, -0.74f, 0));
    c.Stroke(spikes, 0.025f, Darken(k.gold, 0.45f));
    Path band;
    band.AddRoundRect(-0.52f, -0.2f, 1.04f, 0.2f, 0.04f);
    c.Fill(band, Gold(k, -0.2f, 0));
    c.Stroke(band, 0.025f, Darken(k.gold, 0.45f));
    // These centres repeat the three outer tips of the spike polygon above; move both together.
    for (Pt p : {Pt{-0.56f, -0.62f}, Pt{0, -0.74f}, Pt{0.56f, -0.62f}}) {
        Path ball;
        ball.AddCircle(p.x, p.y, 0.07f);
        c.Fill(ball, Lighten(k.gold, 0.5f));
        c.Stroke(ball, 0.02f, Darken(k.gold, 0.45f));
    }
    // The index singles out the middle jewel, which is wider and takes the suit colour while the
    // outer two take the accent.
    int i = 0;
    for (float x : {-0.32f, 0.0f, 0.32f}) {
        Path jewel;
        jewel.AddEllipse(x, -0.1f, i == 1 ? 0.065f : 0.05f, 0.055f);
        c.Fill(jewel, Paint::Radial({x - 0.015f, -0.12f}, 0.07f, Lighten(i == 1 ? k.suit : k.accent, 0.45f),
                                    i == 1 ? k.suit : k.accent));
        ++i;
    }
}

// Same unit space as the king's crown, but narrower and lower: the band is 0.96 wide and the
// middle peak reaches -0.6.
void QueenTiara(Canvas& c, const CourtColours& k) {
    Path t;
    t.AddPolygon({{-0.46f, -0.08f},
                  {-0.37f, -0.3f},
                  {-0.27f, -0.14f},
                  {-0.18f, -0.44f},
                  {-0.09f, -0.16f},
                  {0, -0.6f},
                  {0.09f, -0.16f},
                  {0.18f, -0.44f},
                  {0.27f, -0.14f},
                  {0.37f, -0.3f},
                  {0.46f, -0.08f}});
    c.Fill(t, Gold(k, -0.6f, 0));
    c.Stroke(t, 0.025f, Darken(k.gold, 0.45f));
    Path band;
    band.AddRoundRect(-0.48f, -0.14f, 0.96f, 0.14f, 0.05f);
    c.Fill(band, Gold(k, -0.14f, 0));
    c.Stroke(band, 0.022f, Darken(k.gold, 0.45f));
    Path gem;
    gem.AddEllipse(0, -0.3f, 0.06f, 0.09f);
    c.Fill(gem, Paint::Radial({-0.02f, -0.33f}, 0.1f, Lighten(k.suit, 0.5f), k.suit));
    // One path holds the pearls so that they share a single gradient centred at (0, -0.5), which
    // makes the outer pearls a little darker than those near the centre. Their positions repeat
    // the five peaks of the polygon.
    Path pearls;
    for (Pt p : {Pt{-0.37f, -0.3f}, Pt{-0.18f, -0.44f}, Pt{0, -0.6f}, Pt{0.18f, -0.44f}, Pt{0.37f, -0.3f}})
        pearls.AddCircle(p.x, p.y, 0.05f);
    c.Fill(pearls, Paint::Radial({0, -0.5f}, 0.6f, Hex(0xFFFFFF), Hex(0xE9E4DA)));
    c.Stroke(pearls, 0.015f, Darken(k.gold, 0.3f));
    Path dots;
    for (float x : {-0.3f, -0.15f, 0.0f, 0.15f, 0.3f}) dots.AddCircle(x, -0.07f, 0.028f);
    c.Fill(dots, Hex(0xFFFFFF));
}

void JackCap(Canvas& c, const CourtColours& k) {
    Path feather;
    feather.MoveTo(0.22f, -0.26f)
        .CubicTo(0.42f, -0.56f, 0.62f, -0.78f, 0.86f, -0.88f)
        .CubicTo(0.76f, -0.62f, 0.58f, -0.4f, 0.34f, -0.2f)
        .Close();
    c.Fill(feather,
           Paint::Linear({0.2f, -0.2f}, {0.86f, -0.88f}, Lighten(k.suit, 0.3f), Lighten(k.suit, 0.75f)));
    c.Stroke(feather, 0.02f, Darken(k.suit, 0.3f));
    Path cap;
    cap.MoveTo(-0.52f, -0.02f)
        .CubicTo(-0.54f, -0.32f, -0.22f, -0.48f, 0.04f, -0.48f)
        .CubicTo(0.34f, -0.48f, 0.58f, -0.3f, 0.52f, -0.02f)
        .Close();
    c.Fill(cap, Paint::Linear({0, -0.48f}, {0, 0}, Lighten(k.accent, 0.25f), Darken(k.accent, 0.15f)));
    c.Stroke(cap, 0.025f, Darken(k.accent, 0.5f));
    Path band;
    band.AddRoundRect(-0.54f, -0.13f, 1.08f, 0.13f, 0.05f);
    c.Fill(band, Gold(k, -0.13f, 0));
    c.Stroke(band, 0.02f, Darken(k.gold, 0.45f));
}

// The upper half of a portrait in frame units (0..560 x 0..520).
void HalfFigure(Canvas& c, int rank, int suit, const CourtColours& k) {
    // Paints from back to front: held object, robe, neck, collar, head, face, headwear, corner
    // suit. Rank 13 selects the king's shapes and 12 the queen's, and other values fall into the
    // jack's branches, though the cut hair further down asks for exactly 11.
    const float cx = 280;
    Color hair = rank == 13 ? Hex(0xD8D2C6) : (rank == 12 ? Hex(0x6B3F22) : Hex(0x8A5A2B));
    // Attribute held beside the figure: sceptre, flower or lance.
    if (rank == 13) {
        // The rod runs down to y = 520 and the robe painted later covers part of it, so it seems
        // to be held behind the garment. The thin dark stroke leaves a groove along the middle of
        // the wide gold one.
        Path rod;
        rod.MoveTo(470, 520).LineTo(446, 300);
        c.Stroke(rod, 16, Gold(k, 300, 520));
        c.Stroke(rod, 4, Darken(k.gold, 0.4f));
        // Centred at y = 272 with size 74, the suit covers about 235 to 309, which is where the
        // gradient limits come from.
        FillSuit(c, suit, 444, 272, 74, Gold(k, 235, 310));
    } else if (rank == 12) {
        Path stem;
        stem.MoveTo(86, 520).CubicTo(96, 460, 96, 410, 112, 352);
        c.Stroke(stem, 9, Hex(0x3E8E4E));
        Path leaf;
        leaf.MoveTo(100, 440).QuadTo(60, 420, 52, 392).QuadTo(90, 396, 100, 440).Close();
        c.Fill(leaf, Hex(0x3E8E4E));
        for (int i = 0; i < 5; ++i) {
            // Five petals stand 72 degrees apart, 22 units from the centre (112, 336); the first
            // lies at (134, 336). The centre disc is painted last to cover their inner edges.
            float a = kPi * 2 * i / 5;
            Path petal;
            petal.AddCircle(112 + 22 * std::cos(a), 336 + 22 * std::sin(a), 17);
            c.Fill(petal, Lighten(k.accent, 0.35f));
        }
        Path heart;
        heart.AddCircle(112, 336, 13);
        c.Fill(heart, k.gold);
    } else {
        // The shaft stops at y = 292 and the blade reaches down to 300, so the blade hides the
        // joint.
        Path shaft;
        shaft.MoveTo(478, 520).LineTo(450, 292);
        c.Stroke(shaft, 12, Hex(0x8B5A2B));
        Path blade;
        blade.MoveTo(446, 206)
            .QuadTo(476, 262, 454, 300)
            .QuadTo(434, 300, 430, 296)
            .QuadTo(422, 256, 446, 206)
            .Close();
        c.Fill(blade, Paint::Linear({420, 206}, {480, 300}, Hex(0xF2F4F7), Hex(0x9AA3AF)));
        c.Stroke(blade, 3, Hex(0x5C6470));
    }
    // Queen's long hair goes behind everything else.
    if (rank == 12) {
        Path back;
        back.AddRoundRect(186, 196, 188, 210, 80);
        c.Fill(back, hair);
    }
    // Robe with a centre panel, gold stoles and the suit on the chest.
    Path robe;
    // The outline closes along y = 520, the seam between the two halves, where the divider of the
    // portrait later covers the closing line.
    robe.MoveTo(58, 520)
        .CubicTo(64, 432, 118, 386, 200, 372)
        .LineTo(360, 372)
        .CubicTo(442, 386, 496, 432, 502, 520);
    robe.Close();
    c.Fill(robe, Paint::Linear({0, 372}, {0, 520}, Lighten(k.robe, 0.15f), Darken(k.robe, 0.12f)));
    Path panel;
    panel.AddPolygon({{246, 372}, {314, 372}, {330, 520}, {230, 520}});
    c.Fill(panel, Paint::Linear({0, 372}, {0, 520}, Lighten(k.accent, 0.12f), Darken(k.accent, 0.1f)));
    Path stoleL, stoleR;
    // The inner edges of the stoles repeat the panel's slanted sides, 246 to 230 and 314 to 330,
    // so the three shapes meet without a gap.
    stoleL.AddPolygon({{204, 372}, {246, 372}, {230, 520}, {184, 520}});
    stoleR.AddPolygon({{314, 372}, {356, 372}, {376, 520}, {330, 520}});
    c.Fill(stoleL, Gold(k, 372, 520));
    c.Fill(stoleR, Gold(k, 372, 520));
    // Gives four pairs, at y = 398, 432, 466 and 500. The 0.12 shift follows the outward slant of
    // the stoles: the left dot moves from x = 211.9 in the first pair to 199.6 in the last.
    for (float y = 398; y < 520; y += 34) {
        Path dot;
        dot.AddCircle(215 - (y - 372) * 0.12f, y, 6);
        dot.AddCircle(345 + (y - 372) * 0.12f, y, 6);
        c.Fill(dot, Darken(k.gold, 0.35f));
    }
    FillSuit(c, suit, cx, 462, 64, Paint::Solid(k.paper));
    c.Stroke(robe, 4, k.line);
    // Neck and collar.
    Path neck;
    // Spans y from 318 to 378. The head, which ends at 340, and the collar, which starts at 354,
    // are painted later and cover both ends.
    neck.AddRect(256, 318, 48, 60);
    c.Fill(neck, Darken(k.skin, 0.08f));
    Path collar;
    collar.AddEllipse(cx, 376, 100, 22);
    c.Fill(collar, Hex(0xFFFFFF));
    c.Stroke(collar, 4, k.line);
    // Seven pleats, from x = 200 to 356 in steps of 26, each leaning 6 units to the right.
    for (float x = 200; x <= 360; x += 26) {
        Path pleat;
        pleat.MoveTo(x, 364).LineTo(x + 6, 388);
        c.Stroke(pleat, 2.5f, Lighten(k.line, 0.5f));
    }
    // Head.
    Path head;
    // The ellipse spans x from 214 to 346 and y from 184 to 340. Hair, fringe and beard start and
    // end on those side limits, so resizing the head means adjusting them too.
    head.AddEllipse(cx, 262, 66, 78);
    c.Fill(head, Paint::Radial({cx - 14, 246}, 90, Lighten(k.skin, 0.2f), Darken(k.skin, 0.06f)));
    c.Stroke(head, 4, k.line);
    if (rank == 11) {
        Path cut;
        cut.MoveTo(214, 262).CubicTo(210, 196, 250, 182, cx, 182).CubicTo(310, 182, 350, 196, 346, 262);
        cut.CubicTo(336, 226, 306, 214, cx, 214).CubicTo(254, 214, 224, 226, 214, 262).Close();
        c.Fill(cut, hair);
    }
    if (rank == 12) {
        Path fringe;
        fringe.MoveTo(214, 250).CubicTo(214, 196, 250, 182, cx, 182).CubicTo(310, 182, 346, 196, 346, 250);
        fringe.CubicTo(320, 214, 300, 212, cx, 226).CubicTo(260, 212, 240, 214, 214, 250).Close();
        c.Fill(fringe, hair);
    }
    // Face.
    for (float x : {256.0f, 304.0f}) {
        Path eye;
        eye.AddEllipse(x, 258, 7.5f, 9);
        c.Fill(eye, k.line);
        Path brow;
        brow.MoveTo(x - 15, 240).QuadTo(x, 232, x + 15, 240);
        // The king's hair is pale, so his brows are darkened more to stand out from the skin.
        c.Stroke(brow, 4, rank == 13 ? Darken(hair, 0.3f) : Darken(hair, 0.1f));
        Path cheek;
        // Cheeks sit 8 units outside each eye, at x = 248 and 312, which keeps them symmetric
        // about the centre line.
        cheek.AddCircle(x + (x < cx ? -8 : 8), 292, 14);
        c.Fill(cheek, Hex(0xE8877F, 0.28f));
    }
    Path nose;
    nose.MoveTo(cx, 266).LineTo(cx - 7, 292).LineTo(cx + 4, 295);
    c.Stroke(nose, 3.5f, Darken(k.skin, 0.35f));
    if (rank == 13) {
        Path beard;
        // The outer edge goes down to y = 402 over the collar, and the inner edge returns at 326,
        // leaving the face open above it. The moustache takes the place of the mouth that the
        // other ranks get.
        beard.MoveTo(214, 268).CubicTo(216, 360, 252, 398, cx, 402).CubicTo(308, 398, 344, 360, 346, 268);
        beard.CubicTo(330, 318, 306, 326, cx, 326).CubicTo(254, 326, 230, 318, 214, 268).Close();
        c.Fill(beard, Paint::Linear({0, 268}, {0, 402}, Lighten(hair, 0.3f), hair));
        c.Stroke(beard, 3, Darken(hair, 0.35f));
        Path moustache;
        moustache.MoveTo(cx, 306).QuadTo(262, 296, 244, 316).QuadTo(264, 312, cx, 316);
        moustache.QuadTo(298, 312, 316, 316).QuadTo(298, 296, cx, 306).Close();
        c.Fill(moustache, Darken(hair, 0.15f));
    } else {
        Path mouth;
        mouth.MoveTo(266, 314).QuadTo(cx, 326, 294, 314);
        c.Stroke(mouth, 5, Hex(0xB8434E));
    }
    // Moves the headwear's base to y = 204, just below the top of the head, so its band overlaps
    // the forehead. The scale turns unit lengths into frame units: the king's highest tip, 0.74 at
    // scale 170, ends near y = 78.
    c.Save();
    c.Translate(cx, 204);
    c.Scale(rank == 13 ? 170.0f : (rank == 12 ? 150.0f : 176.0f));
    if (rank == 13) {
        KingCrown(c, k);
    } else if (rank == 12) {
        QueenTiara(c, k);
    } else {
        JackCap(c, k);
    }
    c.Restore();
    // Corner suit of the frame.
    FillSuitShaded(c, suit, 62, 70, 70, k.suit);
}

}  // namespace

// Suits 0 and 1 use the caller's red for both suit and robe; other values use the caller's black
// for the suit only and get a fixed robe colour. The accent changes with the group so that it
// contrasts with the robe.
CourtColours CourtColoursFor(int suit, Color red, Color black) {
    bool isRed = suit == 0 || suit == 1;
    CourtColours k{};
    k.suit = isRed ? red : black;
    k.robe = isRed ? red : Hex(0x27406E);
    k.accent = isRed ? Hex(0x2F5DA8) : Hex(0xC3162B);
    k.gold = Hex(0xE2AE3A);
    k.skin = Hex(0xF6D5B8);
    k.hair = Hex(0x7A4A26);
    k.line = Hex(0x3A2C28);
    k.paper = Hex(0xFFFBF0);
    return k;
}

// Width and height are scaled separately, so only a rectangle with the ratio 560 : 1040 keeps the
// figure's proportions. For example, 280 x 520 gives a factor of 0.5 both ways.
void DrawCourtPortrait(Canvas& c, int rank, int suit, float x, float y, float w, float h,
                       const CourtColours& k) {
    c.Save();
    c.Translate(x, y);
    c.Scale(w / kFrameW, h / kFrameH);
    Path frame;
    frame.AddRoundRect(0, 0, kFrameW, kFrameH, 26);
    c.Fill(frame,
           Paint::Linear({0, 0}, {0, kFrameH}, Mix(k.paper, k.suit, 0.06f), Mix(k.paper, k.accent, 0.06f)));
    HalfFigure(c, rank, suit, k);
    c.Save();
    // Shift and half turn together send (x, y) to (560 - x, 1040 - y), so the corner suit at (62,
    // 70) reappears at (498, 970). The inner Save and Restore confine the turn to this second
    // figure.
    c.Translate(kFrameW, kFrameH);
    c.Rotate(kPi);
    HalfFigure(c, rank, suit, k);
    c.Restore();
    // Painted after both halves to cover the seam at y = 520, including the closing edges of the
    // two robes. The borders follow for the same reason, so no part of a figure overlaps them.
    Path divider;
    divider.MoveTo(14, kFrameH / 2).LineTo(kFrameW - 14, kFrameH / 2);
    c.Stroke(divider, 5, k.line);
    c.Stroke(frame, 9, k.suit);
    Path inner;
    inner.AddRoundRect(14, 14, kFrameW - 28, kFrameH - 28, 16);
    c.Stroke(inner, 3, k.suit.WithAlpha(0.5f));
    c.Restore();
}

// `size` multiplies the unit shapes directly, so line widths given in unit space grow with it.
void DrawCourtHeadwear(Canvas& c, int rank, float cx, float cy, float size, const CourtColours& k) {
    c.Save();
    c.Translate(cx, cy);
    c.Scale(size);
    if (rank == 13) {
        KingCrown(c, k);
    } else if (rank == 12) {
        QueenTiara(c, k);
    } else {
        JackCap(c, k);
    }
    c.Restore();
}

// Every measure is a fraction of r, so the emblem keeps its look at any size. The rim is centred
// on the disc's edge and therefore reaches slightly beyond r.
void DrawCourtEmblem(Canvas& c, int rank, int suit, float cx, float cy, float r, const CourtColours& k) {
    Path disc;
    disc.AddCircle(cx, cy, r);
    c.Fill(disc, Paint::Radial({cx - r * 0.3f, cy - r * 0.35f}, r * 1.5f, Lighten(k.suit, 0.22f),
                               Darken(k.suit, 0.2f)));
    Path ring;
    ring.AddCircle(cx, cy, r * 0.9f);
    c.Stroke(ring, r * 0.035f, Hex(0xFFFFFF, 0.7f));
    Path rim;
    rim.AddCircle(cx, cy, r);
    c.Stroke(rim, r * 0.05f, k.gold);
    // The disc is already filled with the suit colour, so gems and feather in that colour would
    // vanish. A copy of the palette with a lighter suit keeps them visible and leaves the caller's
    // palette unchanged.
    CourtColours onDisc = k;
    onDisc.suit = Lighten(k.suit, 0.55f);
    // The jack moves left by 0.08 r to balance the feather on his right. The tiara is the
    // narrowest piece and gets a slightly larger scale than the other two.
    DrawCourtHeadwear(c, rank, cx - (rank == 11 ? r * 0.08f : 0), cy + r * 0.1f,
                      r * (rank == 12 ? 1.0f : 0.95f), onDisc);
    FillSuit(c, suit, cx, cy + r * 0.5f, r * 0.46f, Paint::Solid(Hex(0xFFFFFF)));
}

}  // namespace engine::art::detail
