/*
 * Opens the drawing target (a window or an off-screen surface), fits the canvas into it, and runs
 * frames from clearing to presenting. Both init paths end in AfterInit, and Shutdown undoes them.
 * A frame starts with BeginFrame, or with one or more BeginPartialFrame calls; these fill the bars
 * and leave the canvas clear pending, and EndFrame fills what is still pending and presents. The
 * clip stack and the partial frame's area together decide SDL's clip, through ApplyClip.
 * frameKept_ tells the next frame whether the last picture can be drawn over.
 */
#include "engine/render/Renderer.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/PixelRects.h"

namespace engine::render {

using namespace pixels;

namespace {

Renderer* g_main = nullptr;
std::uint64_t g_nextGeneration = 1;

// Whether an OpenGL renderer runs on a CPU rasteriser (llvmpipe, softpipe, swrast).
// An explicit SDL_RENDER_DRIVER choice is kept.
bool RasterisesInSoftware(SDL_Renderer* renderer) {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string n(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

Renderer::Renderer() : text_(std::make_unique<TextRenderer>(*this)) {
    transforms_.SetCopier(
        [this](SDL_Texture* tex, const SDL_Rect& to) { return CopyPixels(tex, nullptr, ToFloat(to)); });
}

Renderer::~Renderer() {
    // Goes while sdl_ is still alive; Shutdown therefore checks text_ before clearing its cache.
    text_.reset();
    Shutdown();
}

Renderer* Renderer::Main() {
    return g_main;
}

bool Renderer::InitWindow(int width, int height, const std::string& title) {
    Shutdown();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        spdlog::error("renderer: video init failed: {}", SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) {
        spdlog::error("renderer: cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Without a GPU device, an accelerated renderer would only be a CPU rasteriser (and
    // its threads and memory): go straight to software.
    std::error_code ec;
    // A driver hint counts as a GPU, so the chosen driver is tried even without /dev/dri. With ec,
    // a failed lookup gives false instead of throwing.
    bool gpu = SDL_GetHint(SDL_HINT_RENDER_DRIVER) || std::filesystem::exists("/dev/dri", ec);
    sdl_ = gpu ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl_) {
        if (gpu) spdlog::warn("renderer: no accelerated renderer ({}), using software", SDL_GetError());
    } else if (RasterisesInSoftware(sdl_)) {
        // A GL that rasterises on the CPU costs more than SDL's own software renderer,
        // and partial frames draw straight into the kept window picture there.
        spdlog::info("renderer: the GL driver draws in software; using SDL's software renderer");
        SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
    }
    if (!sdl_) {
        // The window picture in plain memory, not in a texture of yet another GL renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) {
        spdlog::error("renderer: cannot create a renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_, &info);
    // Taken from the renderer SDL made, not from the path above, because a driver hint can give
    // the software renderer at the first attempt.
    softwareWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    spdlog::info("renderer: window {}x{} on '{}'", width, height, info.name ? info.name : "?");
    AfterInit();
    return true;
}

bool Renderer::InitHeadless(int width, int height) {
    Shutdown();
    width = std::max(1, width);
    height = std::max(1, height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        spdlog::error("renderer: cannot create a {}x{} surface: {}", width, height, SDL_GetError());
        return false;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        spdlog::error("renderer: cannot create a software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    AfterInit();
    return true;
}

void Renderer::AfterInit() {
    generation_ = g_nextGeneration++;
    Texture::RendererCreated(generation_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // Set before RefreshSize, because UpdateLayout passes the raster scale on only for the main
    // renderer.
    g_main = this;
    clips_.clear();
    clipEmpty_ = false;
    frameKept_ = false;
    RefreshSize();
    // Needed although UpdateLayout does the same: RefreshSize skips it when the size is unchanged
    // since the last init, and another renderer may have set its own scale meanwhile.
    Texture::SetRasterScale(scale_);
}

// Frees things in the reverse order of their making: caches and the frame texture while the SDL
// renderer lives, then the renderer, then the surface or window it draws to. Each handle is
// nulled, so a second call, as from the destructor, frees nothing twice.
void Renderer::Shutdown() {
    if (sdl_) {
        if (text_) text_->ClearCache();
        transforms_.Clear();
        if (frameTexture_) SDL_DestroyTexture(frameTexture_);
        frameTexture_ = nullptr;
        SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
        Texture::RendererDestroyed(generation_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        // Only InitWindow starts the video subsystem, so this goes with the window and not with
        // headless targets.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A renderer initialised later may be the main one by now.
    if (g_main == this) g_main = nullptr;
    generation_ = 0;
    softwareWindow_ = frameKept_ = inFrame_ = recording_ = partialFrame_ = false;
}

void Renderer::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (surface_) {
        // Rebuilds the whole renderer: the picture is lost and the generation goes up.
        InitHeadless(width, height);
    } else if (window_) {
        SDL_SetWindowSize(window_, width, height);
        RefreshSize();
    }
}

void Renderer::RefreshSize() {
    int w = 0, h = 0;
    if (surface_) {
        w = surface_->w;
        h = surface_->h;
    } else if (sdl_) {
        SDL_GetRendererOutputSize(sdl_, &w, &h);
    }
    // Only on a change, as UpdateLayout drops the kept frame.
    if (w != screenW_ || h != screenH_) UpdateLayout(w, h);
}

void Renderer::UpdateLayout(int w, int h) {
    screenW_ = w;
    screenH_ = h;
    frameKept_ = false;
    // A target without size gets scale 1, so ScreenToCanvas does not divide by zero.
    if (w <= 0 || h <= 0) {
        scale_ = 1.0f;
        offsetX_ = offsetY_ = 0.0f;
        return;
    }
    // The tighter side wins. A 1000 x 1280 target gives min(0.926, 0.667) = 0.667, so the canvas
    // takes 720 x 1280 pixels, with offsetX_ (1000 - 720) / 2 = 140 and offsetY_ 0.
    scale_ = std::min(w / kCanvasWidth, h / kCanvasHeight);
    offsetX_ = (w - kCanvasWidth * scale_) * 0.5f;
    offsetY_ = (h - kCanvasHeight * scale_) * 0.5f;
    // Art drawn by code follows the main target's scale (it is re-made at its next draw).
    if (g_main == this) Texture::SetRasterScale(scale_);
}

// y flips because the canvas points up. On a 1000 x 1280 target the canvas centre (0, 0) lands at
// (140 + 540 x 0.667, 960 x 0.667), about (500, 640).
Vector2 Renderer::CanvasToScreen(Vector2 c) const {
    return {offsetX_ + (c.x + kCanvasWidth * 0.5f) * scale_,
            offsetY_ + (kCanvasHeight * 0.5f - c.y) * scale_};
}

Vector2 Renderer::ScreenToCanvas(float x, float y) const {
    return {(x - offsetX_) / scale_ - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - (y - offsetY_) / scale_};
}

SDL_FRect Renderer::CanvasScreenRect() const {
    return {offsetX_, offsetY_, kCanvasWidth * scale_, kCanvasHeight * scale_};
}

// Expects dst to be w x h pixels and k less than half of either side. With w 10, h 8 and k 2 the
// inside is 6 x 4, the top and bottom strips 10 x 2 and the sides 2 x 4: 24 + 40 + 16 = 80 pixels,
// each drawn once, since a rim pixel blended twice would come out too strong. The texture is left
// in blend mode.
void Renderer::CopyWithOpaqueInside(SDL_Texture* tex, int w, int h, int k, const SDL_FRect& dst) {
    // The opaque inside is copied, only the rim around it is blended.
    const float fk = static_cast<float>(k);
    const SDL_Rect inside{k, k, w - 2 * k, h - 2 * k};
    const SDL_FRect to{dst.x + fk, dst.y + fk, dst.w - 2 * fk, dst.h - 2 * fk};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    Copy(tex, &inside, to);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const SDL_Rect rim[4] = {{0, 0, w, k}, {0, h - k, w, k}, {0, k, k, h - 2 * k}, {w - k, k, k, h - 2 * k}};
    for (const SDL_Rect& r : rim) {
        SDL_FRect d{dst.x + r.x, dst.y + r.y, static_cast<float>(r.w), static_cast<float>(r.h)};
        Copy(tex, &r, d);
    }
}

SDL_BlendMode Renderer::SdlBlend() const {
    return blendMode_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

void Renderer::SetBlendMode(BlendMode mode) {
    blendMode_ = mode;
    if (sdl_) SDL_SetRenderDrawBlendMode(sdl_, SdlBlend());
}

void Renderer::SetDrawColor(Color c) {
    SDL_SetRenderDrawColor(sdl_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

void Renderer::UseFrameTexture() {
    if (!window_ || softwareWindow_) return;
    int w = 0, h = 0;
    if (frameTexture_) SDL_QueryTexture(frameTexture_, nullptr, nullptr, &w, &h);
    if (!frameTexture_ || w != screenW_ || h != screenH_) {
        if (frameTexture_) SDL_DestroyTexture(frameTexture_);
        // A new texture holds no earlier picture to draw over.
        frameKept_ = false;
        frameTexture_ = screenW_ > 0 && screenH_ > 0
                            ? SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                screenW_, screenH_)
                            : nullptr;
        if (!frameTexture_) return;  // no frame texture: every frame is drawn in full
        SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(sdl_, frameTexture_);
}

void Renderer::BeginFrame(Color clearColor) {
    stats_ = {};
    if (!sdl_) return;
    // Before UseFrameTexture, which compares its texture with the size read here.
    RefreshSize();
    UseFrameTexture();
    inFrame_ = true;
    partialFrame_ = false;
    hasFrameArea_ = false;
    clips_.clear();
    // The bars lie outside the canvas, so the last canvas clip must be off while they are filled.
    SDL_RenderSetClipRect(sdl_, nullptr);
    StartClearing(clearColor);
}

void Renderer::StartClearing(Color clearColor) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SetDrawColor(letterbox_);
    // Only the bars outside the canvas (within the clip): the canvas itself is filled before
    // the first draw, unless that draw covers it with an opaque picture.
    const SDL_Rect canvas = ToPixels(CanvasScreenRect());
    const SDL_Rect bars[4] = {{0, 0, screenW_, canvas.y},
                              {0, canvas.y + canvas.h, screenW_, screenH_ - canvas.y - canvas.h},
                              {0, canvas.y, canvas.x, canvas.h},
                              {canvas.x + canvas.w, canvas.y, screenW_ - canvas.x - canvas.w, canvas.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) Fill(ToFloat(bar));
    clearColor_ = clearColor;
    clearPending_ = true;
    blendMode_ = BlendMode::Alpha;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // Last, since it narrows the clip to the canvas, where no bar would show.
    ApplyClip();
}

SDL_Rect Renderer::PendingClear() const {
    const SDL_Rect canvas = ToPixels(CanvasScreenRect());
    return hasFrameArea_ ? Intersect(canvas, frameArea_) : canvas;
}

void Renderer::BeginPartialFrame(const SDL_Rect& area, Color clearColor) {
    if (!sdl_) return;
    // Only the first call sets the frame up; later ones add an area. After BeginFrame
    // partialFrame_ stays false, so the whole window is still presented.
    if (!inFrame_) {
        stats_ = {};
        RefreshSize();
        UseFrameTexture();
        inFrame_ = true;
        partialFrame_ = true;
        frameAreas_.clear();
    }
    // Must run before frameArea_ changes, because PendingClear reads it.
    ClearIfPending();  // the area before, when nothing covered it
    frameArea_ = area;
    if (SDL_Rect shown = Intersect(area, SDL_Rect{0, 0, screenW_, screenH_}); shown.w > 0 && shown.h > 0)
        frameAreas_.push_back(shown);
    hasFrameArea_ = true;
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, &area);
    StartClearing(clearColor);
}

void Renderer::ClearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    const SDL_Rect canvas = PendingClear();
    if (canvas.w <= 0 || canvas.h <= 0) return;
    // A pushed clip may be smaller than the canvas, so the clip is widened for the fill and
    // ApplyClip puts it back.
    SDL_RenderSetClipRect(sdl_, &canvas);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SetDrawColor(clearColor_);
    Fill(ToFloat(canvas));
    SDL_SetRenderDrawBlendMode(sdl_, SdlBlend());
    ApplyClip();
}

void Renderer::EndFrame() {
    if (!sdl_) return;
    // Gives a frame without draws its clear colour. It must come before hasFrameArea_ is dropped,
    // or PendingClear would take the whole canvas and wipe the kept picture around a partial area.
    ClearIfPending();
    hasFrameArea_ = false;
    inFrame_ = false;
    clips_.clear();
    if (frameTexture_) {
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_RenderCopy(sdl_, frameTexture_, nullptr, nullptr);
    }
    if (window_)
        Present();
    else
        SDL_RenderFlush(sdl_);
    partialFrame_ = false;
    // An accelerated window without a frame texture cannot rely on its back buffer after a
    // present, so it is drawn in full each time.
    frameKept_ = surface_ || softwareWindow_ || frameTexture_;
}

void Renderer::Present() {
    // A software window draws straight into its surface: sending only the redrawn areas
    // to the display shows the same picture for a fraction of the copying.
    if (softwareWindow_ && partialFrame_) {
        // Queued draws must reach the window surface before its rects are sent.
        SDL_RenderFlush(sdl_);
        if (frameAreas_.empty() || SDL_UpdateWindowSurfaceRects(window_, frameAreas_.data(),
                                                                static_cast<int>(frameAreas_.size())) == 0) {
            ++presents_.partial;
            presents_.lastRects = frameAreas_;
            return;
        }
        static bool warned = false;
        // Logged once per process; every failure goes on to the whole present below.
        if (!std::exchange(warned, true))
            spdlog::warn("renderer: partial present failed ({}), presenting whole frames", SDL_GetError());
    }
    SDL_RenderPresent(sdl_);
    ++presents_.full;
    presents_.lastRects.clear();
}

void Renderer::BeginRecording() {
    recording_ = true;
    footprint_ = {};
    // The starting value for the hash; an empty recording returns 0 instead.
    footprint_.hash = kFnvOffset;
}

Footprint Renderer::EndRecording() {
    recording_ = false;
    Footprint out = footprint_;
    if (out.Empty()) out = {};  // nothing shows: no area and no fingerprint
    footprint_ = {};
    return out;
}

SDL_Rect Renderer::CurrentClip() const {
    // The top of the stack is enough, since PushClip stores each clip already cut by the one
    // below.
    SDL_Rect px = ToPixels(clips_.empty() ? CanvasScreenRect() : clips_.back());
    return hasFrameArea_ ? Intersect(px, frameArea_) : px;
}

void Renderer::ApplyClip() {
    if (!sdl_) return;
    SDL_Rect px = CurrentClip();
    clipEmpty_ = px.w <= 0 || px.h <= 0;
    SDL_RenderSetClipRect(sdl_, &px);
}

void Renderer::PushClip(Vector2 centre, Vector2 size) {
    // The top edge is the centre plus half the height, as y points up. On a 1000 x 1280 target,
    // 300 x 150 at (0, 0) has its corner at (-150, 75), which is pixel (400, 590), and covers 200
    // x 100 pixels; negative sizes become empty.
    Vector2 tl = CanvasToScreen({centre.x - size.x * 0.5f, centre.y + size.y * 0.5f});
    SDL_FRect r{tl.x, tl.y, std::max(0.0f, size.x * scale_), std::max(0.0f, size.y * scale_)};
    SDL_FRect below = clips_.empty() ? CanvasScreenRect() : clips_.back();
    clips_.push_back(Intersect(r, below));
    ApplyClip();
}

void Renderer::PopClip() {
    // An extra pop is logged and ignored. BeginFrame, BeginPartialFrame and EndFrame empty the
    // stack, so a missing pop does not outlive the frame.
    if (clips_.empty()) {
        spdlog::warn("renderer: PopClip without a PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

SurfacePtr Renderer::ReadPixels() const {
    // Null without a renderer, for a target without size, or when SDL fails. A clear still pending
    // is not applied first, so it is missing from the picture.
    if (!sdl_ || screenW_ <= 0 || screenH_ <= 0) return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, screenW_, screenH_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) return nullptr;
    SDL_RenderFlush(sdl_);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        spdlog::error("renderer: cannot read pixels: {}", SDL_GetError());
        return nullptr;
    }
    return out;
}

bool Renderer::Screenshot(const std::filesystem::path& path) const {
    SurfacePtr pixels = ReadPixels();
    if (!pixels) return false;
    if (IMG_SavePNG(pixels.get(), path.string().c_str()) != 0) {
        spdlog::error("renderer: cannot write screenshot {}: {}", path.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::render
