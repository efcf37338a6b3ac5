/*
 * Renders UTF-8 text into coverage masks through SDL_ttf and measures glyph ink so callers can
 * size text by what is visible. One mutex guards the font cache and both ratio caches, and the
 * public functions take it before calling RenderLocked. Fonts are opened on first use and kept by
 * face and pixel size. Failures come back as false or a ratio of 0, and those ratios are cached
 * like any other.
 */
#include "engine/art/Text.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

namespace engine::art {

namespace {

// Not recursive: code that already holds it must call RenderLocked, because RenderText would lock
// again and hang.
std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::string FontDir() {
    // A variable that is set but empty counts as unset.
    if (const char* d = std::getenv("QUENBROOK_FONT_DIR"); d && *d) return d;
    return "/usr/share/fonts/truetype/dejavu";
}

// Open fonts by (face, pixel size); closed at exit, and all at once when the
// cache grows past its bound (fonts are only used under the lock, so no one
// holds one then).
class FontCache {
public:
    ~FontCache() {
        // Fonts must be closed before TTF_Quit gives up the library.
        CloseAll();
        if (inited_) TTF_Quit();  // reference counted: balances our own TTF_Init only
    }

    // Caller holds the lock.
    TTF_Font* Get(FontFace face, int px) {
        auto key = std::make_pair(static_cast<int>(face), px);
        // A stored null is returned as well, so a font that failed to open is not tried again
        // until the cache is emptied.
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        // Our own reference on SDL_ttf: the renderer's TTF_Quit must not
        // free the library under the fonts this cache still holds.
        if (!inited_) {
            // One failed start is final for this cache: later calls return null without trying
            // again or logging again.
            if (failedInit_ || TTF_Init() != 0) {
                if (!failedInit_) spdlog::warn("art: SDL_ttf init failed: {}", TTF_GetError());
                failedInit_ = true;
                return nullptr;
            }
            inited_ = true;
        }
        // Asking for a new key with 64 entries stored closes every font, so a pointer from an
        // earlier Get must not be kept across calls.
        if (fonts_.size() >= 64) CloseAll();
        TTF_Font* f = TTF_OpenFont(FontFile(face).c_str(), px);
        if (!f) {
            // The flag is shared by all faces and sizes, so just the first failure to open is
            // logged.
            if (!warned_) spdlog::warn("art: cannot open font {}: {}", FontFile(face), TTF_GetError());
            warned_ = true;
        } else {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        }
        fonts_[key] = f;
        return f;
    }

private:
    void CloseAll() {
        for (auto& [key, f] : fonts_) {
            if (f) TTF_CloseFont(f);
        }
        fonts_.clear();
    }

    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    bool failedInit_ = false;
    bool inited_ = false;
    bool warned_ = false;
};

TTF_Font* OpenFont(FontFace face, int px) {
    static FontCache cache;
    return cache.Get(face, px);
}

// The caller holds the lock. Every failure returns before `out` is touched, so a false result
// leaves the old mask in place.
bool RenderLocked(std::string_view utf8, FontFace face, int px, TextMask& out) {
    if (utf8.empty() || px < 1) return false;
    TTF_Font* f = OpenFont(face, px);
    if (!f) return false;
    // A string_view need not end in a null character, which SDL_ttf requires.
    std::string s(utf8);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return false;
    // Converting to a fixed byte order puts alpha at x * 4 + 3 in the loop below.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    if (!conv) return false;
    out.w = conv->w;
    out.h = conv->h;
    out.a.assign(static_cast<size_t>(out.w) * out.h, 0.0f);
    out.baseline = TTF_FontAscent(f);
    // The ink box starts inside out. Text without visible pixels, such as a space, leaves it that
    // way, which is why callers test that the end exceeds the start.
    int x0 = out.w, x1 = 0, y0 = out.h, y1 = 0;
    SDL_LockSurface(conv);
    for (int y = 0; y < out.h; ++y) {
        const auto* row = static_cast<const Uint8*>(conv->pixels) + static_cast<ptrdiff_t>(y) * conv->pitch;
        for (int x = 0; x < out.w; ++x) {
            Uint8 a = row[x * 4 + 3];
            if (a == 0) continue;
            out.a[static_cast<size_t>(y) * out.w + x] = a / 255.0f;
            // Fainter pixels stay in the mask but do not widen the ink box: alpha 20 is stored as
            // about 0.08 and ignored here. The end values are exclusive.
            if (a > 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y + 1);
            }
        }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    out.inkX0 = x0;
    out.inkX1 = x1;
    out.inkY0 = y0;
    out.inkY1 = y1;
    return true;
}

}  // namespace

std::string FontFile(FontFace face) {
    const char* name = "DejaVuSans.ttf";
    switch (face) {
        case FontFace::Sans:
            name = "DejaVuSans.ttf";
            break;
        case FontFace::SansBold:
            name = "DejaVuSans-Bold.ttf";
            break;
        case FontFace::SerifBold:
            name = "DejaVuSerif-Bold.ttf";
            break;
        case FontFace::MonoBold:
            name = "DejaVuSansMono-Bold.ttf";
            break;
    }
    return (std::filesystem::path(FontDir()) / name).string();
}

bool RenderText(std::string_view utf8, FontFace face, int pixelSize, TextMask& out) {
    std::lock_guard lock(Lock());
    return RenderLocked(utf8, face, pixelSize, out);
}

float CapHeightRatio(FontFace face) {
    std::lock_guard lock(Lock());
    static std::map<int, float> cache;
    if (auto it = cache.find(static_cast<int>(face)); it != cache.end()) return it->second;
    TextMask m;
    float r = 0;
    constexpr int kProbe = 200;
    // Measures an "H" from its top to the baseline: a baseline at row 186 with ink from row 40
    // would give 146 / 200 = 0.73.
    if (RenderLocked("H", face, kProbe, m) && m.inkY1 > m.inkY0)
        r = static_cast<float>(m.baseline - m.inkY0) / kProbe;
    cache[static_cast<int>(face)] = r;
    return r;
}

float InkWidthRatio(std::string_view utf8, FontFace face) {
    // Must come before the lock below, because CapHeightRatio takes the same mutex.
    float cap = CapHeightRatio(face);
    std::lock_guard lock(Lock());
    static std::map<std::pair<int, std::string>, float> cache;
    auto key = std::make_pair(static_cast<int>(face), std::string(utf8));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TextMask m;
    constexpr int kProbe = 200;
    float r = 0;
    // The result is in cap heights: 292 pixels of ink with a cap ratio of 0.73 gives 292 / 146 =
    // 2. Testing cap first avoids dividing by zero when the font is unavailable.
    if (cap > 0 && RenderLocked(utf8, face, kProbe, m) && m.inkX1 > m.inkX0)
        r = static_cast<float>(m.inkX1 - m.inkX0) / (cap * kProbe);
    // A full cache keeps its entries; further strings are measured on every call.
    if (cache.size() < 512) cache[key] = r;
    return r;
}

}  // namespace engine::art
