#pragma once
// The drawing back ends and the reference canvas.
//
// Everything is drawn in canvas units on one 1080 x 1920 portrait canvas with
// its origin at the centre and y pointing up. The target (a window, or an
// off-screen RGBA surface when headless) shows the canvas scaled to fit and
// letterboxed; both back ends go through SDL's renderer API and give the same
// picture (in software, unscaled copies and colour fills are written straight into the
// target's pixels, giving SDL's bytes). Rotations are in degrees, counter-clockwise, about the drawn
// element's centre. Colours are float RGBA 0..1; alpha multiplies.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShapeCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TransformCache.h"

namespace engine::render {

inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

enum class FillMethod { Horizontal, Vertical, Radial360 };

// How drawn colour meets the picture: alpha blending, or adding light (glows, shine, sparks).
enum class BlendMode { Alpha, Additive };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct FillSpec {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1.0f;  // 0..1
    int origin = 0;
    bool clockwise = true;  // radial only
};

struct FrameStats {
    int drawCalls = 0;  // sprites, fills, text lines drawn since BeginFrame
    int ownCopies = 0;  // pictures copied by the renderer's own pixel routines (software targets)
};

// What a window was shown: whole frames, and frames of which only the redrawn
// rectangles were sent (a software window after partial frames).
struct PresentStats {
    std::uint64_t full = 0;
    std::uint64_t partial = 0;
    std::vector<SDL_Rect> lastRects;  // sent by the last partial present
};

// What draws would cover, measured without drawing (Renderer::BeginRecording).
struct Footprint {
    SDL_Rect bounds{0, 0, 0, 0};  // target pixels, within the clip; empty when nothing shows
    std::uint64_t hash = 0;       // fingerprint of everything that decides the pixels drawn
    bool Empty() const { return bounds.w <= 0 || bounds.h <= 0; }
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer most recently initialised (and not shut down), else null.
    static Renderer* Main();

    // A resizable window with an accelerated renderer (vsync off), falling back to
    // software; software too when there is no GPU device or the GL driver rasterises
    // on the CPU (SDL_RENDER_DRIVER overrides). False (and logged) when no window opens.
    bool InitWindow(int width = 720, int height = 1280, const std::string& title = "Quenbrook");
    // An off-screen software renderer over an RGBA surface of width x height pixels.
    bool InitHeadless(int width = 1080, int height = 1920);
    void Shutdown();
    bool IsReady() const { return sdl_ != nullptr; }
    bool IsHeadless() const { return surface_ != nullptr; }

    // Headless: a new surface of that size. Window: sets the window's size.
    void Resize(int width, int height);
    // Re-reads the window's output size (called by BeginFrame too; call it on a resize event).
    void RefreshSize();

    SDL_Renderer* Sdl() const { return sdl_; }
    SDL_Window* Window() const { return window_; }
    std::uint64_t Generation() const { return generation_; }

    // Canvas <-> target pixels (x right, y down, origin top-left of the target).
    float CanvasScale() const { return scale_; }
    int ScreenWidth() const { return screenW_; }
    int ScreenHeight() const { return screenH_; }
    Vector2 CanvasToScreen(Vector2 canvas) const;
    Vector2 ScreenToCanvas(float x, float y) const;
    // The canvas area on the target, in pixels.
    SDL_FRect CanvasScreenRect() const;

    // Clears the target: letterbox colour outside the canvas, clearColor inside.
    void BeginFrame(Color clearColor = {0.0f, 0.0f, 0.0f, 1.0f});
    // Starts (or, called again, extends) a frame that keeps the last picture and redraws
    // only `area` (target pixels): the area is cleared and every draw is clipped to it.
    // Only meaningful while FrameKept().
    void BeginPartialFrame(const SDL_Rect& area, Color clearColor);
    // Presents in window mode (a software window after partial frames gets only their
    // areas); headless keeps the picture for Screenshot/ReadPixels.
    void EndFrame();
    // Whether the target holds the last frame's picture, so a partial frame can draw over it
    // (the off-screen surface, a software window, or an accelerated window's frame texture).
    bool FrameKept() const { return frameKept_; }
    // The next frame must be drawn in full (the window was exposed or resized).
    void InvalidateFrame() { frameKept_ = false; }
    // While recording, draws change no pixel: each adds what it would cover (after
    // clipping) and a fingerprint of what it would draw to the footprint.
    void BeginRecording();
    Footprint EndRecording();
    void SetLetterboxColor(Color color) { letterbox_ = color; }
    // Applies to what is drawn next; BeginFrame goes back to Alpha.
    void SetBlendMode(BlendMode mode);
    BlendMode GetBlendMode() const { return blendMode_; }
    const FrameStats& Stats() const { return stats_; }
    const PresentStats& Presents() const { return presents_; }

    // size is the unscaled size in canvas units; scaleX/scaleY multiply it (negative mirrors:
    // a card turn is scaleX = cos(angle)); rotation is the tilt about z.
    void DrawSprite(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees = 0.0f,
                    float scaleX = 1.0f, float scaleY = 1.0f, Color color = {1.0f, 1.0f, 1.0f, 1.0f});
    // 9-slice: corners keep their size (border pixels x borderScale canvas units), edges and
    // centre stretch. Without borders it draws like DrawSprite.
    void DrawSliced(const Sprite& sprite, Vector2 centre, Vector2 size,
                    Color color = {1.0f, 1.0f, 1.0f, 1.0f}, float borderScale = 1.0f);
    // The part of the sprite the fill shows (bars, timers). A sprite with an empty texture
    // fills with plain colour.
    void DrawFilled(const Sprite& sprite, Vector2 centre, Vector2 size, const FillSpec& fill,
                    Color color = {1.0f, 1.0f, 1.0f, 1.0f});
    // Any textured quad: corners in canvas units, order bottom-left, bottom-right, top-right,
    // top-left, mapped onto the sprite's source rect.
    void DrawQuad(const Sprite& sprite, const Vector2 corners[4], Color color = {1.0f, 1.0f, 1.0f, 1.0f});

    void FillRect(Vector2 centre, Vector2 size, Color color, float rotationDegrees = 0.0f);
    // The outline lies inside the rect.
    void DrawRectOutline(Vector2 centre, Vector2 size, float thickness, Color color);
    // Rounded rects and circles are copied from cached discs at the target's pixel size.
    void FillRoundedRect(Vector2 centre, Vector2 size, float radius, Color color);
    void FillCircle(Vector2 centre, float radius, Color color);
    ShapeCache& Shapes() { return shapes_; }
    // Turned and resized copies, used while drawing in software.
    TransformCache& Transforms() { return transforms_; }

    // Clip rects nest (each push intersects with the one below); axis-aligned, canvas units.
    void PushClip(Vector2 centre, Vector2 size);
    void PopClip();
    int ClipDepth() const { return static_cast<int>(clips_.size()); }

    TextRenderer& Text() { return *text_; }

    // Low level: draws a texture region into a rect of target pixels (used by the text
    // renderer). centre is the rotation point relative to dst's top-left, null for its middle.
    // A rect within half a pixel of the region's size is snapped to it, so the pixels are
    // copied instead of resampled.
    void DrawTextureScreen(Texture& texture, const SDL_Rect* source, const SDL_FRect& dst,
                           float rotationDegrees, const SDL_FPoint* centre, bool flipX, bool flipY,
                           Color color);
    // True when the current clip leaves nothing visible.
    bool ClippedAway() const { return clipEmpty_; }

    // The current picture as an RGBA32 surface (headless or window).
    SurfacePtr ReadPixels() const;
    // Writes the current picture as PNG. False (logged) on failure.
    bool Screenshot(const std::filesystem::path& path) const;

private:
    void AfterInit();
    void UpdateLayout(int w, int h);
    void ApplyClip();
    SDL_Rect CurrentClip() const;  // target pixels
    void SetDrawColor(Color c);
    SDL_BlendMode SdlBlend() const;
    void FillScreenPolygon(const std::vector<SDL_FPoint>& points, Color color);
    // While recording: adds `bounds` and the fingerprint of `fields` to the footprint and
    // returns true (the caller draws nothing); false otherwise.
    template <class... T>
    bool Recorded(const SDL_FRect& bounds, const T&... fields);
    bool RecordedVertices(const Texture* texture, const SDL_Vertex* vertices, int count);
    void UseFrameTexture();
    void Present();
    // Fills the letterbox bars (within the clip) and leaves the canvas to ClearIfPending.
    void StartClearing(Color clearColor);
    // What ClearIfPending fills: the canvas, within the partial frame's area.
    SDL_Rect PendingClear() const;
    // Fills the canvas (the area of a partial frame) with the clear colour if nothing has
    // covered it yet.
    void ClearIfPending();
    void CopyWithOpaqueInside(SDL_Texture* tex, int w, int h, int inset, const SDL_FRect& dst);
    // SDL_RenderCopyF, or CopyPixels when that can draw it.
    void Copy(SDL_Texture* tex, const SDL_Rect* source, const SDL_FRect& dst);
    // An unscaled copy of tex (with its blend mode, colour and alpha) written straight into
    // the software target's pixels, giving what SDL's software renderer would, within SDL's
    // clip. False, drawing nothing, when it cannot (not software, scaled, other formats).
    bool CopyPixels(SDL_Texture* tex, const SDL_Rect* source, const SDL_FRect& dst);
    // SDL_RenderFillRectF with SDL's draw colour and blend mode, or the same fill written
    // straight into the software target's pixels.
    void Fill(const SDL_FRect& rect);
    bool FillPixels(const SDL_FRect& rect);
    // For writing `to` straight into the software target (32-bit (A)RGB8888): flushes what SDL
    // has queued and gives the target and the part of `to` inside SDL's clip (maybe empty).
    // Null when the renderer does not draw into such a target.
    SDL_Surface* DirectTarget(const SDL_Rect& to, SDL_Rect& shown);
    void FillScreenRect(const SDL_FRect& rect, Color color);
    // Triangle fan, for rounded rects too large for the disc cache.
    void FillRoundedPolygon(Vector2 centre, Vector2 size, float radius, Color color);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    std::uint64_t generation_ = 0;
    int screenW_ = 0;
    int screenH_ = 0;
    float scale_ = 1.0f;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
    Color letterbox_{0.0f, 0.0f, 0.0f, 1.0f};
    Color clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
    bool clearPending_ = false;
    std::vector<SDL_FRect> clips_;  // screen pixels
    bool clipEmpty_ = false;
    BlendMode blendMode_ = BlendMode::Alpha;
    FrameStats stats_;
    ShapeCache shapes_;
    TransformCache transforms_;
    std::unique_ptr<TextRenderer> text_;
    bool softwareWindow_ = false;
    bool frameKept_ = false;
    bool inFrame_ = false;
    bool hasFrameArea_ = false;
    SDL_Rect frameArea_{0, 0, 0, 0};
    bool partialFrame_ = false;         // the frame being drawn began with BeginPartialFrame
    std::vector<SDL_Rect> frameAreas_;  // its areas, within the target
    PresentStats presents_;
    SDL_Texture* frameTexture_ = nullptr;  // accelerated windows draw here, then copy to the window
    bool recording_ = false;
    Footprint footprint_;
};

}  // namespace engine::render
