#pragma once
// Court-card pictures (jack, queen, king), drawn in the 1000 x 1400 design
// space of a card face.
#include "engine/art/Canvas.h"

namespace engine::art::detail {

struct CourtColours {
    Color suit;    // the suit's colour of the face set
    Color robe;    // main garment
    Color accent;  // second garment colour
    Color gold;
    Color skin;
    Color hair;
    Color line;   // outlines
    Color paper;  // frame fill
};

CourtColours CourtColoursFor(int suit, Color red, Color black);

// Double-headed portrait in a frame spanning the rectangle (x, y, w, h).
void DrawCourtPortrait(Canvas& c, int rank, int suit, float x, float y, float w, float h,
                       const CourtColours& k);
// Flat round emblem (crown, tiara or cap over the suit) of radius r at (cx, cy).
void DrawCourtEmblem(Canvas& c, int rank, int suit, float cx, float cy, float r, const CourtColours& k);
// The crown, tiara or cap alone, about `size` units wide, its base centred at (cx, cy).
void DrawCourtHeadwear(Canvas& c, int rank, float cx, float cy, float size, const CourtColours& k);

}  // namespace engine::art::detail
