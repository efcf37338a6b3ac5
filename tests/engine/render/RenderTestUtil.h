/*
 * Gives drawing tests a way to read back single pixels as plain numbers and compare them with a
 * tolerance. A canvas point goes through the renderer's layout to a screen pixel, which is then
 * decoded from the surface's own format.
 */
#pragma once
// Pixel probes for headless drawing tests.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/render/Renderer.h"

namespace rendertest {

struct Rgba {
    int r, g, b, a;
    // Alpha is compared as well, so a clear black pixel does not pass for kBlack.
    bool Near(Rgba o, int tol = 12) const {
        return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol &&
               std::abs(a - o.a) <= tol;
    }
};

inline std::ostream& operator<<(std::ostream& os, Rgba c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Reads pixel (x, y) of any surface.
inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
    // Alpha -1 is 256 away from opaque, so a missed probe fails against the opaque constants
    // instead of reading stray memory.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1, -1};
    SDL_LockSurface(s);
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
    // Starts at zero because a 24-bit pixel fills only three of the four bytes.
    Uint32 px = 0;
    int bpp = s->format->BytesPerPixel;
    std::memcpy(&px, row + static_cast<std::size_t>(x) * bpp, bpp);
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// The pixel under a canvas point.
inline Rgba CanvasPixel(const engine::render::Renderer& r, SDL_Surface* s, engine::Vector2 canvas) {
    engine::Vector2 p = r.CanvasToScreen(canvas);
    // Rounding down keeps -0.4 outside as -1; a bare cast would make it 0, a valid pixel.
    return PixelAt(s, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

inline std::filesystem::path TempFile(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "quenbrook-render-tests";
    std::filesystem::create_directories(dir);
    return dir / name;
}

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255}, kYellow{255, 255, 0, 255};

}  // namespace rendertest
