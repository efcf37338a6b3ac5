#pragma once
// Where the map's stones, trails and art pieces go for n levels, in the
// content's own units (centre origin, y up). Pure numbers, shared by the map
// builder and its tests.
#include <string>
#include <vector>

namespace EventMapLayout {

enum class TrailKind { Straight, Right, L };

struct Stone {
    float x = 0, y = 0;
};
struct Trail {
    std::string name;
    TrailKind kind = TrailKind::Straight;
    float x = 0, y = 0;
    float length = 256;
    float rotation = 0;
    bool flipped = false;
};
struct Art {
    int piece = 0;  // 0-based piece number
    float x = 0, y = 0;
};
struct Layout {
    float contentHeight = 0;  // h + 260
    float y0 = 0;             // the first stone's height
    std::vector<Stone> stones;
    std::vector<Trail> trails;  // the entry trail first
    std::vector<Art> art;
};

// The path's height: yOffset for the first two levels, 60 for the third, then
// the cycle yOffset, yOffset, 0, 60.
float GetContentHeight(int levels, float yOffset);
Layout Build(int levels);
// The sprite of art piece p out of `spriteCount` (-1: none): sprite p while
// there are enough, then cycling over sprites 1.. (sprite 0 serves the first
// piece only); with a single sprite every piece uses it.
int ArtSprite(int piece, int spriteCount);

}  // namespace EventMapLayout
