// The renderer's drawing calls: pictures (plain, sliced, filled, quads) and shapes.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/PixelRects.h"
#include "engine/render/Renderer.h"

namespace engine::render {

using namespace pixels;

namespace {

// Boundary point of the unit square [-0.5, 0.5]^2 along the ray at `radians`.
Vector2 SquareEdge(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    // Dividing by the larger component puts that one on exactly 0.5. At 30 degrees t is about
    // 0.577 and the point is (0.5, 0.289). The larger component is at least about 0.707, so there
    // is no division by zero.
    float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {c * t, s * t};
}

}  // namespace

// While recording, a draw only adds its clipped bounds to the footprint and its fields to the
// hash. True tells the caller to stop before touching SDL, also when the draw lies wholly outside
// the clip and leaves no trace. Fields are hashed by their raw bytes, so pass values that describe
// the content, such as a texture's version, and not pointers.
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
    // The clip and blend mode change the result without being among the caller's fields, so they
    // are hashed with each draw.
    const int blend = static_cast<int>(blendMode_);
    Mix(footprint_.hash, &clip, sizeof clip);
    Mix(footprint_.hash, &blend, sizeof blend);
    (Mix(footprint_.hash, &fields, sizeof fields), ...);
    return true;
}

// Reduces a vertex list to its bounding box and one hash, so that Recorded gets fields of fixed
// size. An empty list adds nothing, yet still returns true while recording so that the caller
// stops.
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

// The common path for textured rects, in screen pixels; a null source means the whole texture. It
// snaps near-unscaled rects, records or uploads, settles the pending clear, and then picks the
// cheapest way to draw that fits the scale, turn and flip.
void Renderer::DrawTextureScreen(Texture& texture, const SDL_Rect* source, const SDL_FRect& dst,
                                 float rotationDegrees, const SDL_FPoint* centre, bool flipX, bool flipY,
                                 Color color) {
    if (!sdl_ || clipEmpty_ || color.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
    texture.Refresh();
    SDL_FRect d = dst;
    const float sw = static_cast<float>(source ? source->w : texture.Width());
    const float sh = static_cast<float>(source ? source->h : texture.Height());
    // A rect within half a pixel of the source size is drawn unscaled on whole pixels, keeping its
    // centre as near as rounding allows. For a 32 by 32 source, {10.4, 5.2, 32.4, 31.8} becomes
    // {11, 5, 32, 32}. Assigning sw and sh exactly is what lets the equality tests further down
    // pick the plain copy.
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
            // The larger distance to either side is taken on each axis, since the pivot may be off
            // centre. A 40 by 30 rect turned about its middle gives 20 and 15, so r is 25 and the
            // bounds are 50 by 50.
            float dx = std::max(p.x - d.x, d.x + d.w - p.x), dy = std::max(p.y - d.y, d.y + d.h - p.y);
            float r = std::sqrt(dx * dx + dy * dy);
            bounds = {p.x - r, p.y - r, 2 * r, 2 * r};
        }
        SDL_Rect src = source ? *source : SDL_Rect{0, 0, texture.Width(), texture.Height()};
        // The pivot goes in by value, with (-1, -1) standing for a null centre, because the
        // address itself says nothing about the picture.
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
    // Blend mode and mods stay on the SDL texture between draws, so each draw sets all of them
    // again rather than inherit those of the last one.
    SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SdlBlend());
    SDL_SetTextureColorMod(tex, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(tex, alpha);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The clear can be skipped when this picture overwrites the whole area it would fill. That
    // needs a plain copy, since blending would show what lies below, and no turn or clip, since
    // either could leave parts uncovered.
    if (clearPending_ && copy && rotationDegrees == 0.0f && clips_.empty()) {
        SDL_FRect area = CanvasScreenRect();
        if (hasFrameArea_)
            area = Intersect(area,
                             SDL_FRect{static_cast<float>(frameArea_.x), static_cast<float>(frameArea_.y),
                                       static_cast<float>(frameArea_.w), static_cast<float>(frameArea_.h)});
        if (d.x <= area.x && d.y <= area.y && d.x + d.w >= area.x + area.w && d.y + d.h >= area.y + area.h)
            clearPending_ = false;  // covered
    }
    // Has to come before the first pixels are drawn, or the clear would wipe them.
    ClearIfPending();
    const int inset = texture.OpaqueInset();
    const bool whole = !source || (source->x == 0 && source->y == 0 && source->w == texture.Width() &&
                                   source->h == texture.Height());
    // The inset is passed on with the full texture size, so only a whole, unscaled, unturned
    // picture qualifies. It must also leave over half of the shorter side inside: on a 64 pixel
    // side an inset of 10 passes (40 < 64) and 16 does not.
    if (!copy && inset > 0 && 4 * inset < std::min(sw, sh) && whole && alpha == 255 &&
        blendMode_ == BlendMode::Alpha && rotationDegrees == 0.0f && flip == 0 && d.w == sw && d.h == sh) {
        CopyWithOpaqueInside(tex, texture.Width(), texture.Height(), inset, d);
    } else if (rotationDegrees == 0.0f && flip == 0 && d.w == sw && d.h == sh) {
        Copy(tex, source, d);
    } else if ((surface_ || softwareWindow_) &&
               transforms_.Draw(sdl_, texture, tex,
                                source ? *source : SDL_Rect{0, 0, texture.Width(), texture.Height()}, d,
                                -rotationDegrees, centre, static_cast<SDL_RendererFlip>(flip))) {
        // resampled once, copied as it is
    } else if (rotationDegrees == 0.0f && flip == 0) {
        SDL_RenderCopyF(sdl_, tex, source, &d);
    } else {
        // SDL turns clockwise for positive angles, while rotationDegrees counts counter-clockwise,
        // hence the minus.
        SDL_RenderCopyExF(sdl_, tex, source, &d, -rotationDegrees, centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++stats_.drawCalls;
}

// Takes canvas units and turns them into a screen rect. A negative scale mirrors the picture on
// that axis, so sizes use the absolute value and the sign becomes a flip.
void Renderer::DrawSprite(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees,
                          float scaleX, float scaleY, Color color) {
    float w = size.x * std::fabs(scaleX) * scale_;
    float h = size.y * std::fabs(scaleY) * scale_;
    if (w < 0.01f || h < 0.01f) return;
    Vector2 c = CanvasToScreen(centre);
    SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    if (!sprite.texture) {
        // Passes the size in canvas units, not w and h, because FillRect applies scale_ itself.
        FillRect(centre, {size.x * std::fabs(scaleX), size.y * std::fabs(scaleY)}, color, rotationDegrees);
        return;
    }
    sprite.texture->Refresh();
    SDL_Rect src = sprite.Source();
    DrawTextureScreen(*sprite.texture, &src, dst, rotationDegrees, nullptr, scaleX < 0.0f, scaleY < 0.0f,
                      color);
}

// Cuts the sprite into a 3 by 3 grid: corners keep their border size, edges stretch along one axis
// and the middle along both. Without a texture or border there is nothing to cut, and it is drawn
// as a plain sprite.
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
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and keep their
    // proportion. The middle column is then empty and is skipped in the loop.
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
    // The source is cut at the unscaled borders, in texture pixels; borderScale and the shrinking
    // above affect only the destination.
    const float sx[4] = {static_cast<float>(src.x), src.x + b.left, src.x + src.w - b.right,
                         static_cast<float>(src.x + src.w)};
    const float sy[4] = {static_cast<float>(src.y), src.y + b.top, src.y + src.h - b.bottom,
                         static_cast<float>(src.y + src.h)};
    Vector2 tl = CanvasToScreen({centre.x - size.x * 0.5f, centre.y + size.y * 0.5f});
    float W = size.x * scale_, H = size.y * scale_;
    // Neighbouring pieces share these cut positions, so they meet without a gap before
    // DrawTextureScreen does any snapping.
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

// Draws the part of the sprite given by fill.amount, clamped to 0..1. Nothing is drawn at 0, and 1
// goes to DrawSprite; between them a straight fill becomes one cut quad and a radial one a
// triangle fan.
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
        // lo and hi start as the full square and one side is moved in. A horizontal fill of 0.25
        // from the right sets lo.x to 0.25 and leaves hi.x at 0.5, the right quarter.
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
            // Local y points up while texture rows run down, so v uses 0.5 - y. The picture is cut
            // rather than squeezed: with src.x 0, src.w 64 and a texture 128 wide, local x -0.25
            // gives 16 / 128 = 0.125.
            verts[i].tex_coord = {(src.x + (local[i].x + 0.5f) * src.w) / tw,
                                  (src.y + (0.5f - local[i].y) * src.h) / th};
        }
        if (RecordedVertices(sprite.texture.get(), verts, 4)) return;
        SDL_Texture* tex = sprite.texture->Upload(sdl_, generation_);
        if (!tex) return;
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        // SDL_RenderGeometry takes tint and alpha from the vertex colours and ignores the
        // texture's mods, so only the blend mode is set here.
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
    // Angles grow counter-clockwise because local y points up, so a clockwise sweep subtracts.
    float dir = fill.clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    std::vector<float> angles{start};
    for (float corner = 45.0f; corner < 360.0f; corner += 90.0f) {
        // Offset of this corner from the start along the sweep direction, in (0, 360).
        float off = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (off > 0.0f && off < sweep) angles.push_back(start + dir * off);
    }
    // Corners are found in fixed order, not in sweep order: the example above finds -225 before
    // -135. Multiplying by dir sorts along the sweep either way; the start angle stays first and
    // the end is added afterwards, so the fan does not fold over itself.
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
    // Each triangle joins the centre, vertex 0, to two neighbouring edge points. The half turn
    // above has four edge points and so three triangles.
    for (std::size_t i = 1; i + 1 < verts.size(); ++i)
        idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    if (RecordedVertices(sprite.texture.get(), verts.data(), static_cast<int>(verts.size()))) return;
    SDL_Texture* tex = sprite.texture ? sprite.texture->Upload(sdl_, generation_) : nullptr;
    // Without a texture SDL_RenderGeometry fills with the vertex colours alone, blended by the
    // renderer's draw blend mode.
    if (tex) SDL_SetTextureBlendMode(tex, SdlBlend());
    ClearIfPending();
    SDL_RenderGeometry(sdl_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    ++stats_.drawCalls;
}

// Corners must come as bottom left, bottom right, top right, top left, to match the texture
// coordinates below; any other order turns or mirrors the picture.
void Renderer::DrawQuad(const Sprite& sprite, const Vector2 corners[4], Color color) {
    if (!sdl_ || clipEmpty_ || color.a <= 0.0f) return;
    if (sprite.texture) sprite.texture->Refresh();
    // Without a texture a 1 by 1 source and size keep the divisions below valid; the coordinates
    // are then of no use.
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
        // The unit square's corners go through a transform that scales by size, turns and then
        // moves to the centre. They are listed in the order DrawQuad expects.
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
    // Thickness is capped at half the shorter side, so opposite strips cannot overlap.
    float t = std::min({thickness, size.x * 0.5f, size.y * 0.5f});
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    FillRect({centre.x, centre.y + hy - t * 0.5f}, {size.x, t}, color);
    FillRect({centre.x, centre.y - hy + t * 0.5f}, {size.x, t}, color);
    // The side strips fit between the top and bottom ones, so no corner is blended twice in a
    // translucent colour. A 10 by 6 outline of thickness 2 has side strips 2 high; at thickness 3
    // top and bottom fill it all.
    float inner = size.y - 2.0f * t;
    if (inner <= 0.0f) return;
    FillRect({centre.x - hx + t * 0.5f, centre.y}, {t, inner}, color);
    FillRect({centre.x + hx - t * 0.5f, centre.y}, {t, inner}, color);
}

// Fans out from the first point, so the outline must be convex, with its points in order around it
// and in screen pixels. n points give n - 2 triangles.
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

// Checks only the size of the rect; the renderer, the empty clip and the alpha are left to the
// callers, which test them first.
void Renderer::FillScreenRect(const SDL_FRect& rect, Color color) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    if (Recorded(rect, rect, color)) return;
    ClearIfPending();
    SetDrawColor(color);
    // An opaque colour covers what is below: a plain fill, no blending per pixel.
    const bool cover = Byte(color.a) == 255 && blendMode_ == BlendMode::Alpha;
    // Must be set before Fill, which reads the mode back from the renderer to choose its pixel
    // operation. It is put back afterwards so that later draws blend again.
    if (cover) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    Fill(rect);
    if (cover) SDL_SetRenderDrawBlendMode(sdl_, SdlBlend());
    ++stats_.drawCalls;
}

// Builds the shape from four quarters of a cached disc and three rects. When there is no disc, a
// radius above the cache's limit goes to the polygon version and the rest become plain rects.
void Renderer::FillRoundedRect(Vector2 centre, Vector2 size, float radius, Color color) {
    if (!sdl_ || clipEmpty_ || color.a <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
    // Whole target pixels, so the corners and the rects between them meet without overlap.
    Vector2 tl = CanvasToScreen({centre.x - size.x * 0.5f, centre.y + size.y * 0.5f});
    const float x0 = std::round(tl.x), y0 = std::round(tl.y);
    // Both edges are rounded, not the size, so shapes sharing an edge still meet. From 10.4 with a
    // width of 20.4 the edges are 10 and 31, and w is 21.
    const float x1 = std::round(tl.x + size.x * scale_), y1 = std::round(tl.y + size.y * scale_);
    const float w = x1 - x0, h = y1 - y0;
    if (w <= 0.0f || h <= 0.0f) return;
    const float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f) * scale_;
    // Capped again after rounding so that two corners fit side by side: a 9 pixel square allows at
    // most 4.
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
    // The middle rect takes the full height and the side rects only the space between corners, so
    // no pixel is blended twice. With w 20, h 12 and k 4 they are 12 by 12 and twice 4 by 4. Rects
    // left with no width or height are dropped by FillScreenRect.
    FillScreenRect({x0 + k, y0, w - 2.0f * k, h}, color);
    FillScreenRect({x0, y0 + k, k, h - 2.0f * k}, color);
    FillScreenRect({x1 - k, y0 + k, k, h - 2.0f * k}, color);
}

void Renderer::FillRoundedPolygon(Vector2 centre, Vector2 size, float radius, Color color) {
    float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    // About one step per three pixels of radius, within 3 to 16. A radius of 30 pixels gives 10
    // steps per corner and 44 points in all.
    int steps = std::clamp(static_cast<int>(r * scale_ / 3.0f), 3, 16);
    float hx = size.x * 0.5f - r, hy = size.y * 0.5f - r;
    // Starts at the top right and runs counter-clockwise, so that arc k begins at 90 * k degrees.
    // The arcs then join into the single convex outline FillScreenPolygon needs.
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

// Uses a cached disc placed on whole pixels where there is one, and otherwise a polygon that keeps
// the exact centre and radius.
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
    // One side per pixel of radius, within 12 to 96. The last point stops one step short of the
    // first, since the fan closes the outline by itself.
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

}  // namespace engine::render
