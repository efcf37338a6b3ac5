#include "engine/render/Renderer.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine::render {

namespace {

Renderer* g_main = nullptr;
std::uint64_t g_nextGeneration = 1;

Uint8 Byte(float c) {
    return static_cast<Uint8>(Color::ToByte(c));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

SDL_FRect Intersect(const SDL_FRect& a, const SDL_FRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

SDL_Rect ToPixels(const SDL_FRect& r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

// The pixels a float rect may touch (one pixel more on each side for filtering).
SDL_Rect Cover(const SDL_FRect& r) {
    int x0 = static_cast<int>(std::floor(r.x)) - 1, y0 = static_cast<int>(std::floor(r.y)) - 1;
    int x1 = static_cast<int>(std::ceil(r.x + r.w)) + 1, y1 = static_cast<int>(std::ceil(r.y + r.h)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kFnvPrime;
}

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

// Boundary point of the unit square [-0.5, 0.5]^2 along the ray at `radians`.
Vector2 SquareEdge(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {c * t, s * t};
}

}  // namespace

Renderer::Renderer() : text_(std::make_unique<TextRenderer>(*this)) {}

Renderer::~Renderer() {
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
    g_main = this;
    clips_.clear();
    clipEmpty_ = false;
    frameKept_ = false;
    RefreshSize();
    Texture::SetRasterScale(scale_);
}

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
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (g_main == this) g_main = nullptr;
    generation_ = 0;
    softwareWindow_ = frameKept_ = inFrame_ = recording_ = partialFrame_ = false;
}

void Renderer::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (surface_) {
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
    if (w != screenW_ || h != screenH_) UpdateLayout(w, h);
}

void Renderer::UpdateLayout(int w, int h) {
    screenW_ = w;
    screenH_ = h;
    frameKept_ = false;
    if (w <= 0 || h <= 0) {
        scale_ = 1.0f;
        offsetX_ = offsetY_ = 0.0f;
        return;
    }
    scale_ = std::min(w / kCanvasWidth, h / kCanvasHeight);
    offsetX_ = (w - kCanvasWidth * scale_) * 0.5f;
    offsetY_ = (h - kCanvasHeight * scale_) * 0.5f;
    // Art drawn by code follows the main target's scale (it is re-made at its next draw).
    if (g_main == this) Texture::SetRasterScale(scale_);
}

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

void Renderer::CopyWithOpaqueInside(SDL_Texture* tex, int w, int h, int k, const SDL_FRect& dst) {
    // The opaque inside is copied, only the rim around it is blended.
    const float fk = static_cast<float>(k);
    const SDL_Rect inside{k, k, w - 2 * k, h - 2 * k};
    const SDL_FRect to{dst.x + fk, dst.y + fk, dst.w - 2 * fk, dst.h - 2 * fk};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(sdl_, tex, &inside, &to);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const SDL_Rect rim[4] = {{0, 0, w, k}, {0, h - k, w, k}, {0, k, k, h - 2 * k}, {w - k, k, k, h - 2 * k}};
    for (const SDL_Rect& r : rim) {
        SDL_FRect d{dst.x + r.x, dst.y + r.y, static_cast<float>(r.w), static_cast<float>(r.h)};
        SDL_RenderCopyF(sdl_, tex, &r, &d);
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
    RefreshSize();
    UseFrameTexture();
    inFrame_ = true;
    partialFrame_ = false;
    hasFrameArea_ = false;
    clips_.clear();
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
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(sdl_, &bar);
    clearColor_ = clearColor;
    clearPending_ = true;
    blendMode_ = BlendMode::Alpha;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    ApplyClip();
}

SDL_Rect Renderer::PendingClear() const {
    const SDL_Rect canvas = ToPixels(CanvasScreenRect());
    return hasFrameArea_ ? Intersect(canvas, frameArea_) : canvas;
}

void Renderer::BeginPartialFrame(const SDL_Rect& area, Color clearColor) {
    if (!sdl_) return;
    if (!inFrame_) {
        stats_ = {};
        RefreshSize();
        UseFrameTexture();
        inFrame_ = true;
        partialFrame_ = true;
        frameAreas_.clear();
    }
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
    SDL_RenderSetClipRect(sdl_, &canvas);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SetDrawColor(clearColor_);
    SDL_RenderFillRect(sdl_, &canvas);
    SDL_SetRenderDrawBlendMode(sdl_, SdlBlend());
    ApplyClip();
}

void Renderer::EndFrame() {
    if (!sdl_) return;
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
    frameKept_ = surface_ || softwareWindow_ || frameTexture_;
}

void Renderer::Present() {
    // A software window draws straight into its surface: sending only the redrawn areas
    // to the display shows the same picture for a fraction of the copying.
    if (softwareWindow_ && partialFrame_) {
        SDL_RenderFlush(sdl_);
        if (frameAreas_.empty() || SDL_UpdateWindowSurfaceRects(window_, frameAreas_.data(),
                                                                static_cast<int>(frameAreas_.size())) == 0) {
            ++presents_.partial;
            presents_.lastRects = frameAreas_;
            return;
        }
        static bool warned = false;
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
    footprint_.hash = kFnvOffset;
}

Footprint Renderer::EndRecording() {
    recording_ = false;
    Footprint out = footprint_;
    if (out.Empty()) out = {};  // nothing shows: no area and no fingerprint
    footprint_ = {};
    return out;
}

template <class... T>
bool Renderer::Recorded(const SDL_FRect& bounds, const T&... fields) {
    if (!recording_) return false;
    SDL_Rect clip = CurrentClip();
    SDL_Rect cover = Intersect(Cover(bounds), clip);
    if (cover.w <= 0 || cover.h <= 0) return true;
    if (footprint_.Empty())
        footprint_.bounds = cover;
    else
        SDL_UnionRect(&footprint_.bounds, &cover, &footprint_.bounds);
    const int blend = static_cast<int>(blendMode_);
    Mix(footprint_.hash, &clip, sizeof clip);
    Mix(footprint_.hash, &blend, sizeof blend);
    (Mix(footprint_.hash, &fields, sizeof fields), ...);
    return true;
}

bool Renderer::RecordedVertices(const Texture* texture, const SDL_Vertex* vertices, int count) {
    if (!recording_ || count <= 0) return recording_;
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        x1 = std::max(x1, vertices[i].position.x);
        y1 = std::max(y1, vertices[i].position.y);
    }
    std::uint64_t verts = kFnvOffset;
    Mix(verts, vertices, sizeof(SDL_Vertex) * static_cast<std::size_t>(count));
    const std::uint64_t version = texture ? texture->Version() : 0;
    return Recorded(SDL_FRect{x0, y0, x1 - x0, y1 - y0}, version, verts);
}

SDL_Rect Renderer::CurrentClip() const {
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
    Vector2 tl = CanvasToScreen({centre.x - size.x * 0.5f, centre.y + size.y * 0.5f});
    SDL_FRect r{tl.x, tl.y, std::max(0.0f, size.x * scale_), std::max(0.0f, size.y * scale_)};
    SDL_FRect below = clips_.empty() ? CanvasScreenRect() : clips_.back();
    clips_.push_back(Intersect(r, below));
    ApplyClip();
}

void Renderer::PopClip() {
    if (clips_.empty()) {
        spdlog::warn("renderer: PopClip without a PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void Renderer::DrawTextureScreen(Texture& texture, const SDL_Rect* source, const SDL_FRect& dst,
                                 float rotationDegrees, const SDL_FPoint* centre, bool flipX, bool flipY,
                                 Color color) {
    if (!sdl_ || clipEmpty_ || color.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
    texture.Refresh();
    SDL_FRect d = dst;
    const float sw = static_cast<float>(source ? source->w : texture.Width());
    const float sh = static_cast<float>(source ? source->h : texture.Height());
    if (std::fabs(d.w - sw) < 0.5f && std::fabs(d.h - sh) < 0.5f) {
        d.x = std::round(d.x + (d.w - sw) * 0.5f);
        d.y = std::round(d.y + (d.h - sh) * 0.5f);
        d.w = sw;
        d.h = sh;
    }
    if (recording_) {
        SDL_FRect bounds = d;
        if (rotationDegrees != 0.0f) {
            // Any turn about the pivot stays inside the circle through the farthest corner.
            SDL_FPoint p = centre ? SDL_FPoint{d.x + centre->x, d.y + centre->y}
                                  : SDL_FPoint{d.x + d.w * 0.5f, d.y + d.h * 0.5f};
            float dx = std::max(p.x - d.x, d.x + d.w - p.x), dy = std::max(p.y - d.y, d.y + d.h - p.y);
            float r = std::sqrt(dx * dx + dy * dy);
            bounds = {p.x - r, p.y - r, 2 * r, 2 * r};
        }
        SDL_Rect src = source ? *source : SDL_Rect{0, 0, texture.Width(), texture.Height()};
        SDL_FPoint pivot = centre ? *centre : SDL_FPoint{-1.0f, -1.0f};
        const int flip = (flipX ? 1 : 0) | (flipY ? 2 : 0);
        Recorded(bounds, texture.Version(), src, d, rotationDegrees, pivot, flip, color);
        return;
    }
    SDL_Texture* tex = texture.Upload(sdl_, generation_);
    if (!tex) return;
    const Uint8 alpha = Byte(color.a);
    // An opaque picture at full alpha covers what is below: a plain copy, no blending.
    const bool copy = texture.Opaque() && alpha == 255 && blendMode_ == BlendMode::Alpha;
    SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SdlBlend());
    SDL_SetTextureColorMod(tex, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(tex, alpha);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (clearPending_ && copy && rotationDegrees == 0.0f && clips_.empty()) {
        SDL_FRect area = CanvasScreenRect();
        if (hasFrameArea_)
            area = Intersect(area,
                             SDL_FRect{static_cast<float>(frameArea_.x), static_cast<float>(frameArea_.y),
                                       static_cast<float>(frameArea_.w), static_cast<float>(frameArea_.h)});
        if (d.x <= area.x && d.y <= area.y && d.x + d.w >= area.x + area.w && d.y + d.h >= area.y + area.h)
            clearPending_ = false;  // covered
    }
    ClearIfPending();
    const int inset = texture.OpaqueInset();
    const bool whole = !source || (source->x == 0 && source->y == 0 && source->w == texture.Width() &&
                                   source->h == texture.Height());
    if (!copy && inset > 0 && 4 * inset < std::min(sw, sh) && whole && alpha == 255 &&
        blendMode_ == BlendMode::Alpha && rotationDegrees == 0.0f && flip == 0 && d.w == sw && d.h == sh) {
        CopyWithOpaqueInside(tex, texture.Width(), texture.Height(), inset, d);
    } else if (rotationDegrees == 0.0f && flip == 0 && d.w == sw && d.h == sh) {
        SDL_RenderCopyF(sdl_, tex, source, &d);
    } else if ((surface_ || softwareWindow_) &&
               transforms_.Draw(sdl_, texture, tex,
                                source ? *source : SDL_Rect{0, 0, texture.Width(), texture.Height()}, d,
                                -rotationDegrees, centre, static_cast<SDL_RendererFlip>(flip))) {
        // resampled once, copied as it is
    } else if (rotationDegrees == 0.0f && flip == 0) {
        SDL_RenderCopyF(sdl_, tex, source, &d);
    } else {
        SDL_RenderCopyExF(sdl_, tex, source, &d, -rotationDegrees, centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++stats_.drawCalls;
}

void Renderer::DrawSprite(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees,
                          float scaleX, float scaleY, Color color) {
    float w = size.x * std::fabs(scaleX) * scale_;
    float h = size.y * std::fabs(scaleY) * scale_;
    if (w < 0.01f || h < 0.01f) return;
    Vector2 c = CanvasToScreen(centre);
    SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    if (!sprite.texture) {
        FillRect(centre, {size.x * std::fabs(scaleX), size.y * std::fabs(scaleY)}, color, rotationDegrees);
        return;
    }
    sprite.texture->Refresh();
    SDL_Rect src = sprite.Source();
    DrawTextureScreen(*sprite.texture, &src, dst, rotationDegrees, nullptr, scaleX < 0.0f, scaleY < 0.0f,
                      color);
}

void Renderer::DrawSliced(const Sprite& sprite, Vector2 centre, Vector2 size, Color color,
                          float borderScale) {
    if (!sprite.texture || !sprite.border.Any()) {
        DrawSprite(sprite, centre, size, 0.0f, 1.0f, 1.0f, color);
        return;
    }
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    sprite.texture->Refresh();
    SDL_Rect src = sprite.Source();
    const SpriteBorder& b = sprite.border;
    // Destination borders shrink together when the rect is smaller than both borders.
    float l = b.left * borderScale, r = b.right * borderScale, t = b.top * borderScale,
          bo = b.bottom * borderScale;
    if (l + r > size.x) {
        float k = size.x / (l + r);
        l *= k;
        r *= k;
    }
    if (t + bo > size.y) {
        float k = size.y / (t + bo);
        t *= k;
        bo *= k;
    }
    const float sx[4] = {static_cast<float>(src.x), src.x + b.left, src.x + src.w - b.right,
                         static_cast<float>(src.x + src.w)};
    const float sy[4] = {static_cast<float>(src.y), src.y + b.top, src.y + src.h - b.bottom,
                         static_cast<float>(src.y + src.h)};
    Vector2 tl = CanvasToScreen({centre.x - size.x * 0.5f, centre.y + size.y * 0.5f});
    float W = size.x * scale_, H = size.y * scale_;
    const float dx[4] = {tl.x, tl.x + l * scale_, tl.x + W - r * scale_, tl.x + W};
    const float dy[4] = {tl.y, tl.y + t * scale_, tl.y + H - bo * scale_, tl.y + H};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect s{static_cast<int>(sx[col]), static_cast<int>(sy[row]),
                       static_cast<int>(sx[col + 1] - sx[col]), static_cast<int>(sy[row + 1] - sy[row])};
            SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (s.w <= 0 || s.h <= 0 || d.w <= 0.0f || d.h <= 0.0f) continue;
            DrawTextureScreen(*sprite.texture, &s, d, 0.0f, nullptr, false, false, color);
        }
    }
}

void Renderer::DrawFilled(const Sprite& sprite, Vector2 centre, Vector2 size, const FillSpec& fill,
                          Color color) {
    float amount = Mathf::Clamp01(fill.amount);
    if (amount <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
    if (amount >= 1.0f) {
        DrawSprite(sprite, centre, size, 0.0f, 1.0f, 1.0f, color);
        return;
    }
    if (sprite.texture) sprite.texture->Refresh();
    SDL_Rect src = sprite.texture ? sprite.Source() : SDL_Rect{0, 0, 1, 1};
    // Local unit-square coordinates in [-0.5, 0.5], y up.
    auto toScreen = [&](Vector2 u) {
        return CanvasToScreen({centre.x + u.x * size.x, centre.y + u.y * size.y});
    };
    if (fill.method != FillMethod::Radial360) {
        bool horizontal = fill.method == FillMethod::Horizontal;
        bool fromEnd = fill.origin == 1;  // right or top
        Vector2 lo{-0.5f, -0.5f}, hi{0.5f, 0.5f};
        if (horizontal) {
            if (fromEnd)
                lo.x = 0.5f - amount;
            else
                hi.x = -0.5f + amount;
        } else {
            if (fromEnd)
                lo.y = 0.5f - amount;
            else
                hi.y = -0.5f + amount;
        }
        if (!sprite.texture) {
            Vector2 c{centre.x + (lo.x + hi.x) * 0.5f * size.x, centre.y + (lo.y + hi.y) * 0.5f * size.y};
            FillRect(c, {(hi.x - lo.x) * size.x, (hi.y - lo.y) * size.y}, color);
            return;
        }
        // Exact (sub-pixel) texture coordinates, so small or 1-pixel sprites fill correctly.
        const Vector2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
        SDL_Vertex verts[4];
        if (!sdl_ || clipEmpty_ || color.a <= 0.0f) return;
        float tw = static_cast<float>(sprite.texture->Width()),
              th = static_cast<float>(sprite.texture->Height());
        SDL_Color vc = ToSdl(color);
        for (int i = 0; i < 4; ++i) {
            Vector2 p = toScreen(local[i]);
            verts[i].position = {p.x, p.y};
            verts[i].color = vc;
            verts[i].tex_coord = {(src.x + (local[i].x + 0.5f) * src.w) / tw,
                                  (src.y + (0.5f - local[i].y) * src.h) / th};
        }
        if (RecordedVertices(sprite.texture.get(), verts, 4)) return;
        SDL_Texture* tex = sprite.texture->Upload(sdl_, generation_);
        if (!tex) return;
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureBlendMode(tex, SdlBlend());
        ClearIfPending();
        SDL_RenderGeometry(sdl_, tex, verts, 4, idx, 6);
        ++stats_.drawCalls;
        return;
    }
    if (!sdl_ || clipEmpty_) return;
    // Radial: a fan from the centre over the swept part of the square; the square's corners are
    // added as vertices so every edge between two fan points is straight.
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    float start = kStart[std::clamp(fill.origin, 0, 3)];
    float dir = fill.clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    std::vector<float> angles{start};
    for (float corner = 45.0f; corner < 360.0f; corner += 90.0f) {
        // Offset of this corner from the start along the sweep direction, in (0, 360).
        float off = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (off > 0.0f && off < sweep) angles.push_back(start + dir * off);
    }
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) * dir < (b - start) * dir; });
    angles.push_back(start + dir * sweep);

    float tw = sprite.texture ? static_cast<float>(sprite.texture->Width()) : 1.0f;
    float th = sprite.texture ? static_cast<float>(sprite.texture->Height()) : 1.0f;
    SDL_Color vc = ToSdl(color);
    auto vertex = [&](Vector2 u) {
        Vector2 p = toScreen(u);
        SDL_Vertex v{};
        v.position = {p.x, p.y};
        v.color = vc;
        v.tex_coord = {(src.x + (u.x + 0.5f) * src.w) / tw, (src.y + (0.5f - u.y) * src.h) / th};
        return v;
    };
    std::vector<SDL_Vertex> verts{vertex({0.0f, 0.0f})};
    for (float a : angles) verts.push_back(vertex(SquareEdge(a * Mathf::Deg2Rad)));
    std::vector<int> idx;
    for (std::size_t i = 1; i + 1 < verts.size(); ++i)
        idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    if (RecordedVertices(sprite.texture.get(), verts.data(), static_cast<int>(verts.size()))) return;
    SDL_Texture* tex = sprite.texture ? sprite.texture->Upload(sdl_, generation_) : nullptr;
    if (tex) SDL_SetTextureBlendMode(tex, SdlBlend());
    ClearIfPending();
    SDL_RenderGeometry(sdl_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    ++stats_.drawCalls;
}

void Renderer::DrawQuad(const Sprite& sprite, const Vector2 corners[4], Color color) {
    if (!sdl_ || clipEmpty_ || color.a <= 0.0f) return;
    if (sprite.texture) sprite.texture->Refresh();
    SDL_Rect src = sprite.texture ? sprite.Source() : SDL_Rect{0, 0, 1, 1};
    float tw = sprite.texture ? static_cast<float>(sprite.texture->Width()) : 1.0f;
    float th = sprite.texture ? static_cast<float>(sprite.texture->Height()) : 1.0f;
    float u0 = src.x / tw, u1 = (src.x + src.w) / tw, v0 = src.y / th, v1 = (src.y + src.h) / th;
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex verts[4];
    SDL_Color vc = ToSdl(color);
    for (int i = 0; i < 4; ++i) {
        Vector2 p = CanvasToScreen(corners[i]);
        verts[i].position = {p.x, p.y};
        verts[i].color = vc;
        verts[i].tex_coord = uv[i];
    }
    if (RecordedVertices(sprite.texture.get(), verts, 4)) return;
    SDL_Texture* tex = sprite.texture ? sprite.texture->Upload(sdl_, generation_) : nullptr;
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (tex) SDL_SetTextureBlendMode(tex, SdlBlend());
    ClearIfPending();
    SDL_RenderGeometry(sdl_, tex, verts, 4, idx, 6);
    ++stats_.drawCalls;
}

void Renderer::FillRect(Vector2 centre, Vector2 size, Color color, float rotationDegrees) {
    if (!sdl_ || clipEmpty_ || color.a <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
    if (rotationDegrees != 0.0f) {
        Affine2D m = Affine2D::TRS(centre, rotationDegrees, size);
        const Vector2 corners[4] = {m.MultiplyPoint({-0.5f, -0.5f}), m.MultiplyPoint({0.5f, -0.5f}),
                                    m.MultiplyPoint({0.5f, 0.5f}), m.MultiplyPoint({-0.5f, 0.5f})};
        DrawQuad(Sprite{}, corners, color);
        return;
    }
    Vector2 tl = CanvasToScreen({centre.x - size.x * 0.5f, centre.y + size.y * 0.5f});
    FillScreenRect({tl.x, tl.y, size.x * scale_, size.y * scale_}, color);
}

void Renderer::DrawRectOutline(Vector2 centre, Vector2 size, float thickness, Color color) {
    if (size.x <= 0.0f || size.y <= 0.0f || thickness <= 0.0f) return;
    float t = std::min({thickness, size.x * 0.5f, size.y * 0.5f});
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    FillRect({centre.x, centre.y + hy - t * 0.5f}, {size.x, t}, color);
    FillRect({centre.x, centre.y - hy + t * 0.5f}, {size.x, t}, color);
    float inner = size.y - 2.0f * t;
    if (inner <= 0.0f) return;
    FillRect({centre.x - hx + t * 0.5f, centre.y}, {t, inner}, color);
    FillRect({centre.x + hx - t * 0.5f, centre.y}, {t, inner}, color);
}

void Renderer::FillScreenPolygon(const std::vector<SDL_FPoint>& points, Color color) {
    if (!sdl_ || clipEmpty_ || points.size() < 3 || color.a <= 0.0f) return;
    SDL_Color vc = ToSdl(color);
    std::vector<SDL_Vertex> verts;
    verts.reserve(points.size());
    for (const SDL_FPoint& p : points) verts.push_back(SDL_Vertex{p, vc, {0.0f, 0.0f}});
    if (RecordedVertices(nullptr, verts.data(), static_cast<int>(verts.size()))) return;
    std::vector<int> idx;
    idx.reserve((points.size() - 2) * 3);
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    ClearIfPending();
    SDL_RenderGeometry(sdl_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    ++stats_.drawCalls;
}

void Renderer::FillScreenRect(const SDL_FRect& rect, Color color) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    if (Recorded(rect, rect, color)) return;
    ClearIfPending();
    SetDrawColor(color);
    // An opaque colour covers what is below: a plain fill, no blending per pixel.
    const bool cover = Byte(color.a) == 255 && blendMode_ == BlendMode::Alpha;
    if (cover) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(sdl_, &rect);
    if (cover) SDL_SetRenderDrawBlendMode(sdl_, SdlBlend());
    ++stats_.drawCalls;
}

void Renderer::FillRoundedRect(Vector2 centre, Vector2 size, float radius, Color color) {
    if (!sdl_ || clipEmpty_ || color.a <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
    // Whole target pixels, so the corners and the rects between them meet without overlap.
    Vector2 tl = CanvasToScreen({centre.x - size.x * 0.5f, centre.y + size.y * 0.5f});
    const float x0 = std::round(tl.x), y0 = std::round(tl.y);
    const float x1 = std::round(tl.x + size.x * scale_), y1 = std::round(tl.y + size.y * scale_);
    const float w = x1 - x0, h = y1 - y0;
    if (w <= 0.0f || h <= 0.0f) return;
    const float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f) * scale_;
    const int rp = std::min(static_cast<int>(std::lround(r)), static_cast<int>(std::min(w, h)) / 2);
    std::shared_ptr<Texture> disc = shapes_.Disc(rp);
    if (!disc) {
        if (rp > ShapeCache::kMaxRadius) {
            FillRoundedPolygon(centre, size, radius, color);
            return;
        }
        FillScreenRect({x0, y0, w, h}, color);
        return;
    }
    const float k = static_cast<float>(rp);
    const SDL_Rect src[4] = {{0, 0, rp, rp}, {rp, 0, rp, rp}, {0, rp, rp, rp}, {rp, rp, rp, rp}};
    const SDL_FRect dst[4] = {{x0, y0, k, k}, {x1 - k, y0, k, k}, {x0, y1 - k, k, k}, {x1 - k, y1 - k, k, k}};
    for (int i = 0; i < 4; ++i) DrawTextureScreen(*disc, &src[i], dst[i], 0.0f, nullptr, false, false, color);
    FillScreenRect({x0 + k, y0, w - 2.0f * k, h}, color);
    FillScreenRect({x0, y0 + k, k, h - 2.0f * k}, color);
    FillScreenRect({x1 - k, y0 + k, k, h - 2.0f * k}, color);
}

void Renderer::FillRoundedPolygon(Vector2 centre, Vector2 size, float radius, Color color) {
    float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    int steps = std::clamp(static_cast<int>(r * scale_ / 3.0f), 3, 16);
    float hx = size.x * 0.5f - r, hy = size.y * 0.5f - r;
    const Vector2 corner[4] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
    std::vector<SDL_FPoint> pts;
    pts.reserve(4 * (steps + 1));
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= steps; ++i) {
            float a = (90.0f * k + 90.0f * i / steps) * Mathf::Deg2Rad;
            Vector2 p = CanvasToScreen(
                {centre.x + corner[k].x + r * std::cos(a), centre.y + corner[k].y + r * std::sin(a)});
            pts.push_back({p.x, p.y});
        }
    }
    FillScreenPolygon(pts, color);
}

void Renderer::FillCircle(Vector2 centre, float radius, Color color) {
    if (!sdl_ || clipEmpty_ || radius <= 0.0f || color.a <= 0.0f) return;
    Vector2 c = CanvasToScreen(centre);
    const int rp = static_cast<int>(std::lround(radius * scale_));
    if (std::shared_ptr<Texture> disc = shapes_.Disc(rp)) {
        const float d = 2.0f * rp;
        DrawTextureScreen(*disc, nullptr, {std::round(c.x) - rp, std::round(c.y) - rp, d, d}, 0.0f, nullptr,
                          false, false, color);
        return;
    }
    if (rp < 1) return;  // under half a pixel
    int steps = std::clamp(static_cast<int>(radius * scale_), 12, 96);
    std::vector<SDL_FPoint> pts;
    pts.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        float a = 2.0f * Mathf::PI * i / steps;
        Vector2 p = CanvasToScreen({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        pts.push_back({p.x, p.y});
    }
    FillScreenPolygon(pts, color);
}

SurfacePtr Renderer::ReadPixels() const {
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
