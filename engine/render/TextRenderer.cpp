/*
 * Turns a string and a format into a font file, a whole pixel size and style bits, then measures
 * or rasterises the line with SDL_ttf and remembers the result under those values. MeasureLine and
 * Metrics work at the nominal size; DrawLine measures first, then gets a white raster at the
 * screen size from RenderLine and has the renderer tint and stretch it. Fonts are shared through
 * OpenFont, which starts SDL_ttf on first need. Drawn lines sit in a map and a use-ordered list
 * that must stay in step.
 */
#include "engine/render/TextRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/render/Renderer.h"

namespace engine::render {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr int kMaxPixelSize = 600;
constexpr std::size_t kMeasureLimit = 4096;

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Never below 1, because callers divide by the result. A size of 20.4 gives 20 and one of 900
// gives 600; callers make up the difference with the factor size / px.
int PixelSize(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize);
}

const char* BaseName(FontFamily family) {
    switch (family) {
        case FontFamily::Serif:
            return "DejaVuSerif";
        case FontFamily::Mono:
            return "DejaVuSansMono";
        case FontFamily::Sans:
            break;
    }
    return "DejaVuSans";
}

}  // namespace

// Covers the same four fields as operator==, so equal keys hash alike.
std::size_t TextRenderer::LineKeyHash::operator()(const LineKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    h ^= std::hash<std::string>{}(k.path) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^=
        static_cast<std::size_t>(k.pixelSize) * 1315423911u + static_cast<std::size_t>(k.style) * 2654435761u;
    return h;
}

TextRenderer::TextRenderer(Renderer& renderer) : renderer_(renderer) {}

TextRenderer::~TextRenderer() {
    // Cached lines go first, as their drawing functions hold `this`; the fonts must be closed
    // before TTF_Quit shuts the library down.
    ClearCache();
    for (auto& [key, open] : fonts_)
        if (open.font) TTF_CloseFont(open.font);
    fonts_.clear();
    if (ttfInited_) TTF_Quit();
}

std::string TextRenderer::FontPath(FontFamily family, bool bold, bool italic) {
    // Looked up once per combination: measurement runs many times a frame.
    static std::map<int, std::string> resolved;
    // The style takes the two low bits and the family the rest: Mono (2) in bold italic is 2 * 4 +
    // 2 + 1 = 11. An answer holds for the whole run, so a font file installed later goes
    // unnoticed.
    int key = static_cast<int>(family) * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
    auto it = resolved.find(key);
    if (it != resolved.end()) return it->second;
    return resolved[key] = ResolveFontPath(family, bold, italic);
}

std::string TextRenderer::ResolveFontPath(FontFamily family, bool bold, bool italic) {
    std::string base = std::string(kFontDir) + BaseName(family);
    const char* slant = family == FontFamily::Serif ? "Italic" : "Oblique";
    std::string wanted = base;
    if (bold || italic) wanted += std::string("-") + (bold ? "Bold" : "") + (italic ? slant : "");
    wanted += ".ttf";
    if (FileExists(wanted)) return wanted;
    // Bold italic without a file of its own prefers the bold face, which leaves only the slant to
    // synthesise.
    if (bold && FileExists(base + "-Bold.ttf")) return base + "-Bold.ttf";
    if (FileExists(base + ".ttf")) return base + ".ttf";
    // Returned without a check; if this file is absent too, the failure shows in OpenFont.
    return std::string(kFontDir) + "DejaVuSans.ttf";
}

bool TextRenderer::Available() {
    if (ttfFailed_) return false;
    if (!ttfInited_) {
        if (TTF_Init() != 0) {
            spdlog::error("text: SDL_ttf init failed: {}", TTF_GetError());
            ttfFailed_ = true;
            return false;
        }
        ttfInited_ = true;
    }
    // ttfInited_ has to be set before this call: OpenFont calls Available while it is false, and
    // the two would recurse without end.
    return OpenFont(FontPath(FontFamily::Sans, false, false), 32, TTF_STYLE_NORMAL) != nullptr;
}

int TextRenderer::StyleBits(const TextFormat& format, const std::string& path) const {
    int style = TTF_STYLE_NORMAL;
    // A style the chosen file does not carry is synthesised.
    if (format.bold && path.find("Bold") == std::string::npos) style |= TTF_STYLE_BOLD;
    if (format.italic && path.find("Oblique") == std::string::npos &&
        path.find("Italic") == std::string::npos)
        style |= TTF_STYLE_ITALIC;
    if (format.underline) style |= TTF_STYLE_UNDERLINE;
    if (format.strikethrough) style |= TTF_STYLE_STRIKETHROUGH;
    return style;
}

TTF_Font* TextRenderer::OpenFont(const std::string& path, int pixelSize, int style) {
    if (ttfFailed_) return nullptr;
    if (!ttfInited_ && !Available()) return nullptr;
    // Style is not part of the key: one open font serves every style of its file and size and is
    // switched below when needed. The next call may switch it again, so callers use the font at
    // once.
    FontKey key{path, pixelSize};
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font)
            spdlog::error("text: cannot open font {}: {}", path, TTF_GetError());
        else
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        it = fonts_.emplace(key, OpenedFont{font, false}).first;
    }
    it->second.used = true;
    TTF_Font* font = it->second.font;
    if (font && TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
    return font;
}

std::size_t TextRenderer::CloseUnusedFonts() {
    std::size_t closed = 0;
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // A font survives the first call after its use, which only clears the mark, and is closed
        // by the next call if nothing asked for it in between. Null entries stay, so a file that
        // failed is not tried again.
        if (it->second.font && !it->second.used) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
            ++closed;
        } else {
            it->second.used = false;
            ++it;
        }
    }
    return closed;
}

std::size_t TextRenderer::OpenFonts() const {
    return static_cast<std::size_t>(
        std::count_if(fonts_.begin(), fonts_.end(), [](const auto& f) { return f.second.font != nullptr; }));
}

Vector2 TextRenderer::MeasureLine(std::string_view utf8, const TextFormat& format) {
    int px = PixelSize(format.size);
    std::string path = FontPath(format.family, format.bold, format.italic);
    // Has to come before the path is moved into the key.
    const int style = StyleBits(format, path);
    LineKey key{std::move(path), px, style, std::string(utf8)};
    auto it = measured_.find(key);
    if (it == measured_.end()) {
        TTF_Font* font = OpenFont(key.path, px, style);
        if (!font) return {0.0f, 0.0f};
        int w = 0, h = 0;
        // Empty text is not shaped: its width is 0, but it still has the height of a line.
        if (!utf8.empty()) {
            if (TTF_SizeUTF8(font, key.text.c_str(), &w, &h) != 0) w = 0;
            ++shaped_;
        }
        if (measured_.size() >= kMeasureLimit) measured_.clear();
        it = measured_.emplace(std::move(key), LineSize{w, TTF_FontHeight(font)}).first;
    }
    float k = format.size / px;
    return {it->second.w * k, it->second.h * k};
}

FontMetrics TextRenderer::Metrics(const TextFormat& format) {
    int px = PixelSize(format.size);
    std::string path = FontPath(format.family, format.bold, format.italic);
    const int style = StyleBits(format, path);
    auto key = std::make_tuple(std::move(path), px, style);
    auto it = metrics_.find(key);
    if (it == metrics_.end()) {
        TTF_Font* font = OpenFont(std::get<0>(key), px, style);
        if (!font) return {};
        // SDL_ttf gives the descent as a negative number below the baseline; it is stored
        // positive.
        PixelMetrics m{TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontHeight(font),
                       TTF_FontLineSkip(font)};
        it = metrics_.emplace(std::move(key), m).first;
    }
    float k = format.size / px;
    const PixelMetrics& m = it->second;
    return {m.ascent * k, m.descent * k, m.height * k, m.lineSkip * k};
}

// Returns null when the line cannot be drawn. The pointer leads into the map, whose elements do
// not move when it grows, and holds until that line is trimmed or the cache is cleared.
TextRenderer::CachedLine* TextRenderer::RenderLine(std::string_view utf8, const TextFormat& format,
                                                   int pixelSize) {
    std::string path = FontPath(format.family, format.bold, format.italic);
    int style = StyleBits(format, path);
    LineKey key{path, pixelSize, style, std::string(utf8)};
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return &it->second;
    }
    // Rendered again when the pixels are needed after the upload (a new renderer): the
    // cache owns the only reference, so `this` outlives the texture.
    auto render = [this, path, pixelSize, style, text = key.text]() -> SurfacePtr {
        TTF_Font* font = OpenFont(path, pixelSize, style);
        if (!font) return nullptr;
        SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!surface) spdlog::warn("text: cannot render '{}': {}", text, TTF_GetError());
        return surface;
    };
    auto texture = Texture::Drawn(std::move(render), "text");
    if (!texture) return nullptr;
    ++rasterised_;
    // The uploaded copy (the texture's own pixels are let go once it is uploaded).
    const std::size_t bytes = 4u * static_cast<std::size_t>(texture->Width()) * texture->Height();
    // The list node comes first because the map entry stores its iterator, which splicing to the
    // front keeps valid.
    lru_.push_front(key);
    auto [pos, inserted] = lines_.emplace(std::move(key), CachedLine{std::move(texture), lru_.begin(), bytes});
    (void)inserted;
    cachedBytes_ += bytes;
    Trim();
    return &pos->second;
}

Vector2 TextRenderer::DrawLine(std::string_view utf8, const TextFormat& format, Vector2 position, Color color,
                               const TextDrawOptions& options) {
    // Measured even when nothing will be drawn, so the returned size is the same for hidden text;
    // it leaves out options.scale.
    Vector2 box = MeasureLine(utf8, format);
    if (utf8.empty() || color.a <= 0.0f || !renderer_.IsReady() || renderer_.ClippedAway()) return box;
    float canvasScale = renderer_.CanvasScale();
    int px = PixelSize(format.size * canvasScale);
    CachedLine* line = RenderLine(utf8, format, px);
    if (!line) return box;
    // Size 33 at canvas scale 1.5 wants 49.5 pixels and is rasterised at 50, so k is 0.99.
    Texture& tex = *line->texture;
    // The raster is px/size times the canvas size; stretch it to the exact screen size of the line.
    float k = (format.size * canvasScale) / px;
    // A negative scale mirrors the line: the size takes its absolute value and the sign becomes a
    // flip flag in the draw call.
    float w = tex.Width() * k * std::fabs(options.scale.x);
    float h = tex.Height() * k * std::fabs(options.scale.y);
    if (w <= 0.0f || h <= 0.0f) return box;
    Vector2 anchor = renderer_.CanvasToScreen(position);
    // The pivot's y points up but screen y points down, hence 1 - y: the default (0, 1) gives
    // offset (0, 0), the top-left corner.
    SDL_FPoint pivot{options.pivot.x * w, (1.0f - options.pivot.y) * h};
    SDL_FRect dst{anchor.x - pivot.x, anchor.y - pivot.y, w, h};
    renderer_.DrawTextureScreen(tex, nullptr, dst, options.rotationDegrees, &pivot, options.scale.x < 0.0f,
                                options.scale.y < 0.0f, color);
    return box;
}

void TextRenderer::SetCacheLimit(std::size_t lines) {
    cacheLimit_ = std::max<std::size_t>(1, lines);
    Trim();
}

void TextRenderer::SetCacheByteLimit(std::size_t bytes) {
    byteLimit_ = bytes;
    Trim();
}

void TextRenderer::Trim() {
    // Stopping at one line protects the one RenderLine has just put at the front, whose pointer it
    // is about to return, even if that line alone exceeds the byte limit.
    while (lines_.size() > 1 && (lines_.size() > cacheLimit_ || cachedBytes_ > byteLimit_)) {
        auto it = lines_.find(lru_.back());
        cachedBytes_ -= it->second.bytes;
        lines_.erase(it);
        lru_.pop_back();
    }
}

// Fonts and metrics are kept, as are the running counts of shaped and rasterised lines.
void TextRenderer::ClearCache() {
    measured_.clear();
    lines_.clear();
    lru_.clear();
    cachedBytes_ = 0;
}

}  // namespace engine::render
