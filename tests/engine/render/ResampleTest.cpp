// The resampling of turned and resized copies gives, pixel for pixel, what the plain scalar
// loop it replaced gave (kept below as the reference), over every pixel of the copy.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/Resample.h"

using engine::render::Resample;
using engine::render::Resampling;

namespace {

namespace reference {

// Added before a float is cut to an integer and taken off afterwards, so that small negative
// positions round down: -0.3 becomes 1023.7, then 1023, then -1, where a bare cast gives 0.
constexpr int kOffset = 1024;

// Shrinks [lo, hi] to the steps i for which f0 + i * df stays within -limit and limit. With f0 =
// -10, df = 1 and limit = 4 that is 6 to 14.
void Narrow(float f0, float df, float limit, float& lo, float& hi) {
    // The value hardly changes along the row, so the run is kept or emptied as a whole; dividing
    // by df would blow up.
    if (std::fabs(df) < 1e-6f) {
        if (std::fabs(f0) >= limit) hi = lo;
        return;
    }
    float a = (-limit - f0) / df, b = (limit - f0) / df;
    // A falling value meets the upper limit first, which gives the bounds in reverse.
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

Uint32 ToArgb(Uint32 p) {
    // Swaps the lowest and third bytes and keeps the other two: 0xFF112233 becomes 0xFF332211.
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// Mixes two channels per multiplication, f parts of b to 256 - f of a. A lane holds at most 255 *
// 256, which fits its 16 bits, so nothing carries into the neighbour. From 0 to 200 with f = 64
// gives 50.
Uint32 Lerp(Uint32 a, Uint32 b, Uint32 f) {
    const Uint32 g = 256 - f;
    const Uint32 rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const Uint32 ag = ((((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    return rb | ag << 8;
}

Uint32 Bilinear(const Uint32 taps[4], Uint32 fx, Uint32 fy) {
    // With four opaque taps the alpha weighting would change nothing but rounding, so plain mixing
    // is enough.
    if ((taps[0] & taps[1] & taps[2] & taps[3]) >> 24 == 0xFFu)
        return ToArgb(Lerp(Lerp(taps[0], taps[1], fx), Lerp(taps[2], taps[3], fx), fy));
    const Uint32 weights[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    Uint32 r = 0, g = 0, b = 0, total = 0;
    for (int i = 0; i < 4; ++i) {
        // Weighting colour by alpha keeps the hidden colour of clear texels out of the result.
        // Halfway between opaque red and a clear texel, total is 32640, which gives alpha 128 and
        // red still at 255.
        const Uint32 wa = (weights[i] * (taps[i] >> 24)) >> 8;
        r += (taps[i] & 0xFFu) * wa;
        g += ((taps[i] >> 8) & 0xFFu) * wa;
        b += ((taps[i] >> 16) & 0xFFu) * wa;
        total += wa;
    }
    // Nothing visible was hit; this also avoids dividing by zero.
    if (total == 0) return 0;
    auto channel = [total](Uint32 c) { return std::min<Uint32>(255, (c + total / 2) / total); };
    return ((total + 128) >> 8) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// The scalar loop: a cleared row, the careful path at the edges, fixed-point taps inside.
void Resample(const Resampling& m, int bw, int bh, std::uint8_t* out, int pitch) {
    const float hw = m.w * 0.5f, hh = m.h * 0.5f;
    // A turned copy fades out over one pixel centred on its edge, so it reaches half a pixel
    // further.
    const float reach = m.turned ? 0.5f : 0.0f;
    const float ku = m.source.w / m.w, kv = m.source.h / m.h;
    const int srcStride = m.pixels->pitch / 4;
    const auto* base = static_cast<const Uint32*>(m.pixels->pixels) + m.source.y * srcStride + m.source.x;
    const int maxX = m.source.w - 1, maxY = m.source.h - 1;
    auto texel = [&](int x, int y) {
        // Clamped to the source cell, so edge taps repeat its border texels instead of picking up
        // neighbours in the sheet.
        return base[std::clamp(y, 0, maxY) * srcStride + std::clamp(x, 0, maxX)];
    };
    const float sx = m.flipX ? -1.0f : 1.0f, sy = m.flipY ? -1.0f : 1.0f;
    auto sourceX = [&](float lx) { return (sx * lx + hw) * ku; };
    auto sourceY = [&](float ly) { return (sy * ly + hh) * kv; };
    // Inside these bounds a pixel is fully covered and its four taps lie within the source, so
    // neither clamping nor coverage is needed. The extra 0.05 leaves room for rounding.
    const float innerX = hw - std::max(0.5f, 0.5f / ku) - 0.05f,
                innerY = hh - std::max(0.5f, 0.5f / kv) - 0.05f;
    const bool fast = m.smooth && innerX > 0.0f && innerY > 0.0f;
    // Source texels moved per pixel along a row, kept below as 16.16 fixed point so the inner loop
    // only adds integers.
    const float du = sx * m.cosA * ku, dv = -sy * m.sinA * kv;
    const auto duFixed = static_cast<std::int32_t>(std::lround(du * 65536.0f));
    const auto dvFixed = static_cast<std::int32_t>(std::lround(dv * 65536.0f));
    for (int j = 0; j < bh; ++j) {
        auto* row = reinterpret_cast<Uint32*>(out + static_cast<std::ptrdiff_t>(j) * pitch);
        std::fill(row, row + bw, 0u);
        // Pixel centres measured from the middle of the box: with bw = 4 the first is at -1.5.
        const float py = j + 0.5f - bh * 0.5f, px0 = 0.5f - bw * 0.5f;
        // Turns the box position back into the unturned copy's own axes, where the edges are
        // straight limits.
        const float lx0 = px0 * m.cosA + py * m.sinA, ly0 = -px0 * m.sinA + py * m.cosA;
        auto careful = [&](int i) {
            const float lx = lx0 + i * m.cosA, ly = ly0 - i * m.sinA;
            float cover = 1.0f;
            if (m.turned) {
                // Coverage is 1 from half a pixel inside an edge, 0.5 on it and 0 from half a
                // pixel outside; a corner multiplies both axes.
                cover = std::clamp(hw - std::fabs(lx) + 0.5f, 0.0f, 1.0f) *
                        std::clamp(hh - std::fabs(ly) + 0.5f, 0.0f, 1.0f);
                if (!(cover > 0.0f)) return;
            }
            const float u = sourceX(lx) + kOffset, v = sourceY(ly) + kOffset;
            Uint32 p;
            if (!m.smooth) {
                p = ToArgb(texel(static_cast<int>(u) - kOffset, static_cast<int>(v) - kOffset));
            } else {
                const float x = u - 0.5f, y = v - 0.5f;
                const int xi = static_cast<int>(x), yi = static_cast<int>(y);
                const int x0 = xi - kOffset, y0 = yi - kOffset;
                const Uint32 taps[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1),
                                        texel(x0 + 1, y0 + 1)};
                p = Bilinear(taps, static_cast<Uint32>((x - xi) * 256.0f),
                             static_cast<Uint32>((y - yi) * 256.0f));
            }
            // Only alpha fades; the colour is not premultiplied and stays as it is.
            if (cover < 1.0f) p = (p & 0x00FFFFFFu) | static_cast<Uint32>((p >> 24) * cover + 0.5f) << 24;
            row[i] = p;
        };
        float lo = 0.0f, hi = static_cast<float>(bw);
        Narrow(lx0, m.cosA, hw + reach, lo, hi);
        Narrow(ly0, -m.sinA, hh + reach, lo, hi);
        // Rounded outwards, so no partly covered pixel is lost.
        const int i0 = std::max(0, static_cast<int>(std::floor(lo)));
        const int i1 = std::max(i0, std::min(bw, static_cast<int>(std::ceil(hi))));
        // An empty inner run sends the whole row through the last careful loop, as nearest
        // sampling needs.
        int n0 = i0, n1 = i0;
        if (fast) {
            float a = lo, b = hi;
            Narrow(lx0, m.cosA, innerX, a, b);
            Narrow(ly0, -m.sinA, innerY, a, b);
            n0 = std::clamp(static_cast<int>(std::ceil(a)), i0, i1);
            n1 = std::clamp(static_cast<int>(std::ceil(b)), n0, i1);
        }
        for (int i = i0; i < n0; ++i) careful(i);
        if (n1 > n0) {
            // The fixed-point position starts afresh from floats in every row, so step rounding
            // cannot build up down the picture.
            const float lx = lx0 + n0 * m.cosA, ly = ly0 - n0 * m.sinA;
            auto u = static_cast<std::int32_t>(std::lround((sourceX(lx) - 0.5f) * 65536.0f));
            auto v = static_cast<std::int32_t>(std::lround((sourceY(ly) - 0.5f) * 65536.0f));
            for (int i = n0; i < n1; ++i, u += duFixed, v += dvFixed) {
                // The upper 16 bits pick the texel and the next 8 are the fraction: 2.75 is
                // 180224, which gives texel 2 and 192 of 256.
                const Uint32* t = base + (v >> 16) * srcStride + (u >> 16);
                const Uint32 taps[4] = {t[0], t[1], t[srcStride], t[srcStride + 1]};
                row[i] =
                    Bilinear(taps, static_cast<Uint32>(u >> 8) & 0xFFu, static_cast<Uint32>(v >> 8) & 0xFFu);
            }
        }
        for (int i = n1; i < i1; ++i) careful(i);
    }
}

}  // namespace reference

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// An RGBA32 sheet of noise with sharp steps. Translucent: alpha runs through clear,
// part-covered and opaque texels, so runs of taps mix opaque and see-through neighbours.
SurfacePtr Sheet(int w, int h, bool translucent) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    // Seeded from the size alone, so a failing case sees the same sheet on every run.
    std::uint32_t seed = 12345u + static_cast<std::uint32_t>(w * 31 + h);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            std::uint8_t* p = row + x * 4;
            p[0] = static_cast<std::uint8_t>(seed >> 24);
            // A ramp from 0 to 255 across the row; the max avoids dividing by zero on a sheet one
            // pixel wide.
            p[1] = static_cast<std::uint8_t>((x * 255) / std::max(1, w - 1));
            p[2] = static_cast<std::uint8_t>(((x / 3 + y / 2) & 1) ? 250 : 5);
            const int alphas[4] = {255, 0, 128, 255};
            p[3] = translucent ? static_cast<std::uint8_t>(alphas[(seed >> 8) & 3]) : 255;
        }
    }
    return s;
}

// A copy to make: the cell taken from the sheet, the size it is drawn at before turning, and how
// it is turned, flipped and sampled.
struct Case {
    int sheetW, sheetH;
    SDL_Rect source;
    float w, h, degrees;
    bool flipX, flipY, smooth, translucent;
};

}  // namespace

TEST(Resample, EveryPixelMatchesTheScalarLoopForTurnedResizedFlippedAndPixelArtCopies) {
    const Case cases[] = {
        {140, 196, {0, 0, 140, 196}, 196, 275, 31.7f, false, false, true, false},   // grown, turned
        {140, 196, {0, 0, 140, 196}, 61, 61, 0, false, false, true, false},         // shrunk, squashed
        {140, 196, {0, 0, 140, 196}, 140, 196, 212.4f, true, false, true, false},   // turned, mirrored
        {140, 196, {0, 0, 140, 196}, 97, 133, -8.3f, false, true, true, true},      // translucent
        {64, 48, {5, 3, 37, 29}, 83, 57, 90, false, false, true, true},             // atlas cell
        {64, 48, {5, 3, 37, 29}, 41, 77, 0, true, true, true, false},               // odd, both flips
        {33, 21, {0, 0, 33, 21}, 131, 85, 14.9f, false, false, false, false},       // pixel art turned
        {33, 21, {0, 0, 33, 21}, 99, 63, 0, true, false, false, true},              // pixel art grown
        {1, 1, {0, 0, 1, 1}, 57, 9, 40, false, false, false, false},                // a turned white bar
        {9, 7, {0, 0, 9, 7}, 5, 3, 1.3f, false, false, true, true},                 // tiny
        {300, 200, {0, 0, 300, 200}, 301, 201, 359.6f, false, false, true, false},  // nearly untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.source.w << "x" << c.source.h << " -> " << c.w << "x" << c.h << " at " << c.degrees
                     << (c.smooth ? " smooth" : " nearest") << (c.translucent ? " translucent" : ""));
        const SurfacePtr sheet = Sheet(c.sheetW, c.sheetH, c.translucent);
        const float a = c.degrees * 3.14159265f / 180.0f;
        const bool turned = c.degrees != 0;
        // Exact values when unturned, so rows stay perfectly level.
        const float cosA = turned ? std::cos(a) : 1.0f, sinA = turned ? std::sin(a) : 0.0f;
        const Resampling m{sheet.get(), c.source, c.w, c.h, cosA, sinA, c.flipX, c.flipY, turned, c.smooth};
        for (int extra : {0, 1}) {  // both parities of the copy's box
            int bw = static_cast<int>(c.w), bh = static_cast<int>(c.h);
            if (turned) {
                // The box around the turned rectangle plus two spare pixels for the soft edge: 57
                // x 9 at 40 degrees spans 49.4, so 50 + 2 = 52 wide.
                bw = static_cast<int>(std::ceil(c.w * std::fabs(cosA) + c.h * std::fabs(sinA))) + 2 + extra;
                bh = static_cast<int>(std::ceil(c.w * std::fabs(sinA) + c.h * std::fabs(cosA))) + 2 + extra;
            }
            const int pitch = bw * 4 + 12;  // rows padded like a texture's
            // Both buffers start with a non-zero fill, so a pixel that should be cleared but is
            // left unwritten shows up as a difference.
            std::vector<std::uint8_t> ours(static_cast<std::size_t>(pitch) * bh, 0xCD);
            std::vector<std::uint8_t> theirs(ours.size(), 0xCD);
            Resample(m, bw, bh, ours.data(), pitch);
            reference::Resample(m, bw, bh, theirs.data(), pitch);
            int off = 0, worst = 0, shown = 0;
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw * 4; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * pitch + x;
                    const int d = std::abs(ours[i] - theirs[i]);
                    worst = std::max(worst, d);
                    // A channel may differ by one level; anything more counts as a mismatch. The
                    // row padding is not compared.
                    off += d > 1;
                    shown += x % 4 == 3 && theirs[i] != 0;
                }
            EXPECT_EQ(off, 0) << "worst " << worst << ", box " << bw << "x" << bh;
            // Counts visible reference pixels, so two blank pictures cannot pass as a match.
            EXPECT_GT(shown, 0);
        }
    }
}
