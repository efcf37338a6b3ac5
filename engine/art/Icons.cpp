// HUD and UI icons, drawn in a 100 x 100 design square.
#include <spdlog/spdlog.h>

#include <array>
#include <cctype>
#include <cmath>

#include "engine/art/ArtCommon.h"
#include "engine/art/CardArt.h"

namespace engine::art {

using namespace detail;

namespace {

// Indexed by IconId, so the order must match the enum. Too many names would not compile, but too
// few would silently leave empty entries at the end. Entries must be lower case, because
// IconFromName converts only its argument.
constexpr std::array<std::string_view, static_cast<size_t>(IconId::Count)> kNames = {
    "hint",  "undo",    "restart", "newdeal", "settings", "calendar", "wheel", "gift",
    "wand",  "shuffle", "coin",    "star",    "trophy",   "recycle",  "lock",  "close",
    "check", "play",    "home",    "menu",    "soundon",  "soundoff", "video"};

// The limits are y positions in the design square, not relative to the shape, so callers pass the
// extent of what they paint.
Paint GoldPaint(float top, float bottom) {
    return Paint::Linear({0, top}, {0, bottom}, Hex(0xFFE08A), Hex(0xD98E12));
}

// Arrow head: a triangle whose tip is `len` ahead of p along direction (dx, dy).
void ArrowHead(Canvas& c, Pt p, float dx, float dy, float len, float half, const Paint& paint) {
    // The direction may have any length except zero, which would divide by zero here. The base
    // lies a quarter of `len` behind p, so the head overlaps the line it ends. With p = (30, 36),
    // direction (-1, 0) and 16 for both sizes, the tip is (14, 36) and the base corners are (34,
    // 20) and (34, 52).
    float l = std::hypot(dx, dy);
    dx /= l;
    dy /= l;
    Path head;
    head.AddPolygon({{p.x + dx * len, p.y + dy * len},
                     {p.x - dy * half - dx * len * 0.25f, p.y + dx * half - dy * len * 0.25f},
                     {p.x + dy * half - dx * len * 0.25f, p.y - dx * half - dy * len * 0.25f}});
    c.Fill(head, paint);
    c.Stroke(head, 3, paint);
}

// Arc of radius r about (cx, cy) from a0 to a1 with an arrow head at a1.
void ArcArrow(Canvas& c, float cx, float cy, float r, float a0, float a1, float width, const Paint& paint) {
    // Angles are in radians and grow clockwise on screen, since y points down. `dir` lets the same
    // code run either way round. The line stops 0.22 short of a1 to leave room for the head.
    Path arc;
    float dir = a1 > a0 ? 1.0f : -1.0f;
    arc.AddArc(cx, cy, r, a0, a1 - dir * 0.22f);
    c.Stroke(arc, width, paint, true);
    // The head is anchored 0.3 before a1, slightly inside the end of the line, but points along
    // the tangent at a1. That inward turn brings the tip back to the circle: with r = 30 and width
    // 10 it lies 17 ahead of the anchor, at a radius of about 29.8.
    Pt end{cx + r * std::cos(a1 - dir * 0.3f), cy + r * std::sin(a1 - dir * 0.3f)};
    ArrowHead(c, end, -std::sin(a1) * dir, std::cos(a1) * dir, width * 1.7f, width * 1.25f, paint);
}

void Bulb(Canvas& c) {
    for (int i = 0; i < 7; ++i) {
        // Seven rays in steps of 30 degrees from pi to 2 pi, which is the upper half because y
        // points down. The lower half stays free for the neck and base of the bulb.
        float a = kPi * (1.0f + i / 6.0f);
        Path ray;
        ray.MoveTo(50 + 36 * std::cos(a), 40 + 36 * std::sin(a))
            .LineTo(50 + 46 * std::cos(a), 40 + 46 * std::sin(a));
        c.Stroke(ray, 5, Hex(0xFFD54A));
    }
    Path glass;
    glass.AddCircle(50, 40, 25);
    glass.AddPolygon({{36, 54}, {40, 70}, {60, 70}, {64, 54}}, true);
    c.Fill(glass, Paint::Radial({44, 34}, 34, Hex(0xFFF6B8), Hex(0xF5B412)));
    c.Stroke(glass, 3, Hex(0xC98A0A));
    Path shine;
    shine.AddArc(50, 40, 17, kPi * 1.05f, kPi * 1.45f);
    c.Stroke(shine, 4.5f, Hex(0xFFFFFF, 0.85f));
    Path base;
    base.AddRoundRect(38, 70, 24, 7, 3);
    base.AddRoundRect(39, 78, 22, 7, 3);
    c.Fill(base, Paint::Linear({0, 70}, {0, 85}, Hex(0xC3CAD3), Hex(0x7E8894)));
    Path tip;
    tip.AddRoundRect(44, 85, 12, 5, 2.5f);
    c.Fill(tip, Hex(0x6B7480));
}

// Takes a paint because the gear is a one-colour icon. The outline is a single polygon, walked
// tooth by tooth in growing angle.
void Gear(Canvas& c, const Paint& p) {
    std::vector<Pt> pts;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        float a = 2 * kPi * i / teeth;
        float step = 2 * kPi / teeth;
        // Each tooth is foot, tip, tip, foot at radii 33, 44, 44, 33. The offsets are fractions of
        // a 45 degree step, widened by 1.25: 0.32 becomes 18 degrees and 0.2 becomes 11.25. A foot
        // thus spans 36 degrees and leaves a 9 degree valley before the next tooth.
        for (auto [da, r] : {std::pair{-0.32f, 33.0f}, {-0.2f, 44.0f}, {0.2f, 44.0f}, {0.32f, 33.0f}}) {
            float t = a + da * step * 1.25f;
            pts.push_back({50 + r * std::cos(t), 50 + r * std::sin(t)});
        }
    }
    Path g;
    g.AddPolygon(pts);
    c.Fill(g, p);
    c.Stroke(g, 3, p);
    Path hole;
    hole.AddCircle(50, 50, 13);
    // Cuts through what is already painted, so it must follow the fill and stroke.
    c.Erase(hole);
}

void Wheel(Canvas& c) {
    const Color seg[] = {Hex(0xE8453C), Hex(0xF6B73C), Hex(0x3CB371), Hex(0x3A7BD5),
                         Hex(0xE8453C), Hex(0xF6B73C), Hex(0x3CB371), Hex(0x3A7BD5)};
    for (int i = 0; i < 8; ++i) {
        // Sectors start at the top, hence the quarter turn back, and cover 45 degrees each. The
        // four colours repeat once, so opposite sectors match and neighbours differ, also where
        // the last meets the first.
        float a0 = 2 * kPi * i / 8 - kPi / 2, a1 = a0 + 2 * kPi / 8;
        Path s;
        s.MoveTo(50, 54);
        s.AddArc(50, 54, 38, a0, a1, true);
        s.Close();
        c.Fill(s, Paint::Radial({50, 54}, 38, Lighten(seg[i], 0.25f), seg[i]));
    }
    Path rim;
    // The 7 wide stroke at radius 39 covers the sectors' outer edge at 38.
    rim.AddCircle(50, 54, 39);
    c.Stroke(rim, 7, GoldPaint(14, 94));
    for (int i = 0; i < 8; ++i) {
        // The bulbs sit on the middle of the rim, at the same angles as the sector borders. The
        // first one, at (50, 15), is then covered by the pointer.
        float a = 2 * kPi * i / 8 - kPi / 2;
        Path bulb;
        bulb.AddCircle(50 + 39 * std::cos(a), 54 + 39 * std::sin(a), 2.6f);
        c.Fill(bulb, Hex(0xFFFFFF));
    }
    Path hub;
    hub.AddCircle(50, 54, 8);
    c.Fill(hub, GoldPaint(46, 62));
    Path pointer;
    pointer.AddPolygon({{40, 4}, {60, 4}, {50, 24}});
    c.Fill(pointer, Hex(0xD8322A));
    c.Stroke(pointer, 3, Hex(0xD8322A));
}

void Gift(Canvas& c) {
    // Painted from back to front: bow, box, lid, ribbon, shadow. The bow's loops meet at (50, 34),
    // the top edge of the lid.
    Paint red = Paint::Linear({0, 40}, {0, 88}, Hex(0xF0524A), Hex(0xB8222A));
    Path loops;
    loops.MoveTo(50, 34).CubicTo(30, 10, 14, 24, 26, 32).CubicTo(32, 36, 42, 36, 50, 34).Close();
    loops.MoveTo(50, 34).CubicTo(70, 10, 86, 24, 74, 32).CubicTo(68, 36, 58, 36, 50, 34).Close();
    c.Fill(loops, GoldPaint(14, 36));
    c.Stroke(loops, 3, Hex(0xC48310));
    Path box;
    box.AddRoundRect(18, 48, 64, 40, 5);
    c.Fill(box, red);
    Path lid;
    lid.AddRoundRect(12, 34, 76, 17, 5);
    c.Fill(lid, Paint::Linear({0, 34}, {0, 51}, Hex(0xFF6F62), Hex(0xD0303A)));
    Path ribbon;
    // Runs from the top of the lid at 34 to the bottom of the box at 88, so it has to come after
    // both.
    ribbon.AddRect(44, 34, 12, 54);
    c.Fill(ribbon, GoldPaint(34, 88));
    Path shade;
    // A shadow directly below the lid, which ends at y = 34 + 17 = 51. It is painted last so that
    // it also darkens the ribbon.
    shade.AddRect(18, 51, 64, 4);
    c.Fill(shade, Hex(0x000000, 0.18f));
}

void Coin(Canvas& c) {
    Path disc;
    disc.AddCircle(50, 50, 44);
    c.Fill(disc, Paint::Radial({40, 36}, 60, Hex(0xFFE792), Hex(0xDB9410)));
    c.Stroke(disc, 4, Hex(0xB5760A));
    Path inner;
    inner.AddCircle(50, 50, 33);
    c.Stroke(inner, 4, Hex(0xC98A12, 0.9f));
    Path star;
    star.AddStar(50, 51, 21, 9, 5);
    c.Fill(star, Hex(0xFFF3C2));
    // Stroking with the fill colour only makes the star a little fatter; no outline shows.
    c.Stroke(star, 3, Hex(0xFFF3C2));
    Path shine;
    shine.AddArc(50, 50, 38, kPi * 1.1f, kPi * 1.45f);
    c.Stroke(shine, 4, Hex(0xFFFFFF, 0.7f));
}

void Star(Canvas& c) {
    Path star;
    // A five-pointed star reaches a full radius upwards but only about 0.81 of it downwards, so
    // the centre sits below the middle of the square.
    star.AddStar(50, 53, 44, 20, 5);
    Paint g = GoldPaint(9, 97);
    c.Fill(star, g);
    // The wide stroke in the fill's own paint thickens the star by 3.5 on each side. The thin dark
    // line then follows the original contour and so appears inside the gold edge.
    c.Stroke(star, 7, g);
    c.Stroke(star, 2.5f, Hex(0xC98210));
    Path shine;
    shine.AddStar(50, 53, 26, 12, 5);
    c.Fill(shine, Hex(0xFFFFFF, 0.28f));
}

void Trophy(Canvas& c) {
    Paint g = GoldPaint(14, 70);
    Path handles;
    // Two half circles, one bulging left and one right. The cup is painted after them and overlaps
    // their open ends.
    handles.AddArc(27, 32, 13, kPi * 0.5f, kPi * 1.5f);
    handles.AddArc(73, 32, 13, -kPi * 0.5f, kPi * 0.5f);
    c.Stroke(handles, 7, Hex(0xE0A31E));
    Path cup;
    cup.MoveTo(24, 14)
        .LineTo(76, 14)
        .LineTo(74, 36)
        .CubicTo(72, 56, 60, 64, 50, 64)
        .CubicTo(40, 64, 28, 56, 26, 36);
    cup.Close();
    c.Fill(cup, g);
    c.Stroke(cup, 2.5f, Hex(0xB8780C));
    Path stem;
    // The parts below the cup overlap by one or two units, such as the stem starting at 62 while
    // the cup ends at 64, so no gap shows at the joints.
    stem.AddPolygon({{45, 62}, {55, 62}, {58, 76}, {42, 76}});
    c.Fill(stem, Hex(0xE0A31E));
    Path base;
    base.AddRoundRect(30, 75, 40, 8, 3);
    c.Fill(base, Hex(0xE0A31E));
    Path plinth;
    plinth.AddRoundRect(24, 82, 52, 11, 3);
    c.Fill(plinth, Paint::Linear({0, 82}, {0, 93}, Hex(0x8A5A33), Hex(0x5C3A1E)));
    Path star;
    star.AddStar(50, 36, 11, 5, 5);
    c.Fill(star, Hex(0xFFF3C2));
    Path shine;
    shine.MoveTo(34, 20).LineTo(34, 36);
    c.Stroke(shine, 4, Hex(0xFFFFFF, 0.55f));
}

// Expects a canvas already scaled to the 100 x 100 square. Hint, Wheel, Gift, Coin, Star and
// Trophy have fixed colours and ignore `col`; the other icons are painted in it alone and get
// their inner details from erased areas.
void Draw(Canvas& c, IconId id, Color col) {
    Paint p = Paint::Solid(col);
    switch (id) {
        case IconId::Hint:
            Bulb(c);
            break;
        case IconId::Undo: {
            Path s;
            s.MoveTo(36, 36).LineTo(60, 36).CubicTo(75, 36, 84, 47, 84, 59).CubicTo(84, 71, 75, 82, 60, 82);
            s.LineTo(40, 82);
            c.Stroke(s, 11, p);
            ArrowHead(c, {30, 36}, -1, 0, 16, 16, p);
            break;
        }
        case IconId::Restart:
            // Sweeps 1.65 pi, about 297 degrees, and leaves the opening at the top for the arrow
            // head.
            ArcArrow(c, 50, 52, 30, -kPi * 0.35f, kPi * 1.3f, 10, p);
            break;
        case IconId::NewDeal: {
            c.Save();
            c.Translate(40, 48);
            c.Rotate(-0.22f);
            Path back;
            back.AddRoundRect(-19, -27, 38, 54, 6);
            c.Stroke(back, 6, p);
            c.Restore();
            c.Save();
            c.Translate(56, 50);
            c.Rotate(0.16f);
            // Erasing a 44 x 60 card and filling a 36 x 52 one leaves a clear margin of 4 units,
            // which separates the front card from the one behind it in a single colour. The erase
            // must therefore come between the two cards.
            Path front;
            front.AddRoundRect(-22, -30, 44, 60, 7);
            c.Erase(front);
            Path inner;
            inner.AddRoundRect(-18, -26, 36, 52, 5);
            c.Fill(inner, p);
            c.Restore();
            Path badge;
            // The same method sets off the badge: radius 20 is erased, 16 filled, then the plus is
            // cut out around (74, 74).
            badge.AddCircle(74, 74, 20);
            c.Erase(badge);
            Path disc;
            disc.AddCircle(74, 74, 16);
            c.Fill(disc, p);
            Path plus;
            plus.AddRect(71, 64, 6, 20).AddRect(64, 71, 20, 6);
            c.Erase(plus);
            break;
        }
        case IconId::Settings:
            Gear(c, p);
            break;
        case IconId::Calendar: {
            Path body;
            body.AddRoundRect(14, 20, 72, 68, 10);
            c.Stroke(body, 7, p);
            Path top;
            top.AddRoundRect(14, 20, 72, 20, 8);
            c.Fill(top, p);
            Path rings;
            rings.AddRoundRect(29, 10, 9, 20, 4.5f).AddRoundRect(62, 10, 9, 20, 4.5f);
            c.Fill(rings, p);
            Path cells;
            // Two rows of three cells, with columns at x = 26, 44 and 62 and rows at y = 50 and
            // 66, all inside the frame and below the filled header.
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 3; ++i) cells.AddRoundRect(26 + i * 18, 50 + j * 16, 11, 10, 2);
            }
            c.Fill(cells, p);
            break;
        }
        case IconId::Wheel:
            Wheel(c);
            break;
        case IconId::Gift:
            Gift(c);
            break;
        case IconId::Wand: {
            Path stick;
            stick.MoveTo(18, 84).LineTo(58, 44);
            c.Stroke(stick, 10, p);
            Path tipBand;
            tipBand.MoveTo(52, 50).LineTo(58, 44);
            c.Stroke(tipBand, 10, p.color.WithAlpha(p.color.a * 0.6f));
            Path star;
            star.AddStar(68, 34, 19, 8, 5, 0.2f);
            c.Fill(star, p);
            c.Stroke(star, 3, p);
            Path spark;
            spark.AddStar(88, 14, 7, 2.5f, 4).AddStar(90, 52, 6, 2, 4).AddStar(40, 16, 6, 2, 4);
            c.Fill(spark, p);
            break;
        }
        case IconId::Shuffle: {
            Path a, b;
            a.MoveTo(12, 32).LineTo(28, 32).CubicTo(48, 32, 50, 68, 70, 68).LineTo(76, 68);
            b.MoveTo(12, 68).LineTo(28, 68).CubicTo(48, 68, 50, 32, 70, 32).LineTo(76, 32);
            c.Stroke(a, 9, p);
            // Cuts the first line where the two cross, before the second is painted, so that the
            // second seems to pass over it. Erasing after both strokes would break both lines.
            Path gap;
            gap.AddCircle(49, 50, 8);
            c.Erase(gap);
            c.Stroke(b, 9, p);
            ArrowHead(c, {80, 32}, 1, 0, 14, 14, p);
            ArrowHead(c, {80, 68}, 1, 0, 14, 14, p);
            break;
        }
        case IconId::Coin:
            Coin(c);
            break;
        case IconId::Star:
            Star(c);
            break;
        case IconId::Trophy:
            Trophy(c);
            break;
        case IconId::Recycle:
            // Two arcs of about 151 degrees, over the upper and the lower half, both running
            // clockwise. The space left between them at either side holds the arrow heads, which
            // reach past the end angle.
            ArcArrow(c, 50, 50, 30, -kPi * 0.92f, -kPi * 0.08f, 9, p);
            ArcArrow(c, 50, 50, 30, kPi * 0.08f, kPi * 0.92f, 9, p);
            break;
        case IconId::Lock: {
            Path shackle;
            // The left leg ends at (32, 34), exactly where the arc begins at angle pi. The arc
            // passes over the top to (68, 34), where the right leg goes down. Both legs end inside
            // the body, which covers them.
            shackle.MoveTo(32, 48).LineTo(32, 34);
            shackle.AddArc(50, 34, 18, kPi, 2 * kPi, true);
            shackle.LineTo(68, 48);
            c.Stroke(shackle, 9, p);
            Path body;
            body.AddRoundRect(20, 44, 60, 46, 9);
            c.Fill(body, p);
            Path key;
            key.AddCircle(50, 62, 7);
            key.AddRoundRect(46.5f, 62, 7, 16, 3);
            c.Erase(key);
            break;
        }
        case IconId::Close: {
            Path x;
            x.MoveTo(26, 26).LineTo(74, 74).MoveTo(74, 26).LineTo(26, 74);
            c.Stroke(x, 12, p);
            break;
        }
        case IconId::Check: {
            Path k;
            k.MoveTo(20, 52).LineTo(41, 73).LineTo(81, 29);
            c.Stroke(k, 12, p);
            break;
        }
        case IconId::Play: {
            Path t;
            t.AddPolygon({{34, 22}, {34, 78}, {80, 50}});
            c.Fill(t, p);
            c.Stroke(t, 8, p);
            break;
        }
        case IconId::Home: {
            Path roof;
            roof.MoveTo(12, 50).LineTo(50, 16).LineTo(88, 50);
            c.Stroke(roof, 9, p);
            Path house;
            // The doorway is a notch in the outline, x from 42 to 58 and up to y = 64, so nothing
            // needs to be erased.
            house.AddPolygon(
                {{24, 46}, {50, 24}, {76, 46}, {76, 86}, {58, 86}, {58, 64}, {42, 64}, {42, 86}, {24, 86}});
            c.Fill(house, p);
            c.Stroke(house, 3, p);
            break;
        }
        case IconId::Menu: {
            Path bars;
            for (float y : {24.0f, 46.0f, 68.0f}) bars.AddRoundRect(16, y, 68, 10, 5);
            c.Fill(bars, p);
            break;
        }
        case IconId::SoundOn:
        case IconId::SoundOff: {
            // Both sound icons share the speaker; only the part to its right differs.
            Path spk;
            spk.AddPolygon({{14, 38}, {14, 62}, {32, 62}, {52, 80}, {52, 20}, {32, 38}});
            c.Fill(spk, p);
            c.Stroke(spk, 4, p);
            if (id == IconId::SoundOn) {
                Path w1, w2;
                // Both waves are centred on the speaker's front edge at x = 52 and open about 46
                // degrees above and below the horizontal.
                w1.AddArc(52, 50, 15, -0.8f, 0.8f);
                w2.AddArc(52, 50, 30, -0.8f, 0.8f);
                c.Stroke(w1, 7, p);
                c.Stroke(w2, 7, p);
            } else {
                Path x;
                x.MoveTo(64, 38).LineTo(86, 62).MoveTo(86, 38).LineTo(64, 62);
                c.Stroke(x, 8, p);
            }
            break;
        }
        case IconId::Video: {
            Path body;
            body.AddRoundRect(8, 28, 60, 44, 9);
            c.Fill(body, p);
            Path lens;
            // The tip at x = 66 lies inside the body, which ends at 68, so the two shapes join.
            lens.AddPolygon({{66, 50}, {92, 32}, {92, 68}});
            c.Fill(lens, p);
            c.Stroke(lens, 4, p);
            Path play;
            play.AddPolygon({{30, 38}, {30, 62}, {50, 50}});
            c.Erase(play);
            break;
        }
        // Not an icon; DrawIcon rejects it before getting here. The switch has no default, so
        // compilers that warn about unhandled enum values can point out a new icon without a
        // drawing.
        case IconId::Count:
            break;
    }
}

}  // namespace

// Returns an empty view for Count or any other value outside the table. The views refer to string
// literals and stay valid for the whole run.
std::string_view IconName(IconId id) {
    auto i = static_cast<size_t>(id);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

// Ignores the case of the argument, so "NewDeal" finds "newdeal", but spaces or other extra
// characters prevent a match. Returns Count when nothing fits, and callers must test for it.
IconId IconFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        std::string_view n = kNames[i];
        // Equal lengths are also what keeps name[k] in range in the loop below.
        if (n.size() != name.size()) continue;
        bool same = true;
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values other than EOF.
        for (size_t k = 0; k < n.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(name[k])) == static_cast<unsigned char>(n[k]);
        if (same) return static_cast<IconId>(i);
    }
    return IconId::Count;
}

// Returns null for an invalid id or a size that CheckSize refuses, so callers must check the
// result before using it.
SurfacePtr DrawIcon(IconId id, int sizePx, Color color) {
    // The lower bound catches negative values cast to the enum, the upper one Count and everything
    // beyond it.
    if (static_cast<int>(id) < 0 || id >= IconId::Count) {
        spdlog::warn("art: no icon {}", static_cast<int>(id));
        return nullptr;
    }
    if (!CheckSize("icon", sizePx, sizePx)) return nullptr;
    Canvas c(sizePx, sizePx);
    // Maps the design square to the pixel size: at 64 pixels the factor is 0.64, so a 10 unit line
    // becomes 6.4 pixels wide. It must be set before Draw, which works only in design units.
    c.Scale(sizePx / 100.0f);
    Draw(c, id, color);
    return c.ToSurface();
}

SurfacePtr DrawIcon(std::string_view name, int sizePx, Color color) {
    IconId id = IconFromName(name);
    // Handled here rather than by the other overload so that the log shows the name that failed
    // instead of just the number of Count.
    if (id == IconId::Count) {
        spdlog::warn("art: no icon named '{}'", name);
        return nullptr;
    }
    return DrawIcon(id, sizePx, color);
}

}  // namespace engine::art
