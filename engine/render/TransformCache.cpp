#include "engine/render/TransformCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/Resample.h"

namespace engine::render {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMinStep = 0.25f, kMaxStep = 3.0f;  // degrees

// About a pixel at the corner, taken from a grid of 16 steps per doubling: sizes a few per
// cent apart turn on the same angles, so a growing picture keeps its angle and its copies
// can stand in for each other.
float Step(int w, int h) {
    const float halfDiagonal = 0.5f * std::sqrt(static_cast<float>(w) * w + static_cast<float>(h) * h);
    const float step = std::clamp(180.0f / kPi / std::max(halfDiagonal, 1.0f), kMinStep, kMaxStep);
    return kMaxStep * std::exp2(std::round(std::log2(step / kMaxStep) * 16.0f) / 16.0f);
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
    if (Entry* entry = Reuse(key)) return entry;
    // A turned copy up to a pixel smaller at the same angle stands in while a picture grows or
    // shrinks: it lies inside the picture's outline, its centre within half a pixel (a pixel
    // smaller both ways, any centre parity).
    if (key.angleStep != 0) {
        for (const auto& [dw, dh] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
            if (Step(key.w - dw, key.h - dh) != Step(key.w, key.h)) continue;  // another angle
            for (int phase = 0; phase < 4; ++phase) {
                if (phase != key.phase && (dw == 0 || dh == 0)) continue;
                Key smaller = key;
                smaller.w -= dw;
                smaller.h -= dh;
                smaller.phase = phase;
                if (Entry* entry = Reuse(smaller)) return entry;
            }
        }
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
    const Resampling m{pixels,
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

TransformCache::Entry* TransformCache::Reuse(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (!it->second.reused) freshBytes_ -= it->second.bytes;
    lru_.splice(lru_.begin(), it->second.reused ? lru_ : fresh_, it->second.lru);
    it->second.reused = true;
    return &it->second;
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
