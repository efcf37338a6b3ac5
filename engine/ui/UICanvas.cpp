/*
 * Flattens the scene trees into a list of drawable elements, grouped in sorted canvas layers,
 * which serves both drawing and ray hits. Build runs the layout pass and then the Walker, which
 * carries group state, clip and parent rectangle down the tree. DrawFrame records what each
 * element covers, compares that with the last frame and repaints the whole screen or just the
 * changed areas. One static System holds the lists, hooks, overlays and statistics. Outside a
 * batch each query builds the list anew; within BeginBatch and EndBatch queries share it.
 */
#include "engine/ui/UICanvas.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include <spdlog/spdlog.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// One enabled drawable met by the walk, with the group state and clip that apply to it. The
// pointers are raw and not checked, so an element must not be used after its object is gone. The
// graphic is null for a drawable that is not a Graphic, and such an element takes no hits.
struct Element {
    GameObject* go;
    IDrawable* drawable;
    Graphic* graphic;
    float alpha;
    bool blocks;
    int clip;  // index into clips, -1 for none
    // For rays: the local rectangle and the world-to-local map, taken at build time.
    Rect rect;
    Affine2D toLocal;
    // Set for a raycast target under blocking groups whose matrix can be inverted. The map above
    // has a meaning only when this is true.
    bool hittable;
};

// What one canvas draws, including nested canvases without their own sorting. The sequence is the
// order in which the walk met the canvases and settles ties between equal sorting orders.
struct Layer {
    int order;
    int sequence;
    std::vector<Element> elements;
};

// What one component is to the UI walks, found by dynamic casts once: the walks run
// every frame over every component. Keyed by address and checked by instance id,
// as ids are never reused while addresses are.
struct Roles {
    int id = 0;
    ILayoutController* layout = nullptr;
    IDrawable* drawable = nullptr;
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
};

struct System {
    std::unordered_map<const Component*, Roles> roles;
    std::size_t rolesAsked = 0;  // components the last layout pass looked at
    std::vector<Layer> layers;
    std::vector<Rect> clips;
    std::vector<ILayoutController*> controllers;
    // Tells whether layers and clips can be reused; Build looks at it only inside a batch.
    bool valid = false;
    // Kept apart from valid so that Invalidate in the middle of a batch rebuilds the list without
    // running the layout again.
    bool laidOut = false;
    int batchDepth = 0;
    int lastDrawCount = 0;
    Color clear{0.05f, 0.25f, 0.12f, 1};
    // Here -1 means that no hook is registered.
    int drawHook = -1, inputHook = -1;
    // When null, the main renderer is looked up at the time of use.
    render::Renderer* renderer = nullptr;
    std::map<int, std::function<void(render::Renderer&)>> overlays;
    int nextOverlay = 0;
    // Partial repaints: the footprints of the last frame drawn, and what it was drawn over.
    render::DamageTracker tracker;
    // Matches no ordinary colour, so the first frame is drawn in full.
    Color lastClear{-1, -1, -1, -1};
    std::uint64_t lastGeneration = 0;
    UICanvas::RepaintStats stats;
};

System& Sys() {
    static System s;
    return s;
}

// A new entry has id 0 and is filled on first use, which relies on no component having that id.
// When an address is reused, the ids differ and the entry is overwritten. The returned reference
// survives later inserts but not the clearing of the map in ForceUpdateCanvases.
const Roles& RolesOf(Component* c) {
    Roles& r = Sys().roles[c];
    if (r.id != c->GetInstanceID())
        r = {c->GetInstanceID(),
             dynamic_cast<ILayoutController*>(c),
             dynamic_cast<IDrawable*>(c),
             dynamic_cast<Graphic*>(c),
             dynamic_cast<RectTransform*>(c),
             dynamic_cast<Canvas*>(c),
             dynamic_cast<CanvasGroup*>(c),
             dynamic_cast<RectMask2D*>(c)};
    return r;
}

template <class Fn>
void ForEachRoot(Fn&& fn) {
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) fn(root);
    for (GameObject* root : SceneManager::DontDestroyOnLoadScene().GetRootGameObjects()) fn(root);
}

void CollectControllers(GameObject* go, std::vector<ILayoutController*>& out) {
    if (!go->activeInHierarchy()) return;
    // Marks where this object's controllers begin, so the sort leaves those of its ancestors in
    // front. A parent is thus laid out before its children.
    std::size_t first = out.size();
    Sys().rolesAsked += go->components().size();
    for (auto& c : go->components())
        if (c->enabled())
            if (auto* lc = RolesOf(c.get()).layout) out.push_back(lc);
    // Being stable, the sort keeps component order among controllers with equal LayoutOrder.
    std::stable_sort(
        out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
        [](ILayoutController* a, ILayoutController* b) { return a->LayoutOrder() < b->LayoutOrder(); });
    Transform& t = go->transform();
    for (int i = 0; i < t.childCount(); ++i) CollectControllers(&t.GetChild(i)->gameObject(), out);
}

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give an empty one, not a missing value, so the caller can
    // dereference the result. For x from 0 to 10 and from 20 to 30, x0 is 20 and x1 is 10, which
    // is raised to 20: width 0.
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return Rect::MinMax(x0, y0, x1, y1);
}

struct Walker {
    System& s;
    int sequence = 0;

    // layer: index of the layer being filled, -1 outside any canvas. parentRect:
    // the parent's rectangle (the reference canvas above a root).
    void Visit(GameObject* go, int layer, CanvasGroup::State state, int clip, const Rect& parentRect) {
        // An inactive object hides its whole subtree.
        if (!go->activeInHierarchy()) return;
        // The first of each kind, as GetComponent finds it.
        RectTransform* rt = nullptr;
        Canvas* canvas = nullptr;
        RectMask2D* mask = nullptr;
        for (auto& c : go->components()) {
            const Roles& r = RolesOf(c.get());
            if (!rt) rt = r.rect;
            if (!canvas) canvas = r.canvas;
            if (!mask) mask = r.mask;
        }
        // Without a RectTransform an object spans the reference canvas, as RectTransform assumes.
        Rect rect = rt ? rt->RectIn(parentRect) : Rect::FromCenter({0, 0}, RectTransform::kCanvasSize);
        // A nested canvas without override sorting keeps filling the layer of the canvas above it.
        if (canvas && canvas->enabled() && (layer < 0 || canvas->overrideSorting())) {
            s.layers.push_back({canvas->sortingOrder(), sequence++, {}});
            layer = static_cast<int>(s.layers.size()) - 1;
        }
        // Outside a canvas nothing is collected, but the children are still visited, as a canvas
        // may come further down.
        if (layer >= 0) {
            // Groups are applied before the drawables are collected, so they affect the object's
            // own elements too. The state is passed by value, so the change reaches the children
            // but not the siblings.
            for (auto& c : go->components())
                if (CanvasGroup* group = RolesOf(c.get()).group; group && group->enabled())
                    state = group->Apply(state);
            if (mask && mask->enabled()) {
                Rect r = RectOf(*go).worldRect();  // adds the rectangle when missing
                // The stored clip already includes the masks above it, so a single index per
                // element is enough. The mask also clips the graphics on its own object.
                if (clip >= 0) r = *Intersect(r, s.clips[static_cast<std::size_t>(clip)]);
                s.clips.push_back(r);
                clip = static_cast<int>(s.clips.size()) - 1;
            }
            // Must not be used after the child visits below: they can add layers, which may move
            // this vector.
            auto& elements = s.layers[static_cast<std::size_t>(layer)].elements;
            for (auto& c : go->components()) {
                if (!c->enabled()) continue;
                const Roles& roles = RolesOf(c.get());
                IDrawable* d = roles.drawable;
                if (!d) continue;
                Graphic* g = roles.graphic;
                Element e{go, d, g, state.alpha, state.blocksRaycasts, clip, rect, {}, false};
                // The inverse matrix is worked out just for elements that can be hit.
                if (g && state.blocksRaycasts && g->raycastTarget()) {
                    const Affine2D& m = go->transform().localToWorldMatrix();
                    e.hittable = m.Determinant() != 0.0f;  // scaled to nothing: hits nothing
                    e.toLocal = m.Inverse();
                }
                elements.push_back(e);
            }
        }
        Transform& t = go->transform();
        for (int i = 0; i < t.childCount(); ++i)
            Visit(&t.GetChild(i)->gameObject(), layer, state, clip, rect);
    }
};

bool Hits(const System& s, const Element& e, Vector2 p) {
    // Target and enabled flags are asked again because inside a batch they may have changed since
    // the build.
    if (!e.hittable || !e.graphic->raycastTarget() || !e.graphic->enabled()) return false;
    if (e.clip >= 0 && !s.clips[static_cast<std::size_t>(e.clip)].Contains(p)) return false;
    // The clip is tested in world space but the rectangle in the element's own space, so rotated
    // and scaled elements are hit by their real shape.
    return e.rect.Contains(e.toLocal.MultiplyPoint(p)) && e.graphic->IsRaycastLocationValid(p);
}

void Build() {
    System& s = Sys();
    // Outside a batch every query sees the tree as it is now.
    if (s.valid && s.batchDepth > 0) return;
    // Layout runs once per batch (and before every query outside one).
    if (s.batchDepth == 0 || !s.laidOut) UICanvas::ForceUpdateCanvases();
    // Layout has to come before the walk, which copies rectangles and matrices that a controller
    // may change.
    s.laidOut = true;
    s.layers.clear();
    s.clips.clear();
    Walker w{s};
    Rect canvasRect = Rect::FromCenter({0, 0}, RectTransform::kCanvasSize);
    ForEachRoot([&](GameObject* root) { w.Visit(root, -1, CanvasGroup::State{}, -1, canvasRect); });
    // Sorting is possible only now, since the walk addresses layers by index. Orders 5, 0, 5 met
    // in that sequence are drawn as second, first, third. The clip indexes stay right because
    // clips is not reordered.
    std::stable_sort(s.layers.begin(), s.layers.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    s.valid = true;
}

}  // namespace

GameObject* UICanvas::CreateRoot(const std::string& name, int sortingOrder, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto& rt = go->AddComponent<RectTransform>();
    rt.SetSizeDelta(RectTransform::kCanvasSize);
    auto& canvas = go->AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    go->AddComponent<GraphicRaycaster>();
    // Without this a query inside a running batch would reuse a list that lacks the new object.
    Invalidate();
    return go;
}

GameObject* UICanvas::CreateElement(const std::string& name, Transform* parent, Vector2 position,
                                    Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto& rt = go->AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetLocalPosition({position.x, position.y, 0});
    Invalidate();
    return go;
}

void UICanvas::Install(render::Renderer* renderer) {
    // Removes the hooks of an earlier Install, so a frame is not drawn or its input pumped twice.
    Uninstall();
    System& s = Sys();
    s.renderer = renderer;
    s.drawHook = App::OnDraw([] {
        // Looked up at each draw, so a main renderer created after Install is found.
        render::Renderer* r = Sys().renderer ? Sys().renderer : render::Renderer::Main();
        if (r && r->IsReady()) DrawFrame(*r);
    });
    s.inputHook = App::OnInput([] { EventSystem::Pump(); });
}

void UICanvas::Uninstall() {
    System& s = Sys();
    if (s.drawHook >= 0) App::RemoveHook(s.drawHook);
    if (s.inputHook >= 0) App::RemoveHook(s.inputHook);
    // Reset so that a second Uninstall does not remove the same hooks again.
    s.drawHook = s.inputHook = -1;
    s.renderer = nullptr;
    Invalidate();
}

void UICanvas::SetClearColor(Color c) {
    Sys().clear = c;
    App::MarkDirty();
}

void UICanvas::ForceUpdateCanvases() {
    System& s = Sys();
    auto& list = s.controllers;
    // The controllers are all collected before the first one runs. The list holds raw pointers, so
    // SetLayout must not free another controller in it.
    list.clear();
    // CollectControllers counts this up again for the size check below. With 500 components asked,
    // the cache is dropped once it holds more than 2 * 500 + 1024 = 2024 entries, and it fills
    // again on demand.
    s.rolesAsked = 0;
    ForEachRoot([&](GameObject* root) { CollectControllers(root, list); });
    // Forget the components gone since (their entries are never asked again).
    if (s.roles.size() > 2 * s.rolesAsked + 1024) s.roles.clear();
    for (auto* c : list) {
        // A controller that throws is logged, and the rest still run.
        try {
            c->SetLayout();
        } catch (const std::exception& e) {
            spdlog::error("UI layout failed: {}", e.what());
        }
    }
}

namespace {

// Calls fn(key, draw) for every element (then every overlay) in draw order, with
// the element's clip pushed; draw() draws it. Returns how many were visited.
template <class Fn>
int ForEachDrawn(System& s, render::Renderer& renderer, Fn&& fn) {
    // The count covers elements only, not overlays.
    int count = 0, clip = -1;
    DrawContext ctx{renderer, 1};
    for (auto& layer : s.layers) {
        for (auto& e : layer.elements) {
            // Each stored clip is already cut by the ones above it, so the old one is popped
            // before the new one is pushed instead of nesting them. Neighbours with the same index
            // share one push.
            if (e.clip != clip) {
                if (clip >= 0) renderer.PopClip();
                clip = e.clip;
                if (clip >= 0) {
                    const Rect& r = s.clips[static_cast<std::size_t>(clip)];
                    renderer.PushClip(r.center(), r.size());
                }
            }
            if (e.alpha <= 0) continue;
            // The draw callback refers to this shared context, so fn must call it before
            // returning; later the alpha belongs to another element.
            ctx.alpha = e.alpha;
            fn(static_cast<const void*>(e.drawable), [&] {
                try {
                    e.drawable->Draw(ctx);
                } catch (const std::exception& ex) {
                    spdlog::error("UI draw of '{}' failed: {}", e.go->name(), ex.what());
                }
            });
            ++count;
        }
    }
    // Overlays are drawn without a clip.
    if (clip >= 0) renderer.PopClip();
    for (auto& entry : s.overlays) {
        auto& overlay = entry.second;
        // Map nodes do not move, so the address of an overlay can serve as its key from frame to
        // frame.
        fn(static_cast<const void*>(&overlay), [&] { overlay(renderer); });
    }
    return count;
}

}  // namespace

void UICanvas::DrawCanvases(render::Renderer& renderer) {
    // Forces a rebuild inside a batch too, so the picture shows the tree as it is now. This path
    // neither begins nor ends a frame and leaves the damage tracker alone.
    Invalidate();
    Build();
    System& s = Sys();
    s.lastDrawCount = ForEachDrawn(s, renderer, [](const void*, auto&& draw) { draw(); });
}

void UICanvas::DrawFrame(render::Renderer& renderer) {
    Invalidate();
    Build();
    System& s = Sys();
    // This frame's footprints, in draw order (footprints[i] for the i-th drawn).
    std::vector<render::Footprint> footprints;
    std::vector<render::DamageTracker::Item> items;
    ForEachDrawn(s, renderer, [&](const void* key, auto&& draw) {
        renderer.BeginRecording();
        draw();
        // Empty footprints are stored as well, because the partial pass finds them by position;
        // only the tracker's items leave them out.
        footprints.push_back(renderer.EndRecording());
        if (!footprints.back().Empty()) items.push_back({key, footprints.back()});
    });
    render::DamageRegion damage = s.tracker.Compare(std::move(items));
    const SDL_Rect screen{0, 0, renderer.ScreenWidth(), renderer.ScreenHeight()};
    // Cut to the screen before the area is taken, so changes outside it cannot force a full
    // repaint.
    damage.Clip(screen);
    // On a screen of 1000 by 1000 pixels, damage above 600,000 pixels leads to a full repaint, as
    // the test below compares area * 10 with 1,000,000 * 6.
    const std::int64_t screenArea = static_cast<std::int64_t>(screen.w) * screen.h;
    const Color& c = s.clear;
    // A new clear colour changes pixels that no element covers, which the footprints cannot show.
    bool sameClear =
        c.r == s.lastClear.r && c.g == s.lastClear.g && c.b == s.lastClear.b && c.a == s.lastClear.a;
    // Past most of the screen, one full pass is cheaper than clipped ones.
    bool full = !renderer.FrameKept() || !sameClear || renderer.Generation() != s.lastGeneration ||
                damage.Area() * 10 > screenArea * 6;
    // Stored after the comparisons above; set earlier, they would find no difference.
    s.lastClear = c;
    s.lastGeneration = renderer.Generation();
    if (full) {
        renderer.BeginFrame(c);
        s.lastDrawCount = ForEachDrawn(s, renderer, [](const void*, auto&& draw) { draw(); });
        renderer.EndFrame();
        ++s.stats.full;
        s.stats.pixels += screenArea;
    } else if (!damage.Empty()) {
        // Everything that touches a damaged area is drawn again, not just what changed, because
        // the elements above and below share its pixels.
        for (const SDL_Rect& area : damage.Rects()) {
            renderer.BeginPartialFrame(area, c);
            // Advances on each callback, drawn or not. The list is not rebuilt between the passes,
            // so the same position means the same element.
            std::size_t i = 0;
            ForEachDrawn(s, renderer, [&](const void*, auto&& draw) {
                const render::Footprint& f = footprints[i++];
                if (!f.Empty() && SDL_HasIntersection(&f.bounds, &area)) draw();
            });
        }
        // One EndFrame closes all the areas. Without damage no frame is begun or ended.
        renderer.EndFrame();
        ++s.stats.partial;
        s.stats.pixels += damage.Area();
    }
}

void UICanvas::ForgetLastFrame() {
    Sys().tracker.Forget();
    // The next DrawFrame repaints in full when the renderer's generation differs from this.
    Sys().lastGeneration = 0;
}

UICanvas::RepaintStats UICanvas::Repaints() {
    return Sys().stats;
}

bool UICanvas::Screenshot(render::Renderer& renderer, const std::string& path) {
    renderer.InvalidateFrame();  // a fresh picture, whatever the repaints before drew
    DrawFrame(renderer);
    return renderer.Screenshot(path);
}

void UICanvas::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) {
    out.clear();
    Build();
    System& s = Sys();
    // Goes backwards through the draw order, so the topmost hit comes first in the result.
    for (auto layer = s.layers.rbegin(); layer != s.layers.rend(); ++layer) {
        for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e) {
            if (!Hits(s, *e, p)) continue;
            out.push_back({e->go, e->graphic, p});
        }
    }
}

RaycastResult UICanvas::Raycast(Vector2 p) {
    Build();
    System& s = Sys();
    for (auto layer = s.layers.rbegin(); layer != s.layers.rend(); ++layer) {
        for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e) {
            // Stops at the first hit, which is the entry RaycastAll would put first.
            if (Hits(s, *e, p)) return {e->go, e->graphic, p};
        }
    }
    return {};
}

std::vector<GameObject*> UICanvas::DrawOrder() {
    Build();
    std::vector<GameObject*> out;
    // An object with two drawables appears twice, and fully transparent elements are listed
    // although drawing skips them.
    for (auto& layer : Sys().layers)
        for (auto& e : layer.elements) out.push_back(e.go);
    return out;
}

void UICanvas::Invalidate() {
    // Matters only inside a batch, as other queries rebuild anyway.
    Sys().valid = false;
}
void UICanvas::BeginBatch() {
    // Only the outermost batch resets the list and the layout; nested ones share what it has
    // built.
    if (Sys().batchDepth++ == 0) {
        Invalidate();
        Sys().laidOut = false;
    }
}
void UICanvas::EndBatch() {
    // A surplus EndBatch is ignored, so the depth cannot fall below zero.
    if (Sys().batchDepth > 0) --Sys().batchDepth;
}
int UICanvas::LastDrawCount() {
    return Sys().lastDrawCount;
}

Vector2 UICanvas::ToScreenPoint(Vector2 p, const render::Renderer* r) {
    if (!r) r = Sys().renderer ? Sys().renderer : render::Renderer::Main();
    // Without a ready renderer one canvas unit counts as one pixel, and the origin moves from the
    // centre to the corner.
    if (!r || !r->IsReady()) return p + RectTransform::kCanvasSize / 2;
    Vector2 s = r->CanvasToScreen(p);
    // Turns the y axis over: on a screen 1080 high, a y of 200 becomes 880.
    return {s.x, static_cast<float>(r->ScreenHeight()) - s.y};
}

Vector2 UICanvas::FromScreenPoint(Vector2 p, const render::Renderer* r) {
    if (!r) r = Sys().renderer ? Sys().renderer : render::Renderer::Main();
    if (!r || !r->IsReady()) return p - RectTransform::kCanvasSize / 2;
    // Turns y back before the conversion, the reverse of the order in ToScreenPoint.
    return r->ScreenToCanvas(p.x, static_cast<float>(r->ScreenHeight()) - p.y);
}

int UICanvas::AddOverlay(std::function<void(render::Renderer&)> fn) {
    // Ids start at 1 and count up, and the map is ordered by id, so an overlay added later is
    // drawn on top.
    int id = ++Sys().nextOverlay;
    Sys().overlays[id] = std::move(fn);
    App::MarkDirty();
    return id;
}

void UICanvas::RemoveOverlay(int id) {
    // An unknown id is ignored.
    Sys().overlays.erase(id);
}

}  // namespace engine::ui
