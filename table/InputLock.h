#pragma once
// The shared input lock as the table uses it: the scene's UtilityCanvas
// (BlockAllInputs / UnBlockAllInputs), or another lock bound in its place.
// With neither, the calls do nothing.
namespace Quenbrook::Table {

class IInputLock {
public:
    virtual ~IInputLock() = default;
    virtual void BlockAllInputs() = 0;
    virtual void UnBlockAllInputs() = 0;
    virtual bool IsInputBlocked() const = 0;
};

struct InputLock {
    // Used instead of the scene's UtilityCanvas when set (not owned).
    static inline IInputLock* bound = nullptr;

    static void BlockAllInputs();
    static void UnBlockAllInputs();
    static bool IsBlocked();
};

}  // namespace Quenbrook::Table
