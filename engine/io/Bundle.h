#pragma once
// A content bundle: a zip holding "manifest.json",
//   {"name": "...", "sprites": [{"name": "Stone", "file": "stone.png"}, ...]}
// and the PNG files it names. Decoding checks everything it reads (entry
// names, counts, sizes, picture sizes); a bad bundle is reported as not
// decoded with a log line, never a crash.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Http.h"
#include "engine/io/Image.h"
#include "engine/io/Png.h"

namespace engine {

struct BundleLimits {
    std::size_t maxEntries = 512;
    std::size_t maxTotalBytes = 64u << 20;  // uncompressed, all entries read
    std::size_t maxFileBytes = 16u << 20;   // uncompressed, one entry
    std::size_t maxManifestBytes = 1u << 20;
    int maxDimension = 4096;
};

struct BundleSprite {
    std::string name;
    Image image;
};

class Bundle {
public:
    // `cancelled` is polled while the pictures decode (see png::Decode).
    static std::optional<Bundle> Decode(std::string_view bytes, const BundleLimits& limits = {},
                                        const png::Cancelled& cancelled = {});
    static std::optional<Bundle> LoadFromFile(const std::filesystem::path& path, const BundleLimits& limits = {},
                                              const png::Cancelled& cancelled = {});
    // Zip bytes of a bundle. A sprite is stored as "<name>.png" when its name
    // is a safe file name, else "sprite.png"; "<i>_" goes before a file name
    // that is taken already.
    static std::optional<std::string> Encode(const std::string& name,
                                             const std::vector<BundleSprite>& sprites);

    // GET and decode on a worker (given up when the workers stop); the
    // callback runs on the main thread with the raw result (bytes kept for a
    // cache) and the bundle, when it decoded.
    using FetchCallback = std::function<void(const HttpResult&, const std::optional<Bundle>&)>;
    static void Fetch(const std::string& url, FetchCallback callback, const HttpOptions& options = {},
                      const BundleLimits& limits = {});

    const std::string& Name() const { return name_; }
    // Sprites in manifest order.
    const std::vector<BundleSprite>& Sprites() const { return sprites_; }
    const Image* Find(std::string_view spriteName) const;

private:
    std::string name_;
    std::vector<BundleSprite> sprites_;
};

// Whether a zip entry name is a plain relative path: no leading "/", no "."
// or ".." or empty part, no backslash, no control character.
bool IsSafeEntryName(std::string_view name);

}  // namespace engine
