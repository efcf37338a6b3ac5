/*
 * Draws trophies and crowns from vector shapes on a 100 x 100 design box and scales them to the
 * requested size. MonthlyTrophy and Crown check their arguments, build a key and pass a draw
 * function to Cached, which returns the live texture of that key or sets up a new one. The cache
 * holds weak pointers, so a texture lasts only while something else holds it.
 */
#include "progression/TrophyArt.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/art/Canvas.h"

namespace TrophyArt {
namespace {

using engine::Color;
using engine::art::Canvas;
using engine::art::Paint;
using engine::art::Path;

Color Hex(unsigned rgb, float a = 1) {
    // Splits the number into bytes, so 0xCD7F32 gives 205, 127 and 50. The alpha is cut, not
    // rounded: 0.5 becomes 127.
    return Color::FromBytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, static_cast<int>(a * 255));
}

struct Metal {
    unsigned light, mid, dark;
};
// Indexed by the trophy value, so the order must stay bronze, silver, gold and the length must
// match the range check in MonthlyTrophy.
constexpr Metal kMetals[3] = {
    {0xF0B27A, 0xCD7F32, 0x7A4A1C},  // bronze
    {0xF4F5FA, 0xB9BCC8, 0x6E7180},  // silver
    {0xFFF0A0, 0xF2C230, 0xA87412},  // gold
};

// The cup on a 100 x 100 design box.
void DrawTrophy(Canvas& c, const Metal& m, const char* label) {
    // Shapes are painted in order, each over the ones before: the cup covers its overlap with the
    // handles, and the star and shine must follow the cup to be seen.
    Paint body = Paint::Linear({20, 0}, {80, 0}, {{0, Hex(m.light)}, {0.45f, Hex(m.mid)}, {1, Hex(m.dark)}});
    Path handles;
    // Half circles in radians: the left one runs from 90 to 270 degrees, the right one from -90 to
    // 90, so both bulge outward.
    handles.AddArc(25, 28, 13, 3.14159f * 0.5f, 3.14159f * 1.5f);
    handles.AddArc(75, 28, 13, -3.14159f * 0.5f, 3.14159f * 0.5f);
    c.Stroke(handles, 6, Hex(m.mid));
    Path cup;
    // The points mirror each other about x = 50, such as 22 and 78 or 24 and 76, so a change on
    // one side needs its twin.
    cup.MoveTo(22, 8)
        .LineTo(78, 8)
        .LineTo(76, 32)
        .CubicTo(74, 52, 62, 60, 50, 60)
        .CubicTo(38, 60, 26, 52, 24, 32);
    cup.Close();
    c.Fill(cup, body);
    c.Stroke(cup, 2, Hex(m.dark));
    Path stem;
    stem.AddPolygon({{45, 58}, {55, 58}, {58, 72}, {42, 72}});
    c.Fill(stem, Hex(m.mid));
    Path base;
    base.AddRoundRect(30, 70, 40, 7, 3);
    c.Fill(base, Hex(m.mid));
    Path plinth;
    plinth.AddRoundRect(18, 77, 64, 20, 4);
    c.Fill(plinth, Paint::Linear({0, 77}, {0, 97}, Hex(0x5A3A28), Hex(0x34201A)));
    Path star;
    star.AddStar(50, 30, 11, 5, 5);
    c.Fill(star, Hex(0xFFFFFF, 0.85f));
    Path shine;
    shine.MoveTo(31, 14).LineTo(32, 32);
    c.Stroke(shine, 4, Hex(0xFFFFFF, 0.5f));
    // The label's centre, 87, is the middle of the plinth: 77 + 20 / 2.
    c.DrawTextCentred(label, engine::art::FontFace::SansBold, 8, {50, 87}, Paint::Solid(Hex(m.light)));
}

// Square art of `sizePx` drawn by `draw` on a 100 x 100 design box when first shown,
// shared while held.
template <class Draw>
engine::render::Sprite Cached(std::string key, int sizePx, const char* name, Draw draw) {
    using engine::render::Texture;
    // Statics of a template exist once per Draw type, so trophies and crowns have separate locks
    // and maps.
    static std::mutex lock;
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    std::lock_guard guard(lock);
    std::shared_ptr<Texture> texture = cache[key].lock();
    if (!texture) {
        // Looking up a new key has just added an empty entry; it goes out here with the expired
        // ones, and the key is stored again below.
        std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
        texture = Texture::OnDemand(
            sizePx, sizePx,
            [sizePx, draw] {
                // Runs after Cached may have returned, which is why the size and draw function are
                // captured as copies. At 256 pixels one design unit is 2.56 pixels.
                Canvas c(sizePx, sizePx);
                c.Scale(sizePx / 100.0f);
                draw(c);
                return c.ToSurface();
            },
            name);
        cache[key] = texture;
    }
    return engine::render::Sprite(texture);
}

}  // namespace

const char* ShortMonth(int month) {
    static constexpr const char* kNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

engine::render::Sprite MonthlyTrophy(int month, int trophy, int sizePx) {
    if (month < 1 || month > 12 || trophy < 0 || trophy > 2 || sizePx < 8 || sizePx > 2048) return {};
    // The slashes keep keys apart: without them, month 1, trophy 1, size 256 and month 11, trophy
    // 2, size 56 would both read 11256.
    return Cached(std::to_string(month) + "/" + std::to_string(trophy) + "/" + std::to_string(sizePx), sizePx,
                  "trophy",
                  [month, trophy](Canvas& c) { DrawTrophy(c, kMetals[trophy], ShortMonth(month)); });
}

engine::render::Sprite Crown(int sizePx) {
    if (sizePx < 8 || sizePx > 2048) return {};
    return Cached("crown/" + std::to_string(sizePx), sizePx, "crown", [](Canvas& c) {
        Path crown;
        crown.AddPolygon({{10, 78}, {14, 30}, {34, 55}, {50, 18}, {66, 55}, {86, 30}, {90, 78}});
        c.Fill(crown, Paint::Linear({0, 18}, {0, 78}, Hex(0xFFE680), Hex(0xE0A010)));
        c.Stroke(crown, 3, Hex(0xA86F00));
        // Painted after the outline, so it covers the crown's lower edge at y = 78.
        Path band;
        band.AddRoundRect(10, 74, 80, 12, 3);
        c.Fill(band, Hex(0xC98A0A));
        Path gems;
        gems.AddCircle(50, 62, 6).AddCircle(30, 66, 4).AddCircle(70, 66, 4);
        c.Fill(gems, Hex(0xE8404A));
    });
}

}  // namespace TrophyArt
