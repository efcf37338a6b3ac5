/*
 * Holds a picture as RGBA32 pixels in memory together with at most one SDL copy, which belongs to
 * one renderer generation. Pixels are either given, or made by a stored drawing function that can
 * run again, so drawn pixels may be released after Upload and rebuilt by EnsurePixels. TakePixels
 * installs a new picture, marks the SDL copy stale and gives a new version; Upload later brings
 * the copy up to date. Refresh redraws scale-following textures after the shared raster scale
 * changes. The set of live generations decides whether an old SDL copy may still be destroyed.
 */
#include "engine/render/Texture.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace engine::render {

namespace {

// The result is a new surface, so the source stays with its owner. Null or empty input gives null
// without a log line.
SurfacePtr ToRgba(const SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    SurfacePtr out(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_RGBA32, 0));
    if (!out) spdlog::error("texture: cannot convert surface: {}", SDL_GetError());
    return out;
}

// RGBA32 surface: the inset beyond which every pixel is opaque, -1 when nothing is left.
int FindOpaqueInset(const SDL_Surface* s) {
    // Each pixel that is not opaque pushes the inset past its distance to the nearest edge. In a
    // 10x10 picture, one at (2, 5) is 2 from the left, so the inset becomes 3.
    int inset = 0;
    const auto* row = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y, row += s->pitch) {
        const int edgeY = std::min(y, s->h - 1 - y);
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) inset = std::max(inset, std::min({edgeY, x, s->w - 1 - x}) + 1);
    }
    // The inset is taken off both sides: 5 out of 10 pixels leaves no middle, so the answer is -1.
    return 2 * inset >= std::min(s->w, s->h) ? -1 : inset;
}

float g_rasterScale = 1.0f;

}  // namespace

// Needs a non-null RGBA32 surface. An SDL texture cannot change size, so the upload is dropped on
// a new size; at the same size it is kept and refilled by the next Upload.
void Texture::TakePixels(SurfacePtr pixels) {
    if (pixels->w != width_ || pixels->h != height_) DropUpload();
    width_ = pixels->w;
    height_ = pixels->h;
    opaqueInset_ = FindOpaqueInset(pixels.get());
    pixels_ = std::move(pixels);
    // Cleared so that Upload keeps these pixels; callers that got them from draw_ set it again
    // afterwards.
    drawn_ = false;
    stale_ = true;
    version_ = NextVersion();
}

SurfacePtr Texture::DrawAt(float scale) {
    SurfacePtr pixels = draw_(scale);
    if (pixels && pixels->format->format != SDL_PIXELFORMAT_RGBA32) pixels = ToRgba(pixels.get());
    if (!pixels || pixels->w <= 0 || pixels->h <= 0) {
        // Logged once per run of failures; a success arms the warning again.
        if (!drawFailed_) spdlog::warn("texture '{}': cannot draw it at scale {}", name_, scale);
        drawFailed_ = true;
        return nullptr;
    }
    drawFailed_ = false;
    return pixels;
}

bool Texture::EnsurePixels() {
    if (pixels_) return true;
    if (!draw_) return false;
    // Uses the scale of the last drawing, not the current one, so the result should match the
    // recorded size and the existing upload. Moving to a new scale is left to Refresh.
    SurfacePtr pixels = DrawAt(madeAt_);
    if (!pixels) return false;
    const bool resized = pixels->w != width_ || pixels->h != height_;
    if (resized) {
        spdlog::warn("texture '{}': drawn at {}x{}, not {}x{}", name_, pixels->w, pixels->h, width_, height_);
        TakePixels(std::move(pixels));
    } else {
        // The same picture as before: the version and any upload stay.
        opaqueInset_ = FindOpaqueInset(pixels.get());
        pixels_ = std::move(pixels);
    }
    drawn_ = true;
    return true;
}

const SDL_Surface* Texture::Pixels() const {
    // Textures are only made by the factories above, never as const objects.
    auto* self = const_cast<Texture*>(this);
    return self->EnsurePixels() ? pixels_.get() : nullptr;
}

std::shared_ptr<Texture> Texture::FromSurface(const SDL_Surface* surface, std::string name) {
    SurfacePtr pixels = ToRgba(surface);
    if (!pixels) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->TakePixels(std::move(pixels));
    t->name_ = std::move(name);
    return t;
}

std::shared_ptr<Texture> Texture::FromSurface(SurfacePtr surface, std::string name) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    // Only another format costs a converted copy; an RGBA32 surface is taken over as it is.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) return FromSurface(surface.get(), std::move(name));
    std::shared_ptr<Texture> t(new Texture());
    t->TakePixels(std::move(surface));
    t->name_ = std::move(name);
    return t;
}

std::shared_ptr<Texture> Texture::Scaled(ScaledDraw draw, std::string name) {
    // Read once, so that madeAt_ records exactly the scale the picture was drawn at.
    const float scale = g_rasterScale;
    auto t = MakeDrawn(std::move(draw), std::move(name), scale);
    if (!t) return nullptr;
    t->followsScale_ = true;
    t->madeAt_ = scale;
    return t;
}

std::shared_ptr<Texture> Texture::MakeDrawn(ScaledDraw draw, std::string name, float scale) {
    if (!draw) return nullptr;
    // Draws straight away, so a function that fails at the start yields null here instead of a
    // texture without a picture.
    auto t = FromSurface(draw(scale), std::move(name));
    if (!t) return nullptr;
    t->draw_ = std::move(draw);
    t->drawn_ = true;
    return t;
}

std::shared_ptr<Texture> Texture::ScaledOnDemand(ScaledDraw draw, ScaledSize size, std::string name) {
    if (!size) return nullptr;
    const float scale = g_rasterScale;
    const SDL_Point px = size(scale);
    auto t = MakeOnDemand(std::move(draw), px.x, px.y, std::move(name));
    if (!t) return nullptr;
    t->followsScale_ = true;
    t->madeAt_ = scale;
    return t;
}

// Nothing is drawn here: the size is recorded so it can be asked for at once, and the first call
// that needs pixels runs the function.
std::shared_ptr<Texture> Texture::MakeOnDemand(ScaledDraw draw, int width, int height, std::string name) {
    if (!draw || width <= 0 || height <= 0) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->name_ = std::move(name);
    t->draw_ = std::move(draw);
    return t;
}

int Texture::ScaledPixels(float units, float pixelsPerUnit) {
    // 10.4 units at 1.5 pixels each make 15.6, so 16; very small sizes still get one pixel.
    return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

void Texture::SetRasterScale(float pixelsPerUnit) {
    // A zero, negative, infinite or NaN scale is ignored and the previous one stays. Existing
    // textures change only when Refresh is called on them.
    if (pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit)) g_rasterScale = pixelsPerUnit;
}

float Texture::RasterScale() {
    return g_rasterScale;
}

bool Texture::Refresh() {
    // True is returned only when new pixels were installed, so false covers both nothing to do and
    // a failed drawing.
    if (!draw_ || !followsScale_ || madeAt_ == g_rasterScale) return false;
    const float scale = g_rasterScale;
    madeAt_ = scale;  // a failed drawing keeps the old pixels and is not retried at this scale
    SurfacePtr pixels = DrawAt(scale);
    if (!pixels) return false;
    TakePixels(std::move(pixels));
    drawn_ = true;
    return true;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint8_t* rgba,
                                             std::string name) {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return nullptr;
    auto* dst = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the surface may pad its rows, while the input is packed at
        // width * 4 bytes.
        std::memcpy(dst + static_cast<std::size_t>(y) * s->pitch,
                    rgba + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    }
    return FromSurface(std::move(s), std::move(name));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        auto t = FromPixels(1, 1, px, "white");
        t->SetSmooth(false);
        return t;
    }();
    return white;
}

Texture::~Texture() {
    DropUpload();
}

void Texture::DropUpload() {
    // The renderer that owned an older generation may be gone, and SDL frees its
    // textures with it; only destroy what belongs to a live renderer.
    if (uploaded_ && RendererAlive(uploadedFor_)) SDL_DestroyTexture(uploaded_);
    uploaded_ = nullptr;
    uploadedFor_ = 0;
}

// Swaps the picture inside the same object, so everyone sharing the texture sees it. On failure
// the old picture stays.
bool Texture::Replace(const SDL_Surface* surface) {
    SurfacePtr pixels = ToRgba(surface);
    if (!pixels) return false;
    TakePixels(std::move(pixels));
    return true;
}

// One counter serves all textures, so two different pictures never carry the same version.
std::uint64_t Texture::NextVersion() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void Texture::SetSmooth(bool smooth) {
    // A change of filter counts as a new version; setting the same value again does not.
    if (smooth != smooth_) version_ = NextVersion();
    smooth_ = smooth;
    if (uploaded_) SDL_SetTextureScaleMode(uploaded_, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

namespace {
std::set<std::uint64_t>& LiveRenderers() {
    static std::set<std::uint64_t> live;
    return live;
}
}  // namespace

void Texture::RendererCreated(std::uint64_t generation) {
    LiveRenderers().insert(generation);
}
void Texture::RendererDestroyed(std::uint64_t generation) {
    LiveRenderers().erase(generation);
}
bool Texture::RendererAlive(std::uint64_t generation) {
    // 0 stands for no upload, the value DropUpload leaves behind.
    return generation != 0 && LiveRenderers().count(generation);
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer, std::uint64_t generation) {
    if (!renderer) return nullptr;
    if (uploaded_ && uploadedFor_ != generation) {
        // Another renderer's copy: freed here while it lives, else SDL already freed it.
        DropUpload();
        stale_ = true;
    }
    // Pixels are fetched only when there is something to write; a current upload is returned
    // without them. This must precede the creation below, since a redraw that comes out at another
    // size changes width_ and height_ and drops the upload.
    if ((!uploaded_ || stale_) && !EnsurePixels()) return nullptr;
    if (!uploaded_) {
        // ARGB8888 is the format SDL's blitters and GPUs handle fastest. On the software
        // renderer a streaming texture is its plain surface, which the renderer's own copies
        // read in place (a GPU renderer would keep a second copy of a streaming texture).
        SDL_RendererInfo info{};
        const bool software =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        uploaded_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                      software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                      width_, height_);
        if (!uploaded_) {
            spdlog::error("texture '{}': cannot create {}x{}: {}", name_, width_, height_, SDL_GetError());
            return nullptr;
        }
        uploadedFor_ = generation;
        SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded_, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // A new SDL texture has no defined content, so it must be filled even if the pixels have
        // not changed.
        stale_ = true;
    }
    if (stale_) {
        std::vector<std::uint8_t> argb(static_cast<std::size_t>(width_) * height_ * 4);
        // Source rows follow the surface's pitch, while the converted buffer is packed: 100x50
        // pixels take 20000 bytes, 400 a row.
        SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, pixels_->pixels, pixels_->pitch,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), width_ * 4);
        SDL_UpdateTexture(uploaded_, nullptr, argb.data(), width_ * 4);
        stale_ = false;
        // The renderer's copy is what is drawn; drawn pixels are made again when next needed.
        // Pixels drawn again for a reader (the resampling cache) are kept from then on.
        if (drawn_) pixels_.reset();
    }
    return uploaded_;
}

// An empty rect stands for the whole texture, measured at the time of the call, so it follows a
// picture whose size changes.
SDL_Rect Sprite::Source() const {
    if (!texture) return rect;
    if (rect.w <= 0 || rect.h <= 0) return {0, 0, texture->Width(), texture->Height()};
    return rect;
}

}  // namespace engine::render
