/*
 * Computes a winding path from the level count alone. Build walks the levels once from the bottom,
 * carrying x, y and side from stone to stone: three fixed stones, then a cycle of four steps that
 * rise 260, 260, 0 and 60 and change sides at the end. GetContentHeight adds up the same cycle, so
 * the two must change together.
 */
#include "progression/events/EventMapLayout.h"

namespace EventMapLayout {

// Seven levels at 260 give 260 + 260 + 60 + 260 + 260 + 0 + 60 = 1160.
float GetContentHeight(int levels, float yOffset) {
    float h = 0;
    for (int i = 0; i < levels; ++i) {
        if (i < 2)
            h += yOffset;
        else if (i == 2)
            h += 60;
        else {
            static constexpr int kCycle[4] = {1, 1, 0, 2};  // yOffset, yOffset, 0, 60
            const int step = kCycle[(i - 3) % 4];
            h += step == 1 ? yOffset : step == 2 ? 60.0f : 0.0f;
        }
    }
    return h;
}

Layout Build(int n) {
    Layout out;
    if (n <= 0) return out;
    // Below five levels a fixed height replaces the sum, which would be just 840 for four. Then
    // contentHeight is 1300 and y0 is -390, which is 260 above the bottom edge at -650.
    const float h = n < 5 ? 1040.0f : GetContentHeight(n, 260);
    out.contentHeight = h + 260;
    const float y0 = -(h + 260) / 2 + 260;
    out.y0 = y0;
    auto trailName = [](int k) { return "Level " + std::to_string(k) + " Trail"; };
    int artPiece = 0;
    out.art.push_back({artPiece++, -120, y0});

    // Stones 1 to 3 stand apart; the cycle starts with step A at stone 4.
    float side = -240;  // s of the current cycle
    int bSteps = 0, cSteps = 0;
    float x = 240, y = y0;
    for (int k = 1; k <= n; ++k) {
        const bool last = k == n;
        if (k == 1) {
            x = 240, y = y0;
            out.trails.push_back({"Level Entry Trail", TrailKind::Straight, 240, y0, 300, 180, false});
            if (!last) out.trails.push_back({trailName(k), TrailKind::Right, 240, y0, 270, 0, true});
        } else if (k == 2) {
            x = 150, y = y0 + 260;
            if (!last) out.trails.push_back({trailName(k), TrailKind::Straight, x, y, 256, 90, false});
        } else if (k == 3) {
            x = -90, y = y0 + 260;
            if (!last) out.trails.push_back({trailName(k), TrailKind::L, -150, y0 + 240, 256, 0, false});
        } else {
            switch ((k - 4) % 4) {
                case 0:  // A
                    x = side, y += 260;
                    if (!last) out.trails.push_back({trailName(k), TrailKind::Straight, x, y, 256, 0, false});
                    // The art stands across from the stone: piece 1 at 120 beside stone 4 at -240,
                    // piece 2 at -120 beside stone 8 at 240.
                    out.art.push_back({artPiece, artPiece % 2 == 0 ? -120.0f : 120.0f, y});
                    ++artPiece;
                    break;
                case 1: {  // B
                    y += 260;
                    // Odd rounds run up the left side and turn right towards the centre; even ones
                    // are the mirror image.
                    const bool odd = (++bSteps) % 2 == 1;
                    if (!last)
                        out.trails.push_back(
                            {trailName(k), TrailKind::Straight, x, y, 256, odd ? -90.0f : 90.0f, odd});
                    break;
                }
                case 2: {  // C
                    x = 0;
                    const bool odd = (++cSteps) % 2 == 1;
                    if (!last)
                        out.trails.push_back(
                            {trailName(k), TrailKind::Right, x, y, 256, odd ? -90.0f : 90.0f, odd});
                    break;
                }
                default:  // D
                    x = -side, y += 60;
                    if (!last) out.trails.push_back({trailName(k), TrailKind::Straight, x, y, 256, 0, false});
                    // Flipped after D is placed, so the next A stands straight above it.
                    side = -side;
                    break;
            }
        }
        out.stones.push_back({x, y});
    }
    return out;
}

int ArtSprite(int piece, int spriteCount) {
    if (spriteCount <= 0) return -1;
    // Needed before the modulo below, which would divide by zero. With 4 sprites, pieces 4, 5, 6
    // and 7 get sprites 1, 2, 3 and 1.
    if (spriteCount == 1) return 0;
    if (piece <= spriteCount - 1) return piece;
    return (piece - 1) % (spriteCount - 1) + 1;
}

}  // namespace EventMapLayout
