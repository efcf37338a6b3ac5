#pragma once
// Copies between rows of 32-bit pixels (ARGB8888, or XRGB8888 targets) for the software
// renderer, giving the same bytes as SDL's own blitters: a plain copy, source-over blending
// and additive blending, each with optional colour and alpha modulation. Unscaled only.
#include <cstdint>

namespace engine::render::blit {

// SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND and SDL_BLENDMODE_ADD.
enum class Op { Copy, Blend, Add };

// What the source is multiplied by (255 each: unchanged), as SDL's colour and alpha mods.
struct Mod {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool Any() const { return (r & g & b & a) != 255; }
};

// A block of pixels: the first row, and the bytes from one row to the next.
struct Rows {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
};
struct ConstRows {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
};

// Draws w x h pixels of `src` over `dst` (the blocks must not overlap).
void Blit(ConstRows src, Rows dst, int w, int h, Op op, Mod mod = {});

// Fills w x h pixels of `dst` with the colour `argb` as SDL fills a rect: a plain fill for
// Copy; blending and adding in exact steps of 1/255.
void Fill(Rows dst, int w, int h, Op op, std::uint32_t argb);

// One pixel as Blit draws it, without vector code (the reference for the vector rows).
std::uint32_t BlitPixel(std::uint32_t src, std::uint32_t dst, Op op, Mod mod);

}  // namespace engine::render::blit
