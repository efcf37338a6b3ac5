/*
 * Checks whether the app root is a writable directory and posts the answer to the main thread, so
 * the callback doesn't run inside the call. A status set through SetResultForTests replaces the
 * check until it is cleared.
 */
#include "platform/Dependencies.h"

#include <unistd.h>

#include <system_error>

#include "engine/core/MainThread.h"
#include "engine/io/AppFolders.h"

namespace platform {
namespace {

std::optional<DependencyStatus>& Forced() {
    static std::optional<DependencyStatus> forced;
    return forced;
}

DependencyStatus Check() {
    if (Forced()) return *Forced();
    const auto& root = engine::AppFolders::Root();
    // With an error code the test doesn't throw; a path that can't be examined counts as missing.
    std::error_code ec;
    // Tested before write access, because access also fails on a path that doesn't exist and would
    // report it as a permission problem.
    if (!std::filesystem::is_directory(root, ec)) return DependencyStatus::UnavailableMissing;
    if (::access(root.c_str(), W_OK) != 0) return DependencyStatus::UnavailablePermission;
    return DependencyStatus::Available;
}

}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as a cast 99.
    return "UnavailableOther";
}

void Dependencies::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Taken at the time of the call; a folder or forced status that changes before the callback
    // runs doesn't alter the answer.
    const DependencyStatus status = Check();
    engine::MainThread::Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void Dependencies::SetResultForTests(std::optional<DependencyStatus> status) {
    Forced() = status;
}

}  // namespace platform
