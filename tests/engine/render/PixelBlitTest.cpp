// The renderer's own unscaled copies give SDL's bytes: the row routines against
// SDL_BlitSurface over random pixels, and whole draws through the renderer (clip, edges
// of the target, source rects) against SDL_RenderCopy on a renderer of SDL's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/PixelBlit.h"
#include "engine/render/PixelRects.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::render::BlendMode;
using engine::render::Renderer;
using engine::render::SurfacePtr;
using engine::render::Texture;
namespace blit = engine::render::blit;

namespace {

// Random bytes, with alpha often at the values blitters treat apart (0, 1, 254, 255).
SurfacePtr RandomSurface(std::mt19937& rng, int w, int h, Uint32 format) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 7);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w * 4; ++x) row[x] = static_cast<std::uint8_t>(byte(rng));
        for (int x = 0; x < w; ++x) {
            static constexpr int kEdges[4] = {0, 1, 254, 255};
            if (const int p = pick(rng); p < 4) row[4 * x + 3] = static_cast<std::uint8_t>(kEdges[p]);
        }
    }
    return s;
}

SurfacePtr CopyOf(SDL_Surface* s) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(s, s->format->format, 0));
}

// Largest difference of a channel between two surfaces of one size and format (the colour
// channels only when the format has no alpha).
int MaxDiff(SDL_Surface* a, SDL_Surface* b) {
    const int channels = a->format->Amask ? 4 : 3;
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa =
            static_cast<const std::uint8_t*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* pb =
            static_cast<const std::uint8_t*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < a->w; ++x)
            for (int c = 0; c < channels; ++c)
                worst = std::max(worst, std::abs(pa[4 * x + c] - pb[4 * x + c]));
    }
    return worst;
}

struct ModCase {
    const char* name;
    blit::Mod mod;
};

constexpr ModCase kMods[] = {
    {"none", {}},
    {"alpha", {255, 255, 255, 131}},
    {"colour", {200, 17, 255, 255}},
    {"both", {0, 128, 254, 77}},
    {"clear", {255, 255, 255, 0}},
};

struct OpCase {
    blit::Op op;
    SDL_BlendMode sdl;
};

constexpr OpCase kOps[] = {{blit::Op::Copy, SDL_BLENDMODE_NONE},
                           {blit::Op::Blend, SDL_BLENDMODE_BLEND},
                           {blit::Op::Add, SDL_BLENDMODE_ADD}};

}  // namespace

TEST(PixelBlit, RowsGiveSdlsBytesForEveryModeModulationAndTargetFormat) {
    std::mt19937 rng(7);
    // Odd widths leave tails after the groups of four; a source rect inside a wider
    // source and a target offset check the pitches.
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (int w : {1, 3, 7, 64, 301}) {
            for (const OpCase& op : kOps) {
                for (const ModCase& m : kMods) {
                    SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " w=" + std::to_string(w) +
                                 " op=" + std::to_string(static_cast<int>(op.op)) + " mod=" + m.name);
                    SurfacePtr src = RandomSurface(rng, w + 5, 9, SDL_PIXELFORMAT_ARGB8888);
                    SurfacePtr dst = RandomSurface(rng, w + 3, 11, format);
                    SurfacePtr ours = CopyOf(dst.get());
                    SDL_SetSurfaceBlendMode(src.get(), op.sdl);
                    SDL_SetSurfaceColorMod(src.get(), m.mod.r, m.mod.g, m.mod.b);
                    SDL_SetSurfaceAlphaMod(src.get(), m.mod.a);
                    SDL_Rect from{3, 1, w, 7}, to{2, 3, w, 7};
                    ASSERT_EQ(SDL_BlitSurface(src.get(), &from, dst.get(), &to), 0);
                    const auto* s = static_cast<const std::uint8_t*>(src->pixels) + src->pitch + 3 * 4;
                    auto* d = static_cast<std::uint8_t*>(ours->pixels) + 3 * ours->pitch + 2 * 4;
                    blit::Blit({s, src->pitch}, {d, ours->pitch}, w, 7, op.op, m.mod);
                    EXPECT_EQ(MaxDiff(dst.get(), ours.get()), 0);
                }
            }
        }
    }
}

TEST(PixelBlit, VectorRowsMatchThePixelReference) {
    // Every alpha against a spread of colours, through the rows and one pixel at a time.
    std::vector<std::uint32_t> src, dst;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c : {0x000000u, 0xffffffu, 0x80017fu, 0x12fe34u}) {
            src.push_back(a << 24 | c);
            dst.push_back((255 - a) << 24 | (c ^ 0x5a5a5au));
        }
    const int w = static_cast<int>(src.size());
    for (const OpCase& op : kOps)
        for (const ModCase& m : kMods) {
            std::vector<std::uint32_t> out = dst;
            blit::Blit({reinterpret_cast<const std::uint8_t*>(src.data()), w * 4},
                       {reinterpret_cast<std::uint8_t*>(out.data()), w * 4}, w, 1, op.op, m.mod);
            for (int i = 0; i < w; ++i)
                ASSERT_EQ(out[i], blit::BlitPixel(src[i], dst[i], op.op, m.mod))
                    << "op " << static_cast<int>(op.op) << " mod " << m.name << " pixel " << i;
        }
}

namespace {

// A 40 x 30 picture of random pixels, opaque or not.
std::shared_ptr<Texture> RandomPicture(std::mt19937& rng, bool opaque) {
    SurfacePtr s = RandomSurface(rng, 40, 30, SDL_PIXELFORMAT_RGBA32);
    if (opaque)
        for (int i = 0; i < 40 * 30; ++i) static_cast<std::uint8_t*>(s->pixels)[4 * i + 3] = 255;
    return Texture::FromSurface(std::move(s), "random");
}

constexpr int kW = 90, kH = 160;

// A frame of random opaque pixels on a kW x kH headless renderer, then SDL's clip set to
// `clip` and the blend mode to `blend`; gives the picture before the draw.
SurfacePtr StartDraw(Renderer& r, std::mt19937& rng, const SDL_Rect& clip, BlendMode blend) {
    std::shared_ptr<Texture> background = RandomPicture(rng, true);
    r.BeginFrame(Color::black());
    r.DrawTextureScreen(*background, nullptr, {0, 0, kW, kH}, 0, nullptr, false, false, Color::white());
    SurfacePtr before = r.ReadPixels();
    SDL_RenderSetClipRect(r.Sdl(), &clip);
    r.SetBlendMode(blend);
    return before;
}

// What SDL's software renderer on a surface of its own (of `format`) draws over `before`
// within `clip`.
template <class Draw>
SurfacePtr SdlDraws(SDL_Surface* before, Uint32 format, const SDL_Rect& clip, Draw draw) {
    SurfacePtr target(SDL_ConvertSurfaceFormat(before, format, 0));
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
    if (!sdl) return nullptr;
    SDL_RenderSetClipRect(sdl, &clip);
    draw(sdl);
    SDL_RenderFlush(sdl);
    SDL_DestroyRenderer(sdl);
    return SurfacePtr(SDL_ConvertSurfaceFormat(target.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

SDL_BlendMode SdlBlend(BlendMode blend, bool covers) {
    if (covers) return SDL_BLENDMODE_NONE;
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// The draw changed pixels exactly when `to` shows inside the clip and the target.
void ExpectShownWhere(SDL_Surface* ours, SDL_Surface* before, SDL_Rect to, const SDL_Rect& clip) {
    const SDL_Rect whole{0, 0, kW, kH};
    const bool shows = SDL_IntersectRect(&to, &clip, &to) && SDL_IntersectRect(&to, &whole, &to);
    EXPECT_EQ(MaxDiff(ours, before) > 0, shows);
}

constexpr SDL_Rect kAll{0, 0, kW, kH};

}  // namespace

// Headless, or a software window (the dummy video driver's window surface has no alpha).
class SoftwareTargets : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const bool window = GetParam();
        ASSERT_TRUE(window ? r.InitWindow(kW, kH, "pixel test") : r.InitHeadless(kW, kH));
        ASSERT_EQ(r.ScreenWidth(), kW);
        ASSERT_EQ(r.ScreenHeight(), kH);
    }
    Uint32 TargetFormat() const {
        return GetParam() ? SDL_GetWindowSurface(r.Window())->format->format : SDL_PIXELFORMAT_ARGB8888;
    }
    Renderer r;
};

INSTANTIATE_TEST_SUITE_P(PixelBlit, SoftwareTargets, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Window" : "Headless");
                         });

TEST_P(SoftwareTargets, CopiesGiveWhatSdlsSoftwareRendererDraws) {
    struct Case {
        const char* name;
        BlendMode blend;
        bool opaque;      // an opaque picture at full alpha is copied without blending
        Color color;      // colour and alpha mods
        SDL_Rect source;  // within the 40 x 30 picture
        SDL_Rect clip;
        int x, y;  // where the copy goes
    };
    // clang-format off
    const Case cases[] = {
        {"opaque copy", BlendMode::Alpha, true, {1, 1, 1, 1}, {0, 0, 40, 30}, kAll, 10, 20},
        {"tinted opaque copy", BlendMode::Alpha, true, {0.5f, 0.9f, 0.2f, 1}, {0, 0, 40, 30}, kAll, 10, 20},
        {"blend", BlendMode::Alpha, false, {1, 1, 1, 1}, {0, 0, 40, 30}, kAll, 10, 20},
        {"faded blend", BlendMode::Alpha, false, {1, 0.7f, 0.3f, 0.45f}, {3, 2, 31, 17}, kAll, 7, 9},
        {"add", BlendMode::Additive, false, {0.8f, 1, 1, 0.6f}, {0, 0, 40, 30}, kAll, 30, 40},
        {"clipped", BlendMode::Alpha, false, {1, 1, 1, 1}, {0, 0, 40, 30}, {20, 25, 23, 9}, 10, 20},
        {"past the target's corner", BlendMode::Alpha, false, {1, 1, 1, 0.8f}, {0, 0, 40, 30}, kAll, -13, 150},
        {"past the left edge, opaque", BlendMode::Alpha, true, {1, 1, 1, 1}, {5, 5, 33, 21}, kAll, -7, -4},
        {"clipped away", BlendMode::Alpha, false, {1, 1, 1, 1}, {0, 0, 40, 30}, {70, 0, 20, 10}, 10, 20},
    };
    // clang-format on
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Texture> picture = RandomPicture(rng, c.opaque);
        SurfacePtr before = StartDraw(r, rng, c.clip, c.blend);
        const int copies = r.Stats().ownCopies;
        const SDL_Rect to{c.x, c.y, c.source.w, c.source.h};
        r.DrawTextureScreen(*picture, &c.source, engine::render::pixels::ToFloat(to), 0, nullptr, false,
                            false, c.color);
        EXPECT_GT(r.Stats().ownCopies, copies);  // not left to SDL
        r.EndFrame();
        SurfacePtr ours = r.ReadPixels();

        SurfacePtr theirs = SdlDraws(before.get(), TargetFormat(), c.clip, [&](SDL_Renderer* sdl) {
            // An ARGB8888 texture, as the renderer uploads pictures.
            SurfacePtr argb(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(picture->Pixels()),
                                                     SDL_PIXELFORMAT_ARGB8888, 0));
            SDL_Texture* tex =
                SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 40, 30);
            SDL_UpdateTexture(tex, nullptr, argb->pixels, argb->pitch);
            SDL_SetTextureBlendMode(
                tex, SdlBlend(c.blend, c.opaque && c.color.a >= 1.0f && c.blend == BlendMode::Alpha));
            const SDL_Color mod = engine::render::pixels::ToSdl(c.color);
            SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(tex, mod.a);
            SDL_RenderCopy(sdl, tex, &c.source, &to);
        });
        ASSERT_TRUE(theirs);
        EXPECT_EQ(MaxDiff(ours.get(), theirs.get()), 0);
        ExpectShownWhere(ours.get(), before.get(), to, c.clip);
    }
}

TEST_P(SoftwareTargets, FillsGiveWhatSdlsSoftwareRendererFills) {
    struct Case {
        const char* name;
        BlendMode blend;
        Color color;
        SDL_FRect rect;  // target pixels, parts of a pixel cut off as SDL does
        SDL_Rect clip;
    };
    // clang-format off
    const Case cases[] = {
        {"opaque", BlendMode::Alpha, {0.2f, 0.6f, 0.9f, 1}, {5, 6, 40, 30}, kAll},
        {"translucent", BlendMode::Alpha, {0.9f, 0.3f, 0.1f, 0.4f}, {5.7f, 6.2f, 40.6f, 30.9f}, kAll},
        {"added", BlendMode::Additive, {0.5f, 0.2f, 0.7f, 0.7f}, {0, 0, 90, 160}, kAll},
        {"opaque, added", BlendMode::Additive, {0.5f, 0.2f, 0.7f, 1}, {10, 100, 70, 70}, kAll},
        {"thinner than a pixel", BlendMode::Alpha, {1, 1, 1, 0.5f}, {20.5f, 30.5f, 0.4f, 0.3f}, kAll},
        {"clipped, past the edges", BlendMode::Alpha, {0, 1, 0, 0.25f}, {-20, 140, 200, 40}, {8, 120, 50, 35}},
    };
    // clang-format on
    std::mt19937 rng(13);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr before = StartDraw(r, rng, c.clip, c.blend);
        // The same rect in canvas units.
        const engine::Vector2 tl = r.ScreenToCanvas(c.rect.x, c.rect.y);
        const float s = r.CanvasScale();
        r.FillRect({tl.x + c.rect.w / s * 0.5f, tl.y - c.rect.h / s * 0.5f}, {c.rect.w / s, c.rect.h / s},
                   c.color);
        r.EndFrame();
        SurfacePtr ours = r.ReadPixels();

        SurfacePtr theirs = SdlDraws(before.get(), TargetFormat(), c.clip, [&](SDL_Renderer* sdl) {
            const SDL_Color k = engine::render::pixels::ToSdl(c.color);
            SDL_SetRenderDrawBlendMode(sdl, SdlBlend(c.blend, k.a == 255 && c.blend == BlendMode::Alpha));
            SDL_SetRenderDrawColor(sdl, k.r, k.g, k.b, k.a);
            SDL_RenderFillRectF(sdl, &c.rect);
        });
        ASSERT_TRUE(theirs);
        EXPECT_EQ(MaxDiff(ours.get(), theirs.get()), 0);
        EXPECT_GT(MaxDiff(ours.get(), before.get()), 0);
    }
}
