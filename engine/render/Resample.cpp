#include "engine/render/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render {

namespace {

constexpr int kOffset = 1024;

// The columns [lo, hi) of a row where |f0 + i * df| < limit.
void Narrow(float f0, float df, float limit, float& lo, float& hi) {
    if (std::fabs(df) < 1e-6f) {
        if (std::fabs(f0) >= limit) hi = lo;
        return;
    }
    float a = (-limit - f0) / df, b = (limit - f0) / df;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// RGBA32 texel (as read on a little-endian machine: A B G R from the top byte) to ARGB8888.
inline Uint32 ToArgb(Uint32 p) {
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// a + (b - a) * f / 256 on the four bytes at once.
inline Uint32 Lerp(Uint32 a, Uint32 b, Uint32 f) {
    const Uint32 g = 256 - f;
    const Uint32 rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const Uint32 ag = ((((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    return rb | ag << 8;
}

// Where a texel has some transparency the colours are weighted by alpha, so the colour of a
// clear texel does not bleed into its neighbours.
Uint32 BlendPremultiplied(const Uint32 taps[4], const Uint32 weights[4]) {
    Uint32 r = 0, g = 0, b = 0, total = 0;  // colours weighted by weight * alpha / 256
    for (int i = 0; i < 4; ++i) {
        const Uint32 wa = (weights[i] * (taps[i] >> 24)) >> 8;
        r += (taps[i] & 0xFFu) * wa;
        g += ((taps[i] >> 8) & 0xFFu) * wa;
        b += ((taps[i] >> 16) & 0xFFu) * wa;
        total += wa;
    }
    if (total == 0) return 0;
    const Uint32 alpha = (total + 128) >> 8;
    auto channel = [total](Uint32 c) { return std::min<Uint32>(255, (c + total / 2) / total); };
    return alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// Bilinear mix of four RGBA32 texels (top-left, top-right, bottom-left, bottom-right) at
// fractions fx, fy of 256, as ARGB8888.
inline Uint32 Bilinear(const Uint32 taps[4], Uint32 fx, Uint32 fy) {
    if ((taps[0] & taps[1] & taps[2] & taps[3]) >> 24 == 0xFFu)
        return ToArgb(Lerp(Lerp(taps[0], taps[1], fx), Lerp(taps[2], taps[3], fx), fy));
    const Uint32 weights[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    return BlendPremultiplied(taps, weights);
}

// The taps of texel (u, v) in 16.16 fixed point, texel centres at whole numbers; all four lie
// on the source.
inline Uint32 BilinearAt(const Uint32* base, int stride, std::int32_t u, std::int32_t v) {
    const Uint32* t = base + (v >> 16) * stride + (u >> 16);
    const Uint32 taps[4] = {t[0], t[1], t[stride], t[stride + 1]};
    return Bilinear(taps, static_cast<Uint32>(u >> 8) & 0xFFu, static_cast<Uint32>(v >> 8) & 0xFFu);
}

#if defined(__SSE2__)
// (a * (256 - f) + b * f) >> 8 in 16-bit lanes: the same sums as Lerp, none over 65280.
inline __m128i Lerp16(__m128i a, __m128i b, __m128i f) {
    const __m128i g = _mm_sub_epi16(_mm_set1_epi16(256), f);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, g), _mm_mullo_epi16(b, f)), 8);
}

// Two opaque pixels from their top-left taps, fractions fx, fy given four lanes per pixel;
// ARGB channel order in 16-bit lanes. `opaque` gets a bit per pixel whose taps are all opaque
// (the others are to be made again the careful way).
inline __m128i BilinearPair(const Uint32* a, const Uint32* b, int stride, __m128i fx, __m128i fy,
                            int& opaque) {
    const __m128i zero = _mm_setzero_si128();
    // t0a t0b t1a t1b, and the row below.
    const __m128i top = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
    const __m128i bottom = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + stride)),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + stride)));
    __m128i all = _mm_and_si128(top, bottom);
    all = _mm_and_si128(all, _mm_shuffle_epi32(all, _MM_SHUFFLE(1, 0, 3, 2)));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    opaque = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(all, alpha), alpha))) & 3;
    const __m128i upper = Lerp16(_mm_unpacklo_epi8(top, zero), _mm_unpackhi_epi8(top, zero), fx);
    const __m128i lower = Lerp16(_mm_unpacklo_epi8(bottom, zero), _mm_unpackhi_epi8(bottom, zero), fx);
    const __m128i mixed = Lerp16(upper, lower, fy);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(mixed, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
}

// The fractions of four 16.16 coordinates, each repeated in four 16-bit lanes: pixels 0, 1
// and pixels 2, 3.
inline void Fractions(__m128i coords, __m128i& first, __m128i& second) {
    const __m128i f = _mm_and_si128(_mm_srli_epi32(coords, 8), _mm_set1_epi32(0xFF));
    const __m128i twice = _mm_unpacklo_epi16(_mm_packs_epi32(f, f), _mm_packs_epi32(f, f));
    first = _mm_unpacklo_epi32(twice, twice);
    second = _mm_unpackhi_epi32(twice, twice);
}
#endif

// n bilinear pixels from (u, v) on, stepping (du, dv) in 16.16 fixed point.
void BilinearRun(const Uint32* base, int stride, std::int32_t u, std::int32_t v, std::int32_t du,
                 std::int32_t dv, Uint32* out, int n) {
    int i = 0;
#if defined(__SSE2__)
    __m128i us = _mm_setr_epi32(u, u + du, u + 2 * du, u + 3 * du);
    __m128i vs = _mm_setr_epi32(v, v + dv, v + 2 * dv, v + 3 * dv);
    const __m128i du4 = _mm_set1_epi32(4 * du), dv4 = _mm_set1_epi32(4 * dv);
    for (; i + 4 <= n; i += 4) {
        __m128i fx01, fx23, fy01, fy23;
        Fractions(us, fx01, fx23);
        Fractions(vs, fy01, fy23);
        const Uint32* t[4];
        for (int k = 0; k < 4; ++k) {
            const std::int32_t uk = u + k * du, vk = v + k * dv;
            t[k] = base + (vk >> 16) * stride + (uk >> 16);
        }
        int opaque01 = 0, opaque23 = 0;
        const __m128i p01 = BilinearPair(t[0], t[1], stride, fx01, fy01, opaque01);
        const __m128i p23 = BilinearPair(t[2], t[3], stride, fx23, fy23, opaque23);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(p01, p23));
        const int opaque = opaque01 | opaque23 << 2;
        if (opaque != 0xF)
            for (int k = 0; k < 4; ++k)
                if (!(opaque >> k & 1)) out[i + k] = BilinearAt(base, stride, u + k * du, v + k * dv);
        u += 4 * du;
        v += 4 * dv;
        us = _mm_add_epi32(us, du4);
        vs = _mm_add_epi32(vs, dv4);
    }
#endif
    for (; i < n; ++i, u += du, v += dv) out[i] = BilinearAt(base, stride, u, v);
}

}  // namespace

// Inside the picture, where no tap falls off the source, the taps are stepped in fixed point;
// the edges take the careful path.
void Resample(const Resampling& m, int bw, int bh, std::uint8_t* out, int pitch) {
    const float hw = m.w * 0.5f, hh = m.h * 0.5f;
    const float reach = m.turned ? 0.5f : 0.0f;
    const float ku = m.source.w / m.w, kv = m.source.h / m.h;
    const int srcStride = m.pixels->pitch / 4;
    const auto* base = static_cast<const Uint32*>(m.pixels->pixels) + m.source.y * srcStride + m.source.x;
    const int maxX = m.source.w - 1, maxY = m.source.h - 1;
    auto texel = [&](int x, int y) {
        return base[std::clamp(y, 0, maxY) * srcStride + std::clamp(x, 0, maxX)];
    };
    const float sx = m.flipX ? -1.0f : 1.0f, sy = m.flipY ? -1.0f : 1.0f;
    // Source coordinates of picture-local (lx, ly), texel centres at k + 0.5.
    auto sourceX = [&](float lx) { return (sx * lx + hw) * ku; };
    auto sourceY = [&](float ly) { return (sy * ly + hh) * kv; };
    // Local points this far inside the edges have full cover and (bilinear) taps on the source.
    const float innerX = m.smooth ? hw - std::max(0.5f, 0.5f / ku) - 0.05f : hw - reach - 0.05f,
                innerY = m.smooth ? hh - std::max(0.5f, 0.5f / kv) - 0.05f : hh - reach - 0.05f;
    const bool fast = innerX > 0.0f && innerY > 0.0f;
    const float du = sx * m.cosA * ku, dv = -sy * m.sinA * kv;  // source step per pixel
    const auto duFixed = static_cast<std::int32_t>(std::lround(du * 65536.0f));
    const auto dvFixed = static_cast<std::int32_t>(std::lround(dv * 65536.0f));
    for (int j = 0; j < bh; ++j) {
        auto* row = reinterpret_cast<Uint32*>(out + static_cast<std::ptrdiff_t>(j) * pitch);
        const float py = j + 0.5f - bh * 0.5f, px0 = 0.5f - bw * 0.5f;
        // Picture-local coordinates (before the turn) along this row.
        const float lx0 = px0 * m.cosA + py * m.sinA, ly0 = -px0 * m.sinA + py * m.cosA;
        // kOffset keeps the coordinates positive, so truncation floors them.
        auto nearest = [&](float lx, float ly) {
            const float u = sourceX(lx) + kOffset, v = sourceY(ly) + kOffset;
            return ToArgb(texel(static_cast<int>(u) - kOffset, static_cast<int>(v) - kOffset));
        };
        auto careful = [&](int i) {
            const float lx = lx0 + i * m.cosA, ly = ly0 - i * m.sinA;
            float cover = 1.0f;
            if (m.turned) {
                cover = std::clamp(hw - std::fabs(lx) + 0.5f, 0.0f, 1.0f) *
                        std::clamp(hh - std::fabs(ly) + 0.5f, 0.0f, 1.0f);
                if (!(cover > 0.0f)) {
                    row[i] = 0;
                    return;
                }
            }
            Uint32 p;
            if (!m.smooth) {
                p = nearest(lx, ly);
            } else {
                const float u = sourceX(lx) + kOffset, v = sourceY(ly) + kOffset;
                const float x = u - 0.5f, y = v - 0.5f;
                const int xi = static_cast<int>(x), yi = static_cast<int>(y);
                const int x0 = xi - kOffset, y0 = yi - kOffset;
                const Uint32 taps[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1),
                                        texel(x0 + 1, y0 + 1)};
                p = Bilinear(taps, static_cast<Uint32>((x - xi) * 256.0f),
                             static_cast<Uint32>((y - yi) * 256.0f));
            }
            if (cover < 1.0f) p = (p & 0x00FFFFFFu) | static_cast<Uint32>((p >> 24) * cover + 0.5f) << 24;
            row[i] = p;
        };
        float lo = 0.0f, hi = static_cast<float>(bw);
        Narrow(lx0, m.cosA, hw + reach, lo, hi);
        Narrow(ly0, -m.sinA, hh + reach, lo, hi);
        const int i0 = std::clamp(static_cast<int>(std::floor(std::min(lo, static_cast<float>(bw)))), 0, bw);
        const int i1 = std::max(i0, std::min(bw, static_cast<int>(std::ceil(hi))));
        int n0 = i0, n1 = i0;
        if (fast) {
            float a = lo, b = hi;
            Narrow(lx0, m.cosA, innerX, a, b);
            Narrow(ly0, -m.sinA, innerY, a, b);
            n0 = std::clamp(static_cast<int>(std::ceil(a)), i0, i1);
            n1 = std::clamp(static_cast<int>(std::ceil(b)), n0, i1);
        }
        std::fill(row, row + i0, 0u);
        for (int i = i0; i < n0; ++i) careful(i);
        if (n1 > n0 && m.smooth) {
            const float lx = lx0 + n0 * m.cosA, ly = ly0 - n0 * m.sinA;
            const auto u = static_cast<std::int32_t>(std::lround((sourceX(lx) - 0.5f) * 65536.0f));
            const auto v = static_cast<std::int32_t>(std::lround((sourceY(ly) - 0.5f) * 65536.0f));
            BilinearRun(base, srcStride, u, v, duFixed, dvFixed, row + n0, n1 - n0);
        } else {
            for (int i = n0; i < n1; ++i) row[i] = nearest(lx0 + i * m.cosA, ly0 - i * m.sinA);
        }
        for (int i = n1; i < i1; ++i) careful(i);
        std::fill(row + i1, row + bw, 0u);
    }
}

}  // namespace engine::render
