/*
 * Gives the program file reading, atomic replacement and guarded deletion over std::filesystem and
 * POSIX calls, reporting failure by return value. Writing goes to a temporary file that is
 * flushed, closed, renamed over the target and made durable by flushing the folder, in that order.
 * Deletion looks at the entry itself rather than at what a link points to, and a folder must first
 * prove to lie below a given root. The only state kept between calls is the rename hook and the
 * counter for temporary names.
 */
#include "engine/io/Files.h"

#include <spdlog/spdlog.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::files {
namespace fs = std::filesystem;
namespace {

// Null means std::rename; WriteAll loads it once per call.
std::atomic<int (*)(const char*, const char*)> renameHook{nullptr};

// write may take fewer bytes than asked: of 10 bytes it may take 4, so p moves on by 4 and the
// loop retries with the remaining 6.
bool WriteFd(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a finished rename durable.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// True when `path` lies strictly below `base` (both lexically normal, absolute).
bool StrictlyInside(const fs::path& path, const fs::path& base) {
    // Compares whole path elements, not characters, so /data/ab is not inside /data/a although the
    // text starts the same.
    auto [b, p] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
    if (b != base.end()) {
        // A trailing separator of base shows up as an empty last element.
        if (!(std::next(b) == base.end() && b->empty())) return false;
    }
    // Something named must remain after base; base itself, with or without a trailing separator,
    // is not inside.
    for (; p != path.end(); ++p) {
        if (!p->empty()) return true;
    }
    return false;
}

}  // namespace

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> ReadAll(const fs::path& path) {
    std::error_code ec;
    // This check follows links, so a link to a regular file is read here, unlike in ReadOwnFile.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets the fail bit on out, not the bad bit on in, so it still returns an empty
    // string.
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

std::optional<std::string> ReadOwnFile(const fs::path& path) {
    // O_NOFOLLOW refuses a link in the last path element only, and does so in the same step as
    // opening.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) spdlog::warn("{} is a link; not followed", path.string());
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes;
        char buf[65536];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) != 0) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            bytes.append(buf, static_cast<size_t>(n));
        }
        // n is 0 only at the end of the file; after a read error it is -1 and the partial content
        // is dropped.
        if (n == 0) out = std::move(bytes);
    }
    ::close(fd);
    return out;
}

bool IsLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

fs::path UniqueSibling(const fs::path& path, std::string_view suffix) {
    // Looks at the entry itself, so a dangling link also counts as taken.
    auto taken = [](const fs::path& p) {
        std::error_code ec;
        return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
    };
    fs::path candidate = path;
    candidate += std::string(suffix);
    for (int n = 2; taken(candidate); ++n) {
        candidate = path;
        candidate += std::string(suffix) + "." + std::to_string(n);
    }
    return candidate;
}

bool WriteAll(const fs::path& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    fs::path tmp = path;
    // Process id and counter keep concurrent writers apart, and staying in the target's folder
    // keeps the rename on one file system.
    tmp += ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        spdlog::warn("Can't write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteFd(fd, bytes);
    // Flushed before the rename, or a crash could leave the new name on content that never reached
    // the disk.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    auto renameFn = renameHook.load();
    if (!renameFn) renameFn = &std::rename;
    if (!ok || renameFn(tmp.c_str(), path.c_str()) != 0) {
        // Saved now because the removal below can overwrite errno.
        int err = errno;
        std::error_code ec;
        fs::remove(tmp, ec);
        spdlog::warn("Can't write {}: {}", path.string(), std::strerror(err));
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

bool DeleteFile(const fs::path& path) {
    std::error_code ec;
    // A link to a folder is not a directory here, so the link is removed; without this check,
    // remove would also take an empty folder.
    if (fs::is_directory(fs::symlink_status(path, ec))) return false;
    return fs::remove(path, ec);
}

bool DeleteFolder(const fs::path& folder, const fs::path& within) {
    std::error_code ec;
    // Resolve links in the parent and in the root, but not in the folder's own
    // name: a link there is removed, never followed.
    fs::path abs = fs::absolute(folder, ec).lexically_normal();
    if (ec) return false;
    // "/data/a/" has an empty last element; its parent path is "/data/a", which ends in the real
    // name.
    if (abs.filename().empty()) abs = abs.parent_path();
    fs::path name = abs.filename();
    if (name.empty() || name == "." || name == "..") return false;
    fs::path parent = fs::weakly_canonical(abs.parent_path(), ec);
    if (ec) return false;
    fs::path base = fs::weakly_canonical(fs::absolute(within, ec), ec);
    if (ec) return false;
    fs::path target = parent / name;
    // With within = /data, the folder /data/x/../../etc normalizes to /etc and is refused.
    if (!StrictlyInside(target, base)) {
        spdlog::warn("Refusing to delete {} outside {}", folder.string(), within.string());
        return false;
    }
    auto st = fs::symlink_status(target, ec);
    if (ec || st.type() == fs::file_type::not_found) return st.type() == fs::file_type::not_found;
    if (st.type() == fs::file_type::symlink) return fs::remove(target, ec);
    if (st.type() != fs::file_type::directory) {
        spdlog::warn("Refusing to delete {}: not a folder", folder.string());
        return false;
    }
    fs::remove_all(target, ec);  // remove_all removes links inside, never what they point at
    if (ec) spdlog::warn("Can't delete {}: {}", folder.string(), ec.message());
    return !ec;
}

bool MakeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking at the result.
    return fs::is_directory(folder, ec);
}

void SetRenameForTests(int (*renameFn)(const char*, const char*)) {
    renameHook = renameFn;
}

}  // namespace engine::files
