// Content bundles as the content host serves them and as the event caches
// hold them: a zip is decoded as it stands; anything else is taken as one
// picture and packed into a bundle with a manifest naming it, so the
// pictures themselves are mutated too.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/Bundle.h"
#include "fuzz/FuzzSetup.h"

namespace {

// A bundle of one sprite whose file holds `picture`; empty on failure.
std::string Pack(std::string_view picture) {
    static const std::string manifest = R"({"name":"fuzz","sprites":[{"name":"Stone","file":"stone.png"}]})";
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_error_fini(&err);
    if (!src) return {};
    zip_source_keep(src);
    zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, nullptr);
    std::string out;
    if (z) {
        zip_source_t* m = zip_source_buffer(z, manifest.data(), manifest.size(), 0);
        zip_source_t* p = zip_source_buffer(z, picture.data(), picture.size(), 0);
        bool ok = m && zip_file_add(z, "manifest.json", m, 0) >= 0;
        ok = ok && p && zip_file_add(z, "stone.png", p, 0) >= 0;
        if (ok && zip_close(z) == 0) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_source_stat(src, &st) == 0 && zip_source_open(src) == 0) {
                out.resize(static_cast<std::size_t>(st.size));
                if (zip_source_read(src, out.data(), st.size) != static_cast<zip_int64_t>(st.size)) out.clear();
                zip_source_close(src);
            }
        } else {
            zip_discard(z);
        }
    }
    zip_source_free(src);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.substr(0, 2) == "PK") {
        (void)engine::Bundle::Decode(bytes);
    } else if (auto packed = Pack(bytes); !packed.empty()) {
        (void)engine::Bundle::Decode(packed);
    }
    return 0;
}
