/*
 * Supplies the app's version, package id and store host, and short texts describing the machine.
 * An override wins where one is set; otherwise the system is read again on each call, with
 * fallbacks when a source is missing or empty. Overrides live in one static struct behind a mutex,
 * and callers get copies.
 */
#include "platform/review/AppInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <mutex>
#include <optional>

namespace platform {

namespace {

// An empty optional means "use the real value", so an override set to an empty string still
// counts. The default storeHost is written out again in Reset, and the two must stay equal.
struct Overrides {
    std::mutex mutex;
    std::optional<std::string> version, model, os;
    std::string storeHost = "store.quenbrook.example";
};

Overrides& O() {
    static Overrides o;
    return o;
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// Keeps printable ASCII only: these texts end up in a mail body.
std::string Printable(const std::string& s) {
    // Works byte by byte, so a UTF-8 character outside ASCII vanishes whole: "Café" becomes "Caf".
    // The result is cut to 120 characters.
    std::string out;
    for (unsigned char c : s)
        if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
    return out.substr(0, 120);
}

std::string OsReleasePrettyName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 tests only the start of the line, and the 12 below is the length
        // of "PRETTY_NAME=". A value in matching quotes loses them, so "Debian" in quotes gives
        // the bare word.
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string value = line.substr(12);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return Trim(value);
    }
    return {};
}

}  // namespace

std::string AppInfo::Version() {
    std::lock_guard lock(O().mutex);
    return O().version.value_or(QUENBROOK_VERSION);
}

std::string AppInfo::PackageIdentifier() {
    return "com.quenbrook.klondike";
}

std::string AppInfo::StoreHost() {
    std::lock_guard lock(O().mutex);
    return O().storeHost;
}

void AppInfo::SetStoreHost(std::string host) {
    std::lock_guard lock(O().mutex);
    O().storeHost = std::move(host);
}

std::string AppInfo::DeviceModel() {
    {
        // The inner block releases the mutex before the slower file and system reads begin.
        std::lock_guard lock(O().mutex);
        if (O().model) return *O().model;
    }
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (in && std::getline(in, name)) {
        name = Printable(Trim(name));
        // A name that is empty after trimming and filtering falls through to the machine type.
        if (!name.empty()) return name;
    }
    utsname u{};
    if (::uname(&u) == 0 && u.machine[0]) return Printable(u.machine);
    return "Unknown device";
}

std::string AppInfo::OperatingSystem() {
    {
        std::lock_guard lock(O().mutex);
        if (O().os) return *O().os;
    }
    std::string pretty = Printable(OsReleasePrettyName());
    std::string kernel;
    utsname u{};
    if (::uname(&u) == 0) kernel = Printable(std::string(u.sysname) + " " + u.release);
    // Either part may be missing: the name alone, the kernel alone, or plain "Linux" when both are
    // empty.
    if (pretty.empty()) return kernel.empty() ? "Linux" : kernel;
    return kernel.empty() ? pretty : pretty + " (" + kernel + ")";
}

void AppInfo::SetVersionForTests(std::string version) {
    std::lock_guard lock(O().mutex);
    O().version = std::move(version);
}

void AppInfo::SetDeviceForTests(std::string model, std::string os) {
    std::lock_guard lock(O().mutex);
    O().model = std::move(model);
    O().os = std::move(os);
}

void AppInfo::Reset() {
    // Fields are reset one by one because the struct holds the mutex locked here and cannot be
    // assigned as a whole.
    std::lock_guard lock(O().mutex);
    O().version.reset();
    O().model.reset();
    O().os.reset();
    O().storeHost = "store.quenbrook.example";
}

}  // namespace platform
