/*
 * Creates tweens, keeps the list of running ones and steps that list. A factory builds a core
 * (getter and setter, spline path, bare delay or sequence), registers it and returns a handle
 * sharing it. Step then advances each eligible core, and the core reads its start value only when
 * its delay is over. The kill and query functions search the same list by address, name or id. A
 * tween adopted by a sequence is passed over by Step and dropped from the list, since the sequence
 * holds and drives it.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace detail {
namespace {

struct Manager {
    std::vector<std::shared_ptr<TweenCore>> active;
    // Starts at 1 because an empty handle reports id 0.
    int nextUid = 1;
};

Manager& M() {
    // Created on first use and never deleted, so it stays usable while static objects are being
    // destroyed at exit.
    static auto* m = new Manager;
    return *m;
}

// Not clamped, so overshooting eases carry past the end: from 0 to 10 with e = 1.1 gives 11.
template <class T>
T LerpU(const T& a, const T& b, float e) {
    return a + (b - a) * e;
}
template <>
Color LerpU(const Color& a, const Color& b, float e) {
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}
template <class T>
T Add(const T& a, const T& b) {
    return a + b;
}
template <>
Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <class T>
struct ValueCore : TweenCore {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{}, to{}, end{};
    // Reads the start at Begin, not at creation, so a delayed or sequenced tween continues from
    // the value current at that moment. With from 3 and end 2, a relative tween runs to 5 and an
    // absolute one to 2.
    void Capture() override {
        from = get ? get() : T{};
        to = relative ? Add(from, end) : end;
    }
    void Apply(float e) override {
        if (set) set(LerpU(from, to, e));
    }
};

struct PathCore : TweenCore {
    Transform* transform = nullptr;
    bool local = false;
    std::vector<Vector3> points;
    PathType type = PathType::CatmullRom;
    Spline spline;
    // In relative mode the points are offsets from the position at start. Otherwise they are used
    // as given, so the object jumps to the first point instead of travelling there from where it
    // stands.
    void Capture() override {
        std::vector<Vector3> pts = points;
        if (relative) {
            Vector3 start = local ? transform->localPosition() : transform->position();
            for (auto& p : pts) p += start;
        }
        spline = Spline(std::move(pts), type);
    }
    void Apply(float e) override {
        // PointAt clamps its argument, so an ease that overshoots is held at the ends of the path.
        Vector3 p = spline.PointAt(e);
        if (local)
            transform->SetLocalPosition(p);
        else
            transform->SetPosition(p);
    }
};

}  // namespace

void RegisterTween(const std::shared_ptr<TweenCore>& core) {
    core->uid = M().nextUid++;
    // Step compares this with the current frame, which keeps a tween from advancing in the frame
    // that created it.
    core->bornFrame = Time::frameCount;
    M().active.push_back(core);
}

namespace {

template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto core = std::make_shared<ValueCore<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    core->duration = std::max(0.0f, duration);
    RegisterTween(core);
    return Tween(core);
}

// Ties a transform tween to its object: killed with it, found by either key.
Tween OnTransform(Tween t, Transform& tr) {
    auto& c = *t.core();
    // The setters hold a bare Transform pointer, so this handle is what lets TargetAlive stop the
    // tween once the object is gone.
    c.life = ObjectHandle<Object>(&tr.gameObject());
    c.hasLife = true;
    c.targetKey = &tr;
    c.ownerKey = &tr.gameObject();
    return t;
}

template <class T>
Tween TransformValue(Transform& tr, std::function<T()> get, std::function<void(T)> set, T end,
                     float duration) {
    return OnTransform(MakeValue<T>(std::move(get), std::move(set), end, duration), tr);
}

Tween MakePath(Transform& tr, std::vector<Vector3> points, float duration, PathType type, bool local) {
    auto core = std::make_shared<PathCore>();
    core->transform = &tr;
    core->local = local;
    core->points = std::move(points);
    core->type = type;
    core->duration = std::max(0.0f, duration);
    RegisterTween(core);
    return OnTransform(Tween(core), tr);
}

bool Matches(const TweenCore& c, const void* target) {
    // Tweens without a target have null keys, so a null target must be refused or it would match
    // all of them.
    return target && (c.targetKey == target || c.ownerKey == target || c.altKey == target);
}

}  // namespace
}  // namespace detail

using namespace detail;

Tween Tweens::Move(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return TransformValue<Vector3>(
        t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, d);
}
Tween Tweens::MoveX(Transform& t, float to, float d) {
    Transform* p = &t;
    return TransformValue<float>(
        t, [p] { return p->position().x; },
        [p](float v) {
            // The other axes are read afresh on each call, so a MoveX and a MoveY can run on one
            // transform together.
            Vector3 w = p->position();
            p->SetPosition({v, w.y, w.z});
        },
        to, d);
}
Tween Tweens::MoveY(Transform& t, float to, float d) {
    Transform* p = &t;
    return TransformValue<float>(
        t, [p] { return p->position().y; },
        [p](float v) {
            Vector3 w = p->position();
            p->SetPosition({w.x, v, w.z});
        },
        to, d);
}
Tween Tweens::LocalMove(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return TransformValue<Vector3>(
        t, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to, d);
}
namespace {
// Shared by the single-axis moves and scales. The axis is fixed at compile time, scale picks
// localScale or localPosition, and the setter rewrites one component of the current vector.
template <int Axis>
Tween LocalAxis(Transform& t, float to, float d, bool scale) {
    Transform* p = &t;
    auto get = [p, scale] {
        Vector3 v = scale ? p->localScale() : p->localPosition();
        return Axis == 0 ? v.x : Axis == 1 ? v.y : v.z;
    };
    auto set = [p, scale](float x) {
        Vector3 v = scale ? p->localScale() : p->localPosition();
        (Axis == 0 ? v.x : Axis == 1 ? v.y : v.z) = x;
        if (scale)
            p->SetLocalScale(v);
        else
            p->SetLocalPosition(v);
    };
    return TransformValue<float>(t, get, set, to, d);
}
}  // namespace
Tween Tweens::LocalMoveX(Transform& t, float to, float d) {
    return LocalAxis<0>(t, to, d, false);
}
Tween Tweens::LocalMoveY(Transform& t, float to, float d) {
    return LocalAxis<1>(t, to, d, false);
}
Tween Tweens::LocalMoveZ(Transform& t, float to, float d) {
    return LocalAxis<2>(t, to, d, false);
}
Tween Tweens::ScaleX(Transform& t, float to, float d) {
    return LocalAxis<0>(t, to, d, true);
}
Tween Tweens::ScaleY(Transform& t, float to, float d) {
    return LocalAxis<1>(t, to, d, true);
}
Tween Tweens::Scale(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return TransformValue<Vector3>(
        t, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to, d);
}
Tween Tweens::Scale(Transform& t, float to, float d) {
    return Scale(t, Vector3{to, to, to}, d);
}
// Angles are blended as plain numbers with no shortest way round: from 350 to 10 the value falls
// through 180.
Tween Tweens::LocalRotate(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return TransformValue<Vector3>(
        t, [p] { return p->localEulerAngles(); }, [p](Vector3 v) { p->SetLocalEulerAngles(v); }, to, d);
}
Tween Tweens::Rotate(Transform& t, float to, float d) {
    Transform* p = &t;
    return TransformValue<float>(
        t, [p] { return p->rotation(); }, [p](float v) { p->SetRotation(v); }, to, d);
}
// The target is added to the local rotation read at start: from 30 by 90 runs to 120. Two of these
// in a row therefore add up.
Tween Tweens::RotateBy(Transform& t, float by, float d) {
    Transform* p = &t;
    Tween tw = TransformValue<float>(
        t, [p] { return p->localRotation(); }, [p](float v) { p->SetLocalRotation(v); }, by, d);
    tw.SetRelative(true);
    return tw;
}
Tween Tweens::Path(Transform& t, std::vector<Vector3> points, float d, PathType type) {
    return MakePath(t, std::move(points), d, type, false);
}
Tween Tweens::LocalPath(Transform& t, std::vector<Vector3> points, float d, PathType type) {
    return MakePath(t, std::move(points), d, type, true);
}

Tween Tweens::Fade(IAlphaTarget& target, float to, float d) {
    IAlphaTarget* p = &target;
    Tween tw = MakeValue<float>([p] { return p->GetAlpha(); }, [p](float a) { p->SetAlpha(a); }, to, d);
    auto& c = *tw.core();
    // The IAlphaTarget address may differ from the Component address of the same object, so altKey
    // stores the second one and either pointer finds the tween. A target that is no Component gets
    // no life handle and must outlive the tween.
    c.targetKey = p;
    if (auto* comp = dynamic_cast<Component*>(p)) {
        c.life = ObjectHandle<Object>(comp);
        c.hasLife = true;
        c.ownerKey = &comp->gameObject();
        c.altKey = comp;
    }
    return tw;
}

// The getter returns a constant, so a relative tween ends at from + to.
Tween Tweens::Float(float from, float to, float d, std::function<void(float)> onValue) {
    return MakeValue<float>([from] { return from; }, std::move(onValue), to, d);
}
// No object is tied to these tweens. If the functions use one that can be destroyed, call
// SetTarget, or kill the tween first.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return MakeValue<float>(std::move(get), std::move(set), to, d);
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float d) {
    return MakeValue<Vector2>(std::move(get), std::move(set), to, d);
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float d) {
    return MakeValue<Vector3>(std::move(get), std::move(set), to, d);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
    return MakeValue<Color>(std::move(get), std::move(set), to, d);
}

// A tween of zero length: once the delay is over, the same Advance starts and completes it. The
// function sits in the onComplete slot, so calling OnComplete on the returned handle replaces it,
// and Kill(true) runs it early.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto core = std::make_shared<TweenCore>();
    core->delay = std::max(0.0f, delay);
    core->onComplete = std::move(fn);
    core->ignoreTimeScale = ignoreTimeScale;
    RegisterTween(core);
    return Tween(core);
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    RegisterTween(core);
    return Sequence(core);
}

int Tweens::Kill(const void* target, bool complete) {
    int n = 0;
    // Callbacks run by Kill may create tweens and so reallocate the list; the loop walks a copy.
    // killed is tested at each turn because a callback may have killed a later entry.
    auto snapshot = M().active;
    for (auto& c : snapshot)
        if (!c->killed && !c->inSequence && Matches(*c, target)) {
            c->Kill(complete);
            ++n;
        }
    return n;
}

namespace {
// Also matches tweens on the component's transform, but not ownerKey: a Fade on a sibling
// component goes on, while a Move on the shared transform is matched.
bool MatchesComponent(const TweenCore& c, const Component* target) {
    return target && (c.targetKey == target || c.altKey == target || c.targetKey == &target->transform());
}
}  // namespace

int Tweens::Kill(const Component* target, bool complete) {
    int n = 0;
    auto snapshot = M().active;
    for (auto& c : snapshot)
        if (!c->killed && !c->inSequence && MatchesComponent(*c, target)) {
            c->Kill(complete);
            ++n;
        }
    return n;
}

bool Tweens::IsTweening(const Component* target) {
    for (auto& c : M().active)
        if (!c->killed && !c->inSequence && c->TargetAlive() && MatchesComponent(*c, target)) return true;
    return false;
}

int Tweens::KillById(std::string_view id, bool complete) {
    int n = 0;
    auto snapshot = M().active;
    for (auto& c : snapshot)
        if (!c->killed && !c->inSequence && c->id == id) {
            c->Kill(complete);
            ++n;
        }
    return n;
}

bool Tweens::KillTween(int tweenId, bool complete) {
    for (auto& c : M().active)
        if (c->uid == tweenId && !c->killed) {
            // OnComplete or OnKill may add tweens and move the list's storage, so the core is held
            // by its own pointer. Ids are unique, hence the return after one match.
            auto keep = c;
            keep->Kill(complete);
            return true;
        }
    return false;
}

// Runs neither OnComplete nor OnKill.
void Tweens::KillAll() {
    auto all = std::move(M().active);
    M().active.clear();
    for (auto& c : all) c->KillSilently();
}

bool Tweens::IsTweening(const void* target) {
    for (auto& c : M().active)
        if (!c->killed && !c->inSequence && c->TargetAlive() && Matches(*c, target)) return true;
    return false;
}

bool Tweens::IsTweeningId(std::string_view id) {
    for (auto& c : M().active)
        if (!c->killed && !c->inSequence && c->TargetAlive() && c->id == id) return true;
    return false;
}

// Children of a sequence are not filtered out here, so one is still reported until Step drops it
// from the list.
bool Tweens::IsTweening(int tweenId) {
    for (auto& c : M().active)
        if (c->uid == tweenId) return !c->killed && c->TargetAlive();
    return false;
}

// A sequence counts as one whatever it holds, and paused tweens count too.
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& c : M().active) n += !c->killed && !c->inSequence && c->TargetAlive();
    return n;
}

bool Tweens::Step() {
    auto& active = M().active;
    bool any = false;
    // Fixed before the loop, so tweens added by callbacks wait for a later Step. The copy of the
    // pointer below keeps the core alive if such an addition moves the storage.
    size_t n = active.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenCore> c = active[i];
        if (c->killed || c->inSequence) continue;
        if (!c->TargetAlive()) {
            c->KillSilently();
            continue;
        }
        // A tween created earlier in this frame would otherwise be charged a frame time that
        // passed before it existed.
        if (c->paused || c->bornFrame == Time::frameCount) continue;
        double dt = c->ignoreTimeScale ? Time::unscaledDeltaTimeAsDouble : Time::deltaTimeAsDouble;
        any |= c->Advance(dt);
    }
    // Removal waits until the loop is over so that indexes stay put. Adopted tweens live on
    // through the pointer in their sequence's items.
    active.erase(
        std::remove_if(active.begin(), active.end(),
                       [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->inSequence; }),
        active.end());
    return any;
}

}  // namespace engine
