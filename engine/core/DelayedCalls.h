#pragma once
// Calls delayed by name, owned by a component (Component::Invoke and friends).
// A due call runs in the routine phase of the frame (before routines), never
// in the frame it was set up; times are on the scaled clock.
#include <functional>
#include <string>

namespace engine {

class Component;

class DelayedCalls {
public:
    static void Add(Component* owner, const std::string& name, double delay, double rate, bool repeating,
                    std::function<void()> fn);
    static void Cancel(const Component* owner, const std::string& name);
    static void CancelAll(const Component* owner);
    static bool IsPending(const Component* owner, const std::string& name);
    static bool IsPending(const Component* owner);
    static void RunDue();
    static void Clear();
    static int Count();
    // Real seconds until the next call is due (0 when one is due now, infinity when none waits).
    static double SecondsToNextDue();
};

}  // namespace engine
