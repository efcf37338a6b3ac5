#pragma once
// Creating, finding and killing tweens. All run in the tween phase of the
// frame (App::Step) on the engine clock, scaled unless SetUpdate(true).
// Every tween made here on a transform is tied to its GameObject: it dies
// silently with it, and Kill(target) finds it by the transform or the object.
// A frame in which any tween advanced marks the app dirty.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/Spline.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class GameObject;
class Component;

class Tweens {
public:
    // --- transform ---
    static Tween Move(Transform& t, Vector3 to, float duration);  // world position
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, Vector3 to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    static Tween LocalMoveZ(Transform& t, float to, float duration);
    static Tween Scale(Transform& t, Vector3 to, float duration);
    static Tween Scale(Transform& t, float to, float duration);  // (to, to, to)
    static Tween ScaleX(Transform& t, float to, float duration);
    static Tween ScaleY(Transform& t, float to, float duration);
    // Local Euler angles, each lerped directly (no shortest-path wrap).
    static Tween LocalRotate(Transform& t, Vector3 toDegrees, float duration);
    static Tween Rotate(Transform& t, float toDegreesZ, float duration);    // world z
    static Tween RotateBy(Transform& t, float byDegreesZ, float duration);  // local z, relative
    // Along a path; the points are the whole path, the start included.
    static Tween Path(Transform& t, std::vector<Vector3> points, float duration,
                      PathType type = PathType::CatmullRom);
    static Tween LocalPath(Transform& t, std::vector<Vector3> points, float duration,
                           PathType type = PathType::CatmullRom);

    // --- alpha and values ---
    // Alpha of an image, text, canvas group...; tied to the target's life when it is a component.
    static Tween Fade(IAlphaTarget& target, float to, float duration);
    // A float from `from` to `to`; onValue gets each step's value.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Any value with a getter and setter (tie it to an owner with SetTarget).
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                    float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                    float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
    // fn after `delay` seconds (a tween of zero length).
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);
    static Sequence NewSequence();

    // --- queries and kills ---
    // Kills the tweens made on `target` (a Transform, GameObject, alpha target
    // or SetTarget object). Returns how many.
    static int Kill(const void* target, bool complete = false);
    // A component stands for itself and its object's transform (so killing by a
    // rect component stops the moves, scales and rotations of its object).
    static int Kill(const Component* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static bool KillTween(int tweenId, bool complete = false);
    static void KillAll();
    static bool IsTweening(const void* target);
    static bool IsTweening(const Component* target);
    static bool IsTweeningId(std::string_view id);
    static bool IsTweening(int tweenId);
    static int ActiveCount();

    // Frame phase (App::Step). Returns true when any tween advanced.
    static bool Step();
};

}  // namespace engine
