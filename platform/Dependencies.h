#pragma once
// The dependency check the outside services ask for before first use. The
// stand-in's services need a writable app root for their sinks; the answer
// arrives on the main thread in a later frame.
#include <functional>
#include <optional>

namespace platform {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);

class Dependencies {
public:
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // Test seam: the next checks answer `status` (nothing: check for real).
    static void SetResultForTests(std::optional<DependencyStatus> status);
};

}  // namespace platform
