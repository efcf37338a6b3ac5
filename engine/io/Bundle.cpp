/*
 * Reads and writes sprite bundles: zip archives with a manifest that maps sprite names to PNG
 * entries. Decode checks the entry names, reads the manifest, then loads each listed sprite, and
 * one bad item rejects the whole bundle. LoadFromFile and Fetch only obtain the bytes and pass
 * them to Decode; Encode builds the same layout in memory.
 */
#include "engine/io/Bundle.h"

#include <spdlog/spdlog.h>
#include <zip.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/core/MainThread.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Png.h"

namespace engine {
namespace {

constexpr const char* kManifest = "manifest.json";

// Discards instead of closing, as an archive opened for reading has nothing to write back. This
// also releases the source the archive owns.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// Returns nullopt so that a caller can log and leave in one statement.
std::nullopt_t Reject(std::string_view bundle, std::string_view why) {
    spdlog::warn("Bundle{}{} not decoded: {}", bundle.empty() ? "" : " ", bundle, why);
    return std::nullopt;
}

// Reads one entry, trusting neither the declared size nor the data.
std::optional<std::string> ReadEntry(zip_t* z, zip_uint64_t index, std::size_t cap, std::size_t& budget) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
    // Tested before the buffer is allocated. cap limits this entry, budget what is left for the
    // whole bundle: with 100 left, an entry of 60 leaves 40 and a following one of 50 is refused.
    if (st.size > cap || st.size > budget) return std::nullopt;
    zip_file_t* f = zip_fopen_index(z, index, 0);
    if (!f) return std::nullopt;
    std::string out(static_cast<size_t>(st.size), '\0');
    zip_int64_t n = st.size ? zip_fread(f, out.data(), st.size) : 0;
    char extra;
    // Must give 0: a byte here means the entry is longer than declared, and a negative result
    // means a read or checksum error.
    zip_int64_t more = zip_fread(f, &extra, 1);  // also runs the CRC check at the end
    zip_fclose(f);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size || more != 0) return std::nullopt;
    budget -= out.size();
    return out;
}

}  // namespace

bool IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    // The <= also tests the empty part after a trailing slash, so "a/" is refused, as is "a//b"
    // for its empty middle. For "a/b", start ends at 4, past the size of 3.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (!IsSafeName(name.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

std::optional<Bundle> Bundle::Decode(std::string_view bytes, const BundleLimits& limits,
                                     const png::Cancelled& cancelled) {
    if (bytes.empty()) return Reject("", "no data");
    zip_error_t err;
    zip_error_init(&err);
    // The source refers to bytes without copying or freeing them, so they must stay valid as long
    // as the archive is open.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    if (!src) {
        zip_error_fini(&err);
        return Reject("", "can't read the data");
    }
    // On success the archive takes over src; on failure it still belongs to this function and is
    // freed below.
    ZipPtr z(zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err));
    if (!z) {
        zip_source_free(src);
        // The message is copied before zip_error_fini, which may release its text.
        std::string why = std::string("not a zip: ") + zip_error_strerror(&err);
        zip_error_fini(&err);
        return Reject("", why);
    }
    zip_error_fini(&err);

    zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count < 0) return Reject("", "unreadable entry list");
    if (static_cast<zip_uint64_t>(count) > limits.maxEntries)
        return Reject("", "too many entries (" + std::to_string(count) + ")");

    std::map<std::string, zip_uint64_t> entries;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* n = zip_get_name(z.get(), i, ZIP_FL_ENC_RAW);
        if (!n) return Reject("", "unnamed entry");
        std::string entry(n);
        // With the slash removed, a folder "img/" and a file "img" count as duplicates.
        if (!entry.empty() && entry.back() == '/') entry.pop_back();  // folder entries
        if (!IsSafeEntryName(entry)) return Reject("", "unsafe entry name \"" + std::string(n) + "\"");
        if (!entries.emplace(entry, i).second) return Reject("", "duplicate entry \"" + entry + "\"");
    }

    auto m = entries.find(kManifest);
    if (m == entries.end()) return Reject("", "no manifest.json");
    // Shared by the manifest and the sprites, in unpacked bytes. A file named by two sprites is
    // read and charged twice.
    std::size_t budget = limits.maxTotalBytes;
    auto manifestText = ReadEntry(z.get(), m->second, limits.maxManifestBytes, budget);
    if (!manifestText) return Reject("", "manifest.json unreadable or too large");
    auto manifest = json::Parse(*manifestText, kManifest);
    if (!manifest || !manifest->is_object()) return Reject("", "manifest.json is not a JSON object");

    Bundle bundle;
    bundle.name_ = json::GetOr<std::string>(*manifest, "name", "");
    const auto* sprites = json::Find(*manifest, "sprites");
    if (!sprites || !sprites->is_array()) return Reject(bundle.name_, "manifest has no sprite list");
    // Needs its own limit, because several sprites may name the same entry and the list can be
    // longer than the archive.
    if (sprites->size() > limits.maxEntries) return Reject(bundle.name_, "too many sprites");

    std::set<std::string> names;
    for (const auto& s : *sprites) {
        auto name = json::GetOr<std::string>(s, "name", "");
        auto file = json::GetOr<std::string>(s, "file", "");
        if (name.empty() || file.empty()) return Reject(bundle.name_, "sprite without name or file");
        if (!names.insert(name).second) return Reject(bundle.name_, "duplicate sprite \"" + name + "\"");
        if (!IsSafeEntryName(file)) return Reject(bundle.name_, "unsafe sprite file \"" + file + "\"");
        auto e = entries.find(file);
        if (e == entries.end()) return Reject(bundle.name_, "sprite file \"" + file + "\" missing");
        auto png = ReadEntry(z.get(), e->second, limits.maxFileBytes, budget);
        if (!png)
            return Reject(bundle.name_, "sprite file \"" + file + "\" unreadable or over the size caps");
        auto image = png::Decode(*png, limits.maxDimension, cancelled);
        if (!image) return Reject(bundle.name_, "sprite file \"" + file + "\" is not a usable PNG");
        bundle.sprites_.push_back({std::move(name), std::move(*image)});
    }
    return bundle;
}

std::optional<Bundle> Bundle::LoadFromFile(const std::filesystem::path& path, const BundleLimits& limits,
                                           const png::Cancelled& cancelled) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return Reject(path.string(), "can't read the file");
    // Checked before reading, so an oversized file is never loaded into memory. The cap for
    // unpacked data serves for the packed file as well.
    if (size > limits.maxTotalBytes) return Reject(path.string(), "file too large");
    auto bytes = files::ReadAll(path);
    if (!bytes) return Reject(path.string(), "can't read the file");
    return Decode(*bytes, limits, cancelled);
}

std::optional<std::string> Bundle::Encode(const std::string& name, const std::vector<BundleSprite>& sprites) {
    // Entry data must outlive zip_close.
    std::vector<std::string> pngs;
    pngs.reserve(sprites.size());
    nlohmann::json manifest = {{"name", name}, {"sprites", nlohmann::json::array()}};
    std::vector<std::string> files;
    for (size_t i = 0; i < sprites.size(); ++i) {
        auto png = png::Encode(sprites[i].image);
        if (!png) return std::nullopt;
        pngs.push_back(std::move(*png));
        // The manifest keeps the real sprite name, so the file name may differ. Sprites "a/b" and
        // "c/d" both fall back to sprite.png, and the second, at index 1, becomes 1_sprite.png.
        std::string file = IsSafeName(sprites[i].name) ? sprites[i].name + ".png" : "sprite.png";
        if (file == kManifest || std::find(files.begin(), files.end(), file) != files.end())
            file = std::to_string(i) + "_" + file;
        files.push_back(file);
        manifest["sprites"].push_back({{"name", sprites[i].name}, {"file", file}});
    }
    std::string manifestText = json::Dump(manifest);

    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src) return std::nullopt;
    zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    zip_error_fini(&err);
    if (!z) {
        zip_source_free(src);
        return std::nullopt;
    }
    // Takes a second reference: closing the archive releases its own, and src is still needed to
    // read the result back.
    zip_source_keep(src);
    auto add = [&](const std::string& entry, const std::string& data) {
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        if (!s) return false;
        // Once added, the source belongs to the archive; only a failed add leaves it to be freed
        // here.
        if (zip_file_add(z, entry.c_str(), s, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(s);
            return false;
        }
        return true;
    };
    bool ok = add(kManifest, manifestText);
    for (size_t i = 0; ok && i < pngs.size(); ++i) ok = add(files[i], pngs[i]);
    // The archive is actually written by zip_close. When that fails z stays open, so it is
    // discarded, and the reference kept above is released separately.
    if (!ok || zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(src);
        return std::nullopt;
    }
    std::optional<std::string> out;
    zip_stat_t st;
    zip_stat_init(&st);
    // After the close, src holds the finished zip; its size comes from a fresh stat, and a short
    // read yields nothing.
    if (zip_source_stat(src, &st) == 0 && zip_source_open(src) == 0) {
        std::string data(static_cast<size_t>(st.size), '\0');
        zip_int64_t n = zip_source_read(src, data.data(), st.size);
        zip_source_close(src);
        if (n >= 0 && static_cast<zip_uint64_t>(n) == st.size) out = std::move(data);
    }
    zip_source_free(src);
    return out;
}

// Downloads and decodes on a worker, then posts the callback to the main thread. An Ok result with
// an empty bundle means the data arrived but was rejected.
void Bundle::Fetch(const std::string& url, FetchCallback callback, const HttpOptions& options,
                   const BundleLimits& limits) {
    Http::RunOnWorker([url, callback = std::move(callback), options, limits] {
        // Held by shared_ptr so that copying the posted closure does not copy the downloaded bytes
        // or decoded images.
        auto result = std::make_shared<HttpResult>(Http::GetSync(url, options));
        auto bundle = std::make_shared<std::optional<Bundle>>();
        // Passing Http::Stopping lets PNG decoding be cancelled as well.
        if (result->Ok()) *bundle = Decode(result->bytes, limits, &Http::Stopping);
        MainThread::Post([callback, result, bundle] {
            if (callback) callback(*result, *bundle);
        });
    });
}

// Exact match by linear search. The pointer leads into this bundle's own list, so it must not
// outlive the bundle.
const Image* Bundle::Find(std::string_view spriteName) const {
    for (const auto& s : sprites_) {
        if (s.name == spriteName) return &s.image;
    }
    return nullptr;
}

}  // namespace engine
