#pragma once
// What the app knows of itself and of the machine it runs on: the version and
// package identifier from the build, the device model and operating-system
// text from the system. Each has a test override, cleared by Reset().
#include <string>

namespace platform {

class AppInfo {
public:
    static std::string Version();            // QUENBROOK_VERSION, e.g. "1.0.0"
    static std::string PackageIdentifier();  // reverse-domain id of the app
    // Host of the store's app pages (a reserved placeholder until the app
    // is set up with a real one).
    static std::string StoreHost();
    static void SetStoreHost(std::string host);
    // /sys/devices/virtual/dmi/id/product_name when readable, else the
    // machine type from uname ("x86_64"), else "Unknown device".
    static std::string DeviceModel();
    // PRETTY_NAME of /etc/os-release, then the kernel ("Linux 6.1.0 ..."),
    // e.g. "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0)".
    static std::string OperatingSystem();

    static void SetVersionForTests(std::string version);
    static void SetDeviceForTests(std::string model, std::string os);
    static void Reset();
};

}  // namespace platform
