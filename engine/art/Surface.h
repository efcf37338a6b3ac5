#pragma once
// Owning SDL surfaces for drawn art. Same shape as the renderer's SurfacePtr
// (a unique_ptr freeing with SDL_FreeSurface), so `.release()` hands one over.
#include <SDL.h>

#include <memory>

namespace engine::art {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A transparent RGBA32 surface; null when SDL cannot allocate it.
SurfacePtr MakeSurface(int widthPx, int heightPx);

}  // namespace engine::art
