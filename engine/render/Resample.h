#pragma once
// Resampling of a turned, resized or mirrored picture into a copy of exactly the size it is
// shown at, for TransformCache: bilinear (colours weighted by alpha where a texel has some
// transparency) or nearest for pixel art, with a soft edge one pixel wide when turned.
#include <SDL.h>

#include <cstdint>

namespace engine::render {

struct Resampling {
    const SDL_Surface* pixels;  // RGBA32, under 16k pixels each way
    SDL_Rect source;
    float w, h;        // shown size before the turn, pixels
    float cosA, sinA;  // the turn, clockwise on screen
    bool flipX, flipY, turned, smooth;
};

// Writes the copy, ARGB8888, bw x bh pixels (rows `pitch` bytes apart) with the turned
// picture's centre in its middle; every pixel is written, outside the picture clear.
void Resample(const Resampling& m, int bw, int bh, std::uint8_t* out, int pitch);

}  // namespace engine::render
