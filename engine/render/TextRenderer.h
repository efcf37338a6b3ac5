#pragma once
// Single-line text over SDL2_ttf with the DejaVu fonts. Sizes and positions are
// in canvas units; glyphs are rasterised at the screen pixel size (size x canvas
// scale) so text stays crisp at any window size. Measurement is done at the
// nominal canvas size, so layout does not depend on the window. Wrapping and
// rich text are built on top of MeasureLine / Metrics / DrawLine.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

class Renderer;

enum class FontFamily { Sans, Serif, Mono };

struct TextFormat {
    FontFamily family = FontFamily::Sans;
    float size = 32;  // canvas units (the font's pixel size on the reference canvas)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// Vertical metrics in canvas units for one format.
struct FontMetrics {
    float ascent = 0;    // baseline to top, positive
    float descent = 0;   // baseline to bottom, positive
    float height = 0;    // ascent + descent: the height of one line box
    float lineSkip = 0;  // recommended distance between baselines
};

struct TextDrawOptions {
    // Which point of the line box `position` names: (0,0) bottom-left, (0,1) top-left,
    // (0.5,0.5) centre; y points up like the canvas.
    Vector2 pivot{0.0f, 1.0f};
    // Extra scale applied to the drawn line (parent scale tweens) without re-rasterising.
    Vector2 scale{1.0f, 1.0f};
    float rotationDegrees = 0;  // about the pivot, counter-clockwise
};

class TextRenderer {
public:
    explicit TextRenderer(Renderer& renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Width and height (one line box) in canvas units. Newlines are not interpreted.
    // Widths are kept per font and text: layout measures the same lines every frame.
    Vector2 MeasureLine(std::string_view utf8, const TextFormat& format);
    // Lines shaped to measure them so far (measure cache misses).
    std::size_t ShapedLines() const { return shaped_; }
    FontMetrics Metrics(const TextFormat& format);
    // Draws one line; colour alpha multiplies. Returns the drawn size in canvas units.
    Vector2 DrawLine(std::string_view utf8, const TextFormat& format, Vector2 position, Color color,
                     const TextDrawOptions& options = {});

    // Font file per family and style; a missing file falls back to the family's regular face
    // (the style is then synthesised), then to DejaVuSans.
    static std::string FontPath(FontFamily family, bool bold, bool italic);
    bool Available();  // SDL_ttf initialised and the base font opens

    // Rendered-line cache bounds, in lines and in bytes of uploaded pixels; the
    // least recently used lines are dropped beyond either. The line just drawn always stays.
    void SetCacheLimit(std::size_t lines);
    void SetCacheByteLimit(std::size_t bytes);
    std::size_t CachedLines() const { return lines_.size(); }
    std::size_t CachedBytes() const { return cachedBytes_; }
    // Lines rasterised so far (cache misses).
    std::size_t RasterisedLines() const { return rasterised_; }
    void ClearCache();
    // Closes the fonts not used since the last call and returns how many: each open size holds
    // its own glyph and shaping tables. Measures and drawn lines stay cached; a font is opened
    // again when a new line needs it.
    std::size_t CloseUnusedFonts();
    std::size_t OpenFonts() const;

private:
    struct FontKey {
        std::string path;
        int pixelSize;
        bool operator<(const FontKey& o) const {
            return std::tie(path, pixelSize) < std::tie(o.path, o.pixelSize);
        }
    };
    struct LineKey {
        std::string path;
        int pixelSize;
        int style;
        std::string text;
        bool operator==(const LineKey& o) const {
            return pixelSize == o.pixelSize && style == o.style && path == o.path && text == o.text;
        }
    };
    struct LineKeyHash {
        std::size_t operator()(const LineKey& k) const;
    };
    struct OpenedFont {
        TTF_Font* font;  // null: the file would not open (not tried again)
        bool used;       // since the last CloseUnusedFonts
    };
    struct LineSize {
        int w, h;  // pixels of the font's size; h is the font height
    };
    struct PixelMetrics {
        int ascent, descent, height, lineSkip;
    };
    struct CachedLine {
        std::shared_ptr<Texture> texture;  // white glyphs, tinted at draw
        std::list<LineKey>::iterator lru;
        std::size_t bytes;
    };

    static std::string ResolveFontPath(FontFamily family, bool bold, bool italic);
    TTF_Font* OpenFont(const std::string& path, int pixelSize, int style);
    int StyleBits(const TextFormat& format, const std::string& path) const;
    CachedLine* RenderLine(std::string_view utf8, const TextFormat& format, int pixelSize);
    void Trim();

    Renderer& renderer_;
    bool ttfInited_ = false;
    bool ttfFailed_ = false;
    std::map<FontKey, OpenedFont> fonts_;
    // Measures by font, size, style and text (cleared when it grows past its bound).
    std::unordered_map<LineKey, LineSize, LineKeyHash> measured_;
    std::map<std::tuple<std::string, int, int>, PixelMetrics> metrics_;
    std::unordered_map<LineKey, CachedLine, LineKeyHash> lines_;
    std::list<LineKey> lru_;
    std::size_t cacheLimit_ = 512;
    std::size_t byteLimit_ = 4u << 20;  // far more than one screen of text
    std::size_t cachedBytes_ = 0;
    std::size_t rasterised_ = 0;
    std::size_t shaped_ = 0;  // lines measured by the font, not the cache
};

}  // namespace engine::render
