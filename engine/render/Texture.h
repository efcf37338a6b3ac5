#pragma once
// Textures and sprites. A Texture uploads its RGBA pixels to whichever renderer
// draws it (lazily, again after the renderer is re-created), so art can be made
// before a window exists and survives back-end changes. Pictures made by a
// drawing function let their pixels go once uploaded (the renderer holds the
// copy that is drawn) and draw them again whenever they are needed.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine::render {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Texture {
public:
    // Copies the surface's pixels (any format; converted to RGBA32). Null on a null or empty surface.
    static std::shared_ptr<Texture> FromSurface(const SDL_Surface* surface, std::string name = {});
    // Takes the surface over when it already is RGBA32, else converts and frees it.
    static std::shared_ptr<Texture> FromSurface(SurfacePtr surface, std::string name = {});
    // Any other owning surface pointer (the art layer's SurfacePtr): taken over the same way.
    template <class Deleter>
    static std::shared_ptr<Texture> FromSurface(std::unique_ptr<SDL_Surface, Deleter> surface,
                                                std::string name = {}) {
        return FromSurface(SurfacePtr(surface.release()), std::move(name));
    }
    // Tightly packed 8-bit R, G, B, A rows, top row first.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint8_t* rgba,
                                               std::string name = {});
    // A 1x1 opaque white texture (tinted fills, placeholders).
    static const std::shared_ptr<Texture>& White();

    // Art drawn by code at the pixel size it is shown at: `draw` gets the raster scale (target
    // pixels per canvas unit) and is called again at the first draw after that scale changed.
    // Null when the first drawing fails.
    using ScaledDraw = std::function<SurfacePtr(float pixelsPerUnit)>;
    static std::shared_ptr<Texture> Scaled(ScaledDraw draw, std::string name = {});
    // Any drawing that returns another owning surface pointer (the art layer's SurfacePtr).
    template <class Draw>
        requires(!std::is_convertible_v<Draw, ScaledDraw>)
    static std::shared_ptr<Texture> Scaled(Draw draw, std::string name = {}) {
        return Scaled(Adapt(std::move(draw)), std::move(name));
    }
    // Pixel size a drawing makes at a raster scale, known without drawing.
    using ScaledSize = std::function<SDL_Point(float pixelsPerUnit)>;
    // Scaled art drawn only when first needed (drawn or read); `size` tells its size until then.
    // Null when `size` gives an empty size.
    static std::shared_ptr<Texture> ScaledOnDemand(ScaledDraw draw, ScaledSize size, std::string name = {});
    template <class Draw>
        requires(!std::is_convertible_v<Draw, ScaledDraw>)
    static std::shared_ptr<Texture> ScaledOnDemand(Draw draw, ScaledSize size, std::string name = {}) {
        return ScaledOnDemand(Adapt(std::move(draw)), std::move(size), std::move(name));
    }
    // A fixed picture of `width` x `height` pixels drawn only when first needed; `draw` ignores
    // the scale it gets. Null on an empty size.
    template <class Draw>
    static std::shared_ptr<Texture> OnDemand(int width, int height, Draw draw, std::string name = {}) {
        return MakeOnDemand(Adapt(std::move(draw)), width, height, std::move(name));
    }
    // A fixed picture drawn now by `draw` (which ignores the scale it gets) and again whenever
    // its pixels are needed after being let go. Null when the first drawing fails.
    template <class Draw>
    static std::shared_ptr<Texture> Drawn(Draw draw, std::string name = {}) {
        return MakeDrawn(Adapt(std::move(draw)), std::move(name), 0.0f);
    }
    // Pixels for `units` canvas units at `pixelsPerUnit` (at least 1).
    static int ScaledPixels(float units, float pixelsPerUnit);
    // The raster scale of the main target; the renderer sets it as its size changes.
    static void SetRasterScale(float pixelsPerUnit);
    static float RasterScale();
    // The raster scale the pixels were made at; 0 for fixed pictures.
    float MadeAtScale() const { return madeAt_; }
    // Re-makes scaled art when the raster scale moved on; true when the pixels changed.
    bool Refresh();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // The RGBA32 pixels (read-only view), drawn again if they were let go; valid until the
    // texture is next drawn or changed. Null when a drawing fails.
    const SDL_Surface* Pixels() const;
    // Holds its own copy of the pixels now (false: let go, or not drawn yet).
    bool HoldsPixels() const { return pixels_ != nullptr; }

    // Replaces the pixels (size may change); the next draw re-uploads. Kept until a drawing
    // function (scaled art after a scale change) makes new ones.
    bool Replace(const SDL_Surface* surface);
    // Every pixel fully opaque: drawn at full alpha it can be copied without blending.
    bool Opaque() const { return opaqueInset_ == 0; }
    // The rect inset by this many pixels on every side is fully opaque (0: all of it);
    // -1 when no such rect is left.
    int OpaqueInset() const { return opaqueInset_; }
    // Linear (default) or nearest sampling when scaled.
    void SetSmooth(bool smooth);
    bool Smooth() const { return smooth_; }
    // Unique over all textures, and new after each change of pixels or sampling:
    // equal versions draw the same picture.
    std::uint64_t Version() const { return version_; }

    // The uploaded texture for this renderer, created on first use. Internal to the back ends.
    SDL_Texture* Upload(SDL_Renderer* renderer, std::uint64_t rendererGeneration);
    // Generations of the renderers alive now; kept by the Renderer.
    static void RendererCreated(std::uint64_t generation);
    static void RendererDestroyed(std::uint64_t generation);
    static bool RendererAlive(std::uint64_t generation);

private:
    Texture() = default;
    template <class Draw>
    static ScaledDraw Adapt(Draw draw) {
        if constexpr (std::is_convertible_v<Draw, ScaledDraw>)
            return ScaledDraw(std::move(draw));
        else if constexpr (std::is_invocable_v<Draw, float>)
            return [d = std::move(draw)](float s) { return SurfacePtr(d(s).release()); };
        else
            return [d = std::move(draw)](float) { return SurfacePtr(d().release()); };
    }
    static std::shared_ptr<Texture> MakeDrawn(ScaledDraw draw, std::string name, float scale);
    static std::shared_ptr<Texture> MakeOnDemand(ScaledDraw draw, int width, int height, std::string name);
    void DropUpload();
    void TakePixels(SurfacePtr pixels);
    // draw_ at `scale` as RGBA32; null (warned once) when it fails.
    SurfacePtr DrawAt(float scale);
    // Draws the pixels again when they were let go; false when there are none.
    bool EnsurePixels();

    SurfacePtr pixels_;
    // pixels_ (when held) are what draw_ makes at madeAt_: they may be let go.
    bool drawn_ = false;
    bool followsScale_ = false;
    bool drawFailed_ = false;  // warned once until a drawing works again
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    bool smooth_ = true;
    SDL_Texture* uploaded_ = nullptr;
    std::uint64_t uploadedFor_ = 0;
    bool stale_ = true;
    std::uint64_t version_ = NextVersion();
    int opaqueInset_ = -1;
    ScaledDraw draw_;
    float madeAt_ = 0.0f;

    static std::uint64_t NextVersion();
};

// 9-slice borders in texture pixels.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A texture region: source rect in texture pixels (w or h of 0 means the whole texture).
struct Sprite {
    std::shared_ptr<Texture> texture;
    SDL_Rect rect{0, 0, 0, 0};
    SpriteBorder border;
    std::string name;

    Sprite() = default;
    explicit Sprite(std::shared_ptr<Texture> tex, SDL_Rect source = {0, 0, 0, 0}, SpriteBorder b = {})
        : texture(std::move(tex)), rect(source), border(b) {}

    bool IsValid() const { return texture != nullptr; }
    // The source rect with the "whole texture" default resolved.
    SDL_Rect Source() const;
    // Native size in pixels (the source rect's size).
    float Width() const { return static_cast<float>(Source().w); }
    float Height() const { return static_cast<float>(Source().h); }
};

}  // namespace engine::render
