/*
 * Copies, blends or adds rows of 32-bit pixels with alpha in the top byte, matching SDL's
 * rounding. Blit picks one of three paths per row: a plain memory copy, blending without
 * modulation, or the general modulated path. Where SSE2 is available rows go four pixels at a time
 * and the scalar functions finish the rest, so both versions of the arithmetic must give identical
 * results. BlitPixel makes the same choice for a single pixel.
 */
#include "engine/render/PixelBlit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QUENBROOK_BLIT_SSE2 1
#endif

namespace engine::render::blit {

namespace {

using u32 = std::uint32_t;

// SDL blends a pixel without modulation in steps of 1/256, source and target each rounded
// down, its alpha as a colour of 255 (opaque and clear pixels exact).
u32 BlendPlain(u32 s, u32 d) {
    const u32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    s |= 0xff000000u;
    // For a source channel of 200 at alpha 128 over 100, the parts are 100 and 49, giving 149. The
    // two parts add up to at most 254, so no channel carries into its neighbour.
    u32 out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (((s >> shift & 0xff) * a >> 8) + ((d >> shift & 0xff) * (255 - a) >> 8)) << shift;
    return out;
}

// With modulation (and for adding) SDL works per channel in exact steps of 1/255, on
// the colour multiplied by its alpha.
u32 BlendModulated(u32 s, u32 d, Op op, Mod mod) {
    u32 sb = s & 0xff, sg = s >> 8 & 0xff, sr = s >> 16 & 0xff, sa = s >> 24;
    sr = sr * mod.r / 255;
    sg = sg * mod.g / 255;
    sb = sb * mod.b / 255;
    sa = sa * mod.a / 255;
    // Copy stores the modulated colour without multiplying it by alpha, and ignores the target.
    if (op == Op::Copy) return sa << 24 | sr << 16 | sg << 8 | sb;
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
    u32 db = d & 0xff, dg = d >> 8 & 0xff, dr = d >> 16 & 0xff, da = d >> 24;
    // Adding changes the colour channels alone; the target keeps its alpha.
    if (op == Op::Add) {
        dr = std::min(255u, dr + sr);
        dg = std::min(255u, dg + sg);
        db = std::min(255u, db + sb);
    } else {
        // No clamp is needed: a colour already multiplied by sa is at most sa, and the target's
        // share is at most 255 - sa.
        const u32 inv = 255 - sa;
        dr = sr + inv * dr / 255;
        dg = sg + inv * dg / 255;
        db = sb + inv * db / 255;
        da = sa + inv * da / 255;
    }
    return da << 24 | dr << 16 | dg << 8 | db;
}

u32 Load(const std::uint8_t* p) {
    u32 v;
    // Copying bytes works at any alignment and avoids reading the buffer through an unrelated
    // pointer type.
    std::memcpy(&v, p, 4);
    return v;
}

void Store(std::uint8_t* p, u32 v) {
    std::memcpy(p, &v, 4);
}

#ifdef QUENBROOK_BLIT_SSE2

// Two pixels of BlendPlain, one channel per 16-bit lane (b, g, r, a).
__m128i BlendPlainPair(__m128i s, __m128i d) {
    const __m128i full = _mm_set1_epi16(255);
    // Selector 0xff repeats lane 3, the alpha, over all four lanes of each pixel.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // The lanes hold at most 255, so the OR sets alpha to exactly 255, as BlendPlain does. It must
    // come after a was taken from s.
    s = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
}

// BlendPlain four pixels at a time: groups all clear are left, all opaque copied.
void BlendPlainRow(const std::uint8_t* src, std::uint8_t* dst, int w) {
    const __m128i full = _mm_set1_epi32(255), zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full);
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * x), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + 4 * x));
        __m128i out =
            _mm_packus_epi16(BlendPlainPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                             BlendPlainPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        // In a mixed group the formula would darken the exact cases, as 255 * 255 >> 8 is 254.
        // Opaque pixels are therefore taken from the source and, below, clear ones from the
        // target.
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * x), out);
    }
    for (; x < w; ++x) Store(dst + 4 * x, BlendPlain(Load(src + 4 * x), Load(dst + 4 * x)));
}

// x / 255 in each 16-bit lane, exact for any 16-bit x.
__m128i Div255(__m128i x) {
    // Multiplies by 0x8081 and shifts right by 23 in total: 254 gives 0, 255 gives 1 and 65025
    // gives 255. The unsigned high multiply matters, since products of two bytes exceed the signed
    // 16-bit range.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Two pixels of BlendModulated, one channel per 16-bit lane (b, g, r, a).
__m128i ModulatedPair(__m128i s, __m128i d, Op op, __m128i mod) {
    s = Div255(_mm_mullo_epi16(s, mod));
    if (op == Op::Copy) return s;
    // Lanes are listed from the highest down, so the zeros fall on the two alpha lanes.
    const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // The colour is multiplied by alpha; alpha itself stays.
    const __m128i byAlpha =
        _mm_or_si128(_mm_and_si128(colour, a), _mm_andnot_si128(colour, _mm_set1_epi16(255)));
    s = Div255(_mm_mullo_epi16(s, byAlpha));
    if (op == Op::Add) {
        // A sum is at most 510, so the signed minimum is fine here.
        const __m128i sum = _mm_min_epi16(_mm_add_epi16(s, d), _mm_set1_epi16(255));
        return _mm_or_si128(_mm_and_si128(colour, sum), _mm_andnot_si128(colour, d));
    }
    return _mm_add_epi16(s, Div255(_mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(255), a), d)));
}

void ModulatedRow(const std::uint8_t* src, std::uint8_t* dst, int w, Op op, Mod mod) {
    // Same lane order as the unpacked pixels, with blue lowest.
    const __m128i m = _mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b);
    const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    // Pixels whose alpha (after modulation) is 0 leave the target as it is when blending or adding.
    const bool skipClear = op != Op::Copy;
    // Zero alpha modulation makes the whole source invisible, so blending and adding skip each
    // group without loading the target.
    const int modAlphaZero = mod.a == 0;
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
        if (skipClear &&
            (modAlphaZero || _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xffff))
            continue;
        // Copy never reads the target, so its old contents don't matter.
        const __m128i d =
            op == Op::Copy ? zero : _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + 4 * x));
        const __m128i lo = ModulatedPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), op, m);
        const __m128i hi = ModulatedPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), op, m);
        // Clear pixels in a mixed group need no mask, unlike in BlendPlainRow: with source alpha 0
        // the exact division returns the target unchanged.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * x), _mm_packus_epi16(lo, hi));
    }
    // Handles the last one to three pixels when the width isn't a multiple of four.
    for (; x < w; ++x) Store(dst + 4 * x, BlendModulated(Load(src + 4 * x), Load(dst + 4 * x), op, mod));
}

#else

void BlendPlainRow(const std::uint8_t* src, std::uint8_t* dst, int w) {
    for (int x = 0; x < w; ++x) Store(dst + 4 * x, BlendPlain(Load(src + 4 * x), Load(dst + 4 * x)));
}

void ModulatedRow(const std::uint8_t* src, std::uint8_t* dst, int w, Op op, Mod mod) {
    for (int x = 0; x < w; ++x)
        Store(dst + 4 * x, BlendModulated(Load(src + 4 * x), Load(dst + 4 * x), op, mod));
}

#endif

}  // namespace

std::uint32_t BlitPixel(std::uint32_t src, std::uint32_t dst, Op op, Mod mod) {
    if (op == Op::Copy && !mod.Any()) return src;
    if (op == Op::Blend && !mod.Any()) return BlendPlain(src, dst);
    // Adding takes this path even without modulation, because BlendPlain has no form for it.
    return BlendModulated(src, dst, op, mod);
}

void Blit(ConstRows src, Rows dst, int w, int h, Op op, Mod mod) {
    if (w <= 0 || h <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;
    // Both pointers advance by their own pitch, so source and target may have different row
    // lengths.
    for (int y = 0; y < h; ++y, src.pixels += src.pitch, dst.pixels += dst.pitch) {
        if (op == Op::Copy && !mod.Any())
            std::memcpy(dst.pixels, src.pixels, bytes);
        else if (op == Op::Blend && !mod.Any())
            BlendPlainRow(src.pixels, dst.pixels, w);
        else
            ModulatedRow(src.pixels, dst.pixels, w, op, mod);
    }
}

void Fill(Rows dst, int w, int h, Op op, std::uint32_t argb) {
    if (w <= 0 || h <= 0) return;
    // One row of the colour, the source of every row.
    thread_local std::vector<u32> row;
    // The buffer belongs to the thread and only grows, so repeated fills rarely allocate. It may
    // be longer than w, hence the fill of just the first w entries.
    if (row.size() < static_cast<std::size_t>(w)) row.resize(static_cast<std::size_t>(w));
    std::fill_n(row.begin(), w, argb);
    const auto* src = reinterpret_cast<const std::uint8_t*>(row.data());
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y, dst.pixels += dst.pitch) {
        // Blending a fill uses the 1/255 arithmetic of ModulatedRow, whereas an unmodulated Blit
        // uses BlendPlainRow, so the same colour can round differently between the two.
        if (op == Op::Copy)
            std::memcpy(dst.pixels, src, bytes);
        else
            ModulatedRow(src, dst.pixels, w, op, {});
    }
}

}  // namespace engine::render::blit
