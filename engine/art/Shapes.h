#pragma once
// Reusable vector shapes of the card art: the four suits and the picture
// ranks. All are in a unit box centred on (0, 0), y down.
#include "engine/art/Path.h"

namespace engine::art {

// Suit outline (0 diamonds, 1 hearts, 2 clubs, 3 spades), 1 unit tall, about
// 0.8 to 1 unit wide; fill with the non-zero rule.
Path SuitPath(int suit);

// Centre line of a picture rank (1..13), 1 unit tall, about 0.6 wide ("10"
// about 1.0); stroke it with a width of about 0.17.
Path RankStrokes(int rank);
// Width of RankStrokes(rank) in units.
float RankStrokesWidth(int rank);

}  // namespace engine::art
