// links: engine_render
// One unscaled copy of a 1080 x 480 block of random pixels onto a 1080 x 480 target, by
// SDL_BlitSurface (what SDL's software renderer runs for each copy) and by the renderer's
// own row routines, for each blend mode with and without colour and alpha modulation.
// Both give the same bytes; the time is per copy.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <random>

#include "engine/render/PixelBlit.h"
#include "engine/render/Texture.h"

using engine::render::SurfacePtr;
namespace blit = engine::render::blit;

namespace {

constexpr int kW = 1080, kH = 480;

SurfacePtr RandomSurface(std::uint32_t seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    std::mt19937 rng(seed);
    auto* p = static_cast<std::uint32_t*>(s->pixels);
    // A third clear, a third opaque, a third in between: a picture's rim, body and soft parts.
    for (int i = 0; i < kW * kH; ++i) {
        const std::uint32_t colour = rng() & 0xffffffu, pick = rng() % 3;
        const std::uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : rng() % 256;
        p[i] = alpha << 24 | colour;
    }
    return s;
}

const blit::Op kOps[] = {blit::Op::Copy, blit::Op::Blend, blit::Op::Add};
const SDL_BlendMode kSdl[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD};
const blit::Mod kMods[] = {{}, {230, 200, 255, 140}};

// range(0): 0 copy, 1 blend, 2 add; range(1): 1 with modulation; range(2): 1 SDL, 0 ours.
void BM_PixelBlit(benchmark::State& state) {
    const auto op = static_cast<std::size_t>(state.range(0));
    const blit::Mod mod = kMods[state.range(1)];
    const bool sdl = state.range(2) != 0;
    SurfacePtr src = RandomSurface(1), dst = RandomSurface(2);
    SDL_SetSurfaceBlendMode(src.get(), kSdl[op]);
    SDL_SetSurfaceColorMod(src.get(), mod.r, mod.g, mod.b);
    SDL_SetSurfaceAlphaMod(src.get(), mod.a);
    for (auto _ : state) {
        if (sdl)
            SDL_BlitSurface(src.get(), nullptr, dst.get(), nullptr);
        else
            blit::Blit({static_cast<const std::uint8_t*>(src->pixels), src->pitch},
                       {static_cast<std::uint8_t*>(dst->pixels), dst->pitch}, kW, kH, kOps[op], mod);
        benchmark::DoNotOptimize(dst->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

}  // namespace

BENCHMARK(BM_PixelBlit)
    ->ArgNames({"op", "mod", "sdl"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);
