#include "engine/render/TransformCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::render {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kOffset = 1024;
constexpr float kMinStep = 0.25f, kMaxStep = 3.0f;  // degrees

float Step(int w, int h) {
    const float halfDiagonal = 0.5f * std::sqrt(static_cast<float>(w) * w + static_cast<float>(h) * h);
    return std::clamp(180.0f / kPi / std::max(halfDiagonal, 1.0f), kMinStep, kMaxStep);
}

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

struct Mapping {
    const SDL_Surface* pixels;  // RGBA32
    SDL_Rect source;
    float w, h;        // shown size before the turn, pixels
    float cosA, sinA;  // the turn, clockwise on screen
    bool flipX, flipY, turned, smooth;
};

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

// The copy, ARGB8888, bw x bh pixels (rows `pitch` bytes apart) with the turned picture's
// centre in its middle. A turned picture gets a soft edge one pixel wide, as a filtered turn
// does. Inside the picture, where no tap falls off the source, the taps are stepped in fixed
// point; the edges take the careful path.
void Resample(const Mapping& m, int bw, int bh, std::uint8_t* out, int pitch) {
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
    // Local points this far inside the edges have full cover and taps on the source.
    const float innerX = hw - std::max(0.5f, 0.5f / ku) - 0.05f,
                innerY = hh - std::max(0.5f, 0.5f / kv) - 0.05f;
    const bool fast = m.smooth && innerX > 0.0f && innerY > 0.0f;
    const float du = sx * m.cosA * ku, dv = -sy * m.sinA * kv;  // source step per pixel
    const auto duFixed = static_cast<std::int32_t>(std::lround(du * 65536.0f));
    const auto dvFixed = static_cast<std::int32_t>(std::lround(dv * 65536.0f));
    for (int j = 0; j < bh; ++j) {
        auto* row = reinterpret_cast<Uint32*>(out + static_cast<std::ptrdiff_t>(j) * pitch);
        std::fill(row, row + bw, 0u);
        const float py = j + 0.5f - bh * 0.5f, px0 = 0.5f - bw * 0.5f;
        // Picture-local coordinates (before the turn) along this row.
        const float lx0 = px0 * m.cosA + py * m.sinA, ly0 = -px0 * m.sinA + py * m.cosA;
        auto careful = [&](int i) {
            const float lx = lx0 + i * m.cosA, ly = ly0 - i * m.sinA;
            float cover = 1.0f;
            if (m.turned) {
                cover = std::clamp(hw - std::fabs(lx) + 0.5f, 0.0f, 1.0f) *
                        std::clamp(hh - std::fabs(ly) + 0.5f, 0.0f, 1.0f);
                if (!(cover > 0.0f)) return;
            }
            // kOffset keeps the coordinates positive, so truncation floors them.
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
            if (cover < 1.0f) p = (p & 0x00FFFFFFu) | static_cast<Uint32>((p >> 24) * cover + 0.5f) << 24;
            row[i] = p;
        };
        float lo = 0.0f, hi = static_cast<float>(bw);
        Narrow(lx0, m.cosA, hw + reach, lo, hi);
        Narrow(ly0, -m.sinA, hh + reach, lo, hi);
        const int i0 = std::max(0, static_cast<int>(std::floor(lo)));
        const int i1 = std::max(i0, std::min(bw, static_cast<int>(std::ceil(hi))));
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
            const float lx = lx0 + n0 * m.cosA, ly = ly0 - n0 * m.sinA;
            auto u = static_cast<std::int32_t>(std::lround((sourceX(lx) - 0.5f) * 65536.0f));
            auto v = static_cast<std::int32_t>(std::lround((sourceY(ly) - 0.5f) * 65536.0f));
            for (int i = n0; i < n1; ++i, u += duFixed, v += dvFixed) {
                const Uint32* t = base + (v >> 16) * srcStride + (u >> 16);
                const Uint32 taps[4] = {t[0], t[1], t[srcStride], t[srcStride + 1]};
                row[i] =
                    Bilinear(taps, static_cast<Uint32>(u >> 8) & 0xFFu, static_cast<Uint32>(v >> 8) & 0xFFu);
            }
        }
        for (int i = n1; i < i1; ++i) careful(i);
    }
}

}  // namespace

bool TransformCache::Key::operator==(const Key& o) const {
    return version == o.version && source.x == o.source.x && source.y == o.source.y &&
           source.w == o.source.w && source.h == o.source.h && w == o.w && h == o.h &&
           angleStep == o.angleStep && flip == o.flip && phase == o.phase;
}

std::size_t TransformCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.version);
    for (int v : {k.source.x, k.source.y, k.source.w, k.source.h, k.w, k.h, k.angleStep, k.flip, k.phase})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

bool TransformCache::Draw(SDL_Renderer* renderer, Texture& texture, SDL_Texture* tex, const SDL_Rect& source,
                          const SDL_FRect& dst, float degrees, const SDL_FPoint* pivot,
                          SDL_RendererFlip flip) {
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    if (w <= 0 || h <= 0) return true;
    const float step = Step(w, h);
    int angleStep = static_cast<int>(std::lround(std::fmod(degrees, 360.0f) / step));
    const int turn = static_cast<int>(std::lround(360.0f / step));
    angleStep = ((angleStep % turn) + turn) % turn;
    // The turned picture's centre: dst's middle, turned about the pivot.
    float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    if (pivot && angleStep != 0) {
        const float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
        const float px = dst.x + pivot->x, py = dst.y + pivot->y, ox = cx - px, oy = cy - py;
        cx = px + ox * c - oy * s;
        cy = py + ox * s + oy * c;
    }
    // A turned copy is an odd number of pixels wide (high) where its centre falls nearer the
    // middle of a pixel than its edge, so the centre lands where it belongs.
    const int phase = angleStep == 0 ? 0
                                     : (static_cast<int>(std::lround(2.0f * cx)) & 1) |
                                           (static_cast<int>(std::lround(2.0f * cy)) & 1) << 1;
    const Key key{texture.Version(), source, w, h, angleStep, static_cast<int>(flip), phase};
    const Entry* copy = Find(renderer, texture, key, angleStep * step);
    if (!copy) return false;
    Uint8 r = 255, g = 255, b = 255, alpha = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &alpha);
    SDL_GetTextureBlendMode(tex, &blend);
    SDL_SetTextureColorMod(copy->texture, r, g, b);
    SDL_SetTextureAlphaMod(copy->texture, alpha);
    // A copy that is not turned is as opaque as its picture; a turned one has soft edges.
    SDL_SetTextureBlendMode(copy->texture,
                            blend == SDL_BLENDMODE_NONE && angleStep != 0 ? SDL_BLENDMODE_BLEND : blend);
    const SDL_Rect to{static_cast<int>(std::lround(cx - copy->w * 0.5f)),
                      static_cast<int>(std::lround(cy - copy->h * 0.5f)), copy->w, copy->h};
    if (!copier_ || !copier_(copy->texture, to)) SDL_RenderCopy(renderer, copy->texture, nullptr, &to);
    return true;
}

const TransformCache::Entry* TransformCache::Find(SDL_Renderer* renderer, const Texture& texture,
                                                  const Key& key, float degrees) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (!it->second.reused) freshBytes_ -= it->second.bytes;
        lru_.splice(lru_.begin(), it->second.reused ? lru_ : fresh_, it->second.lru);
        it->second.reused = true;
        return &it->second;
    }
    const SDL_Surface* pixels = texture.Pixels();
    // Fixed-point source steps hold pictures up to 16k pixels wide.
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_RGBA32 || pixels->w >= 16384 ||
        pixels->h >= 16384)
        return nullptr;
    const bool turned = key.angleStep != 0;
    const float a = degrees * kPi / 180.0f;
    const float c = turned ? std::cos(a) : 1.0f, s = turned ? std::sin(a) : 0.0f;
    // A turned copy has room for its soft edge.
    int bw = key.w, bh = key.h;
    if (turned) {
        bw = static_cast<int>(std::ceil(key.w * std::fabs(c) + key.h * std::fabs(s) - 1e-3f)) + 2;
        bh = static_cast<int>(std::ceil(key.w * std::fabs(s) + key.h * std::fabs(c) - 1e-3f)) + 2;
        bw += (bw & 1) != (key.phase & 1);
        bh += (bh & 1) != (key.phase >> 1 & 1);
    }
    const std::size_t bytes = static_cast<std::size_t>(bw) * bh * 4;
    if (bytes > limit_ / 4) return nullptr;
    const Mapping m{pixels,
                    key.source,
                    static_cast<float>(key.w),
                    static_cast<float>(key.h),
                    c,
                    s,
                    (key.flip & SDL_FLIP_HORIZONTAL) != 0,
                    (key.flip & SDL_FLIP_VERTICAL) != 0,
                    turned,
                    texture.Smooth()};
    SDL_Texture* made =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, bw, bh);
    void* out = nullptr;
    int pitch = 0;
    if (!made || SDL_LockTexture(made, nullptr, &out, &pitch) != 0) {
        spdlog::warn("renderer: cannot make a {}x{} copy of '{}': {}", bw, bh, texture.Name(),
                     SDL_GetError());
        if (made) SDL_DestroyTexture(made);
        return nullptr;
    }
    Resample(m, bw, bh, static_cast<std::uint8_t*>(out), pitch);
    SDL_UnlockTexture(made);
    Trim(limit_ - bytes);
    fresh_.push_front(key);
    auto& entry = entries_[key];
    entry = Entry{made, bw, bh, bytes, false, fresh_.begin()};
    bytes_ += bytes;
    freshBytes_ += bytes;
    ++made_;
    return &entry;
}

void TransformCache::SetLimit(std::size_t byteLimit) {
    limit_ = byteLimit;
    Trim(limit_);
}

void TransformCache::Clear() {
    Trim(0);
}

void TransformCache::Trim(std::size_t limit) {
    while (bytes_ > limit && !(fresh_.empty() && lru_.empty())) {
        const bool fresh = !fresh_.empty() && (lru_.empty() || freshBytes_ > limit / 4);
        std::list<Key>& from = fresh ? fresh_ : lru_;
        auto it = entries_.find(from.back());
        bytes_ -= it->second.bytes;
        if (fresh) freshBytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        from.pop_back();
    }
}

}  // namespace engine::render
