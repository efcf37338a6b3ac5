#pragma once
// Drawn pictures of the calendar and the trophy room: a month's trophy in its
// three stages and the crown of a won day. Drawn on the CPU when first shown
// and shared per size while held.
#include "engine/render/Texture.h"

namespace TrophyArt {

// A cup in bronze, silver or gold (a TrophyEnum value) with the month's short
// name on its plinth; square, sizePx wide. Invalid for a bad month or stage.
engine::render::Sprite MonthlyTrophy(int month, int trophy, int sizePx = 256);
engine::render::Sprite Crown(int sizePx = 64);
// Short month name, "JAN" .. "DEC"; empty for a bad month.
const char* ShortMonth(int month);

}  // namespace TrophyArt
