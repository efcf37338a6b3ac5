// The renderer's own pixel copies for software targets (SDL's unscaled blits, done in place).
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/render/PixelBlit.h"
#include "engine/render/Renderer.h"

namespace engine::render {

// Draws on a software target by writing pixels straight into its surface, with SDL's renderer as
// the fallback. Copies and fills take the same path: the blend mode is turned into a blit
// operation, DirectTarget flushes SDL's queue and yields the surface with the visible part of the
// rect, and the blit helpers write there. A helper returning false has written no pixels, so the
// SDL call can do the whole job; true means finished, even if nothing was visible.
void Renderer::Copy(SDL_Texture* tex, const SDL_Rect* source, const SDL_FRect& dst) {
    if (!CopyPixels(tex, source, dst)) SDL_RenderCopyF(sdl_, tex, source, &dst);
}

namespace {

// Leaves op as it was for any other mode, and the false sends the draw to SDL.
bool ToOp(SDL_BlendMode mode, blit::Op& op) {
    switch (mode) {
        case SDL_BLENDMODE_NONE:
            op = blit::Op::Copy;
            return true;
        case SDL_BLENDMODE_BLEND:
            op = blit::Op::Blend;
            return true;
        case SDL_BLENDMODE_ADD:
            op = blit::Op::Add;
            return true;
        default:
            return false;
    }
}

}  // namespace

// A null result means SDL must draw. A surface with an empty `shown` means there is nothing to
// draw, which callers still count as done.
SDL_Surface* Renderer::DirectTarget(const SDL_Rect& to, SDL_Rect& shown) {
    if (!sdl_ || !(surface_ || softwareWindow_) || SDL_GetRenderTarget(sdl_)) return nullptr;
    // What SDL has queued is drawn first, and its window surface is current after that.
    SDL_RenderFlush(sdl_);
    SDL_Surface* target = surface_ ? surface_ : SDL_GetWindowSurface(window_);
    // The callers step four bytes per pixel and write ARGB words without locking the surface, so
    // other layouts and surfaces that need a lock are refused.
    if (!target || SDL_MUSTLOCK(target) || target->format->BytesPerPixel != 4 ||
        (target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         target->format->format != SDL_PIXELFORMAT_RGB888))
        return nullptr;
    // SDL's own copies would be moved by a viewport or scaled.
    SDL_Rect viewport{0, 0, 0, 0};
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetViewport(sdl_, &viewport);
    SDL_RenderGetScale(sdl_, &sx, &sy);
    if (viewport.x != 0 || viewport.y != 0 || sx != 1.0f || sy != 1.0f) return nullptr;
    SDL_Rect clip{0, 0, target->w, target->h};
    if (SDL_RenderIsClipEnabled(sdl_)) {
        SDL_Rect set{0, 0, 0, 0};
        SDL_RenderGetClipRect(sdl_, &set);
        if (!SDL_IntersectRect(&clip, &set, &clip)) clip = {0, 0, 0, 0};
    }
    // For example, an 800 wide target with a clip from x 700 and a rect from 650 to 750 shows 700
    // to 750.
    if (!SDL_IntersectRect(&to, &clip, &shown)) shown = {to.x, to.y, 0, 0};
    return target;
}

void Renderer::Fill(const SDL_FRect& rect) {
    if (!FillPixels(rect)) SDL_RenderFillRectF(sdl_, &rect);
}

// Colour and blend mode are read back from the SDL renderer, so both must be set before the call.
bool Renderer::FillPixels(const SDL_FRect& rect) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    blit::Op op = blit::Op::Copy;
    if (!sdl_ || SDL_GetRenderDrawBlendMode(sdl_, &mode) != 0 || !ToOp(mode, op)) return false;
    // As SDL: cut to whole pixels, at least one pixel wide and high.
    const SDL_Rect to{static_cast<int>(rect.x), static_cast<int>(rect.y),
                      std::max(1, static_cast<int>(rect.w)), std::max(1, static_cast<int>(rect.h))};
    SDL_Rect shown{0, 0, 0, 0};
    SDL_Surface* target = DirectTarget(to, shown);
    if (!target) return false;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(sdl_, &r, &g, &b, &a);
    auto* into = static_cast<std::uint8_t*>(target->pixels) +
                 static_cast<std::ptrdiff_t>(shown.y) * target->pitch + shown.x * 4;
    blit::Fill({into, target->pitch}, shown.w, shown.h, op,
               static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 | g << 8 | b);
    return true;
}

bool Renderer::CopyPixels(SDL_Texture* tex, const SDL_Rect* source, const SDL_FRect& dst) {
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (!sdl_ || SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    blit::Op op = blit::Op::Copy;
    if (SDL_GetTextureBlendMode(tex, &mode) != 0 || !ToOp(mode, op)) return false;
    // As SDL: the source within the texture, the target rect cut to whole pixels (not rounded).
    SDL_Rect src{0, 0, tw, th};
    // A source wholly off the texture draws nothing and counts as done. One partly off is
    // shortened, so it no longer matches a target of the full size and goes to SDL.
    if (source && !SDL_IntersectRect(source, &src, &src)) return true;
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    if (to.w != src.w || to.h != src.h) return false;
    SDL_Rect shown{0, 0, 0, 0};
    SDL_Surface* target = DirectTarget(to, shown);
    if (!target) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    ++stats_.ownCopies;
    blit::Mod mod;
    SDL_GetTextureColorMod(tex, &mod.r, &mod.g, &mod.b);
    SDL_GetTextureAlphaMod(tex, &mod.a);
    // What the clip cuts from the target is skipped in the source too: with to.x at -10 and
    // shown.x at 0, reading starts 10 pixels into the source.
    const auto* from = static_cast<const std::uint8_t*>(pixels) +
                       static_cast<std::ptrdiff_t>(src.y + shown.y - to.y) * pitch +
                       (src.x + shown.x - to.x) * 4;
    auto* into = static_cast<std::uint8_t*>(target->pixels) +
                 static_cast<std::ptrdiff_t>(shown.y) * target->pitch + shown.x * 4;
    blit::Blit({from, pitch}, {into, target->pitch}, shown.w, shown.h, op, mod);
    SDL_UnlockTexture(tex);
    return true;
}

}  // namespace engine::render
