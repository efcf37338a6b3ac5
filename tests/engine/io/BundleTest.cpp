/*
 * Exercises engine::Bundle, an archive of named sprites described by a manifest.json, from
 * encoding through decoding and loading from disk to fetching over HTTP. Solid makes one-colour
 * images, and Zip assembles archives from raw entries, so a test controls the exact bytes that
 * Decode receives. The shared kPng and kManifest form a small valid pair that the malformed and
 * size-cap cases build on. The fetch test runs a local server on its own thread and pumps the
 * main-thread queue by hand until the callback has delivered both the raw HTTP result and the
 * decoded bundle.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <zip.h>

#include <chrono>
#include <thread>
#include <utility>

#include "TempDir.h"
#include "engine/core/MainThread.h"
#include "engine/io/Bundle.h"
#include "engine/io/Files.h"
#include "engine/io/Png.h"

using engine::Bundle;
using engine::BundleSprite;
using engine::Image;
using Entries = std::vector<std::pair<std::string, std::string>>;

namespace {

// Repeats the same four bytes for each pixel, so Solid(2, 2, 200) holds 16 bytes, and images made
// with different r compare unequal.
Image Solid(int w, int h, std::uint8_t r) {
    Image img{w, h, {}};
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {r, 20, 30, 255});
    return img;
}

// A zip of the given entries, written by hand so tests can build bad ones.
std::string Zip(const Entries& entries) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    // zip_close gives up the archive's reference to the source, so this extra one keeps the
    // finished buffer alive for the reads below; zip_source_free releases it.
    zip_source_keep(src);
    for (const auto& [name, data] : entries) {
        // The final 0 leaves ownership of the bytes with entries. libzip reads them only in
        // zip_close, so entries must live until then.
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_RAW);
    }
    // The archive is written out here, so src has its final size only after this call.
    zip_close(z);
    zip_stat_t st;
    zip_source_stat(src, &st);
    std::string out(st.size, '\0');
    zip_source_open(src);
    zip_source_read(src, out.data(), st.size);
    zip_source_close(src);
    zip_source_free(src);
    zip_error_fini(&err);
    return out;
}

const std::string kPng = *engine::png::Encode(Solid(2, 2, 200));
// The file value has to match an entry name in the archive, which is why the tests pair this with
// an icon.png entry.
const std::string kManifest = R"({"name": "icons", "sprites": [{"name": "Icon", "file": "icon.png"}]})";

}  // namespace

// Sizes and red values differ from sprite to sprite, so a changed order or a mixed-up image fails
// the pairwise comparison. The slash in odd/name checks that a sprite name may hold one.
TEST(Bundle, EncodeDecodeKeepsNamesOrderAndPixels) {
    std::vector<BundleSprite> sprites = {{"S_C", Solid(3, 2, 10)},
                                         {"S_N", Solid(1, 1, 20)},
                                         {"odd/name", Solid(2, 2, 30)},
                                         {"S_R", Solid(4, 4, 40)}};
    auto bytes = Bundle::Encode("steps", sprites);
    ASSERT_TRUE(bytes);
    auto b = Bundle::Decode(*bytes);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Name(), "steps");
    ASSERT_EQ(b->Sprites().size(), 4u);
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(b->Sprites()[i].name, sprites[i].name);
        EXPECT_EQ(b->Sprites()[i].image, sprites[i].image);
    }
    // Find gives a pointer to the image, or null for an unknown name, so this assertion guards the
    // dereference that follows.
    ASSERT_NE(b->Find("S_R"), nullptr);
    EXPECT_EQ(b->Find("S_R")->w, 4);
    EXPECT_EQ(b->Find("missing"), nullptr);

    testutil::TempDir dir;
    ASSERT_TRUE(engine::files::WriteAll(dir / "steps", *bytes));
    auto loaded = Bundle::LoadFromFile(dir / "steps");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Sprites().size(), 4u);
    EXPECT_FALSE(Bundle::LoadFromFile(dir / "absent"));
}

// Shows what Decode accepts in an archive that Encode did not write: a sprite file inside a
// folder, and an entry the manifest does not mention.
TEST(Bundle, HandMadeZipWithFoldersDecodes) {
    auto b = Bundle::Decode(
        Zip({{"manifest.json", R"({"name":"art","sprites":[{"name":"A","file":"img/a.png"}]})"},
             {"img/a.png", kPng},
             {"readme.txt", "extra entries are fine"}}));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Sprites().size(), 1u);
}

TEST(Bundle, MalformedBundlesAreNotDecoded) {
    // Ends up with 602 entries: two that decode on their own plus 600 pads, so the entry count is
    // what sets this case apart.
    Entries tooMany = {{"manifest.json", kManifest}, {"icon.png", kPng}};
    for (int i = 0; i < 600; ++i) tooMany.push_back({"pad" + std::to_string(i), "x"});

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The entries with path tricks in their names sit beside a good manifest and picture, so the
    // name alone has to cause the refusal, although the manifest never refers to it. Likewise the
    // 4097 x 1 picture is a valid PNG with few pixels and is only too wide. Cutting a zip to 60
    // bytes takes away the central directory at its end.
    const Case cases[] = {
        {"empty", ""},
        {"not a zip", "PK but not really a zip archive at all"},
        {"truncated zip", Zip({{"manifest.json", kManifest}, {"icon.png", kPng}}).substr(0, 60)},
        {"no manifest", Zip({{"icon.png", kPng}})},
        {"manifest not JSON", Zip({{"manifest.json", "{sprites: ["}, {"icon.png", kPng}})},
        {"manifest not an object", Zip({{"manifest.json", "[1,2]"}, {"icon.png", kPng}})},
        {"sprites not a list", Zip({{"manifest.json", R"({"name":"x","sprites":{}})"}})},
        {"sprite file missing", Zip({{"manifest.json", kManifest}})},
        {"sprite without file",
         Zip({{"manifest.json", R"({"sprites":[{"name":"Icon"}]})"}, {"icon.png", kPng}})},
        {"duplicate sprite name",
         Zip({{"manifest.json",
               R"({"sprites":[{"name":"I","file":"icon.png"},{"name":"I","file":"icon.png"}]})"},
              {"icon.png", kPng}})},
        {"bad PNG", Zip({{"manifest.json", kManifest}, {"icon.png", "\x89PNG\r\n\x1a\n garbage"}})},
        {"picture too large",
         Zip({{"manifest.json", kManifest}, {"icon.png", *engine::png::Encode(Solid(4097, 1, 1))}})},
        {"entry ../x", Zip({{"manifest.json", kManifest}, {"icon.png", kPng}, {"../x", "evil"}})},
        {"absolute entry", Zip({{"manifest.json", kManifest}, {"icon.png", kPng}, {"/etc/x", "evil"}})},
        {"backslash entry", Zip({{"manifest.json", kManifest}, {"icon.png", kPng}, {"a\\..\\x", "evil"}})},
        {"manifest names ../",
         Zip({{"manifest.json", R"({"sprites":[{"name":"I","file":"../icon.png"}]})"}, {"icon.png", kPng}})},
        {"too many entries", Zip(tooMany)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Bundle::Decode(c.bytes));
    }
}

TEST(Bundle, SizeCapsCountWhatIsReallyInflated) {
    // 3 MiB of zeros compresses to a few KiB: the caps must look at the inflated size.
    std::string zeros(3u << 20, '\0');
    auto bytes = Zip({{"manifest.json", kManifest}, {"icon.png", zeros}});
    // Confirms that the compressed archive is well under the 1 MiB cap set next; a check of
    // compressed sizes would let it through that cap.
    ASSERT_LT(bytes.size(), 100000u);
    engine::BundleLimits limits;
    limits.maxFileBytes = 1u << 20;
    EXPECT_FALSE(Bundle::Decode(bytes, limits));

    auto good = Zip({{"manifest.json", kManifest}, {"icon.png", kPng}});
    // Back to the defaults, so the per-file cap set above plays no part in the checks of the
    // total.
    limits = {};
    // The total counts the inflated manifest and picture together, and the cap is inclusive: one
    // byte less than their sum is refused, the exact sum is accepted.
    limits.maxTotalBytes = kManifest.size() + kPng.size() - 1;
    EXPECT_FALSE(Bundle::Decode(good, limits));
    limits.maxTotalBytes = kManifest.size() + kPng.size();
    EXPECT_TRUE(Bundle::Decode(good, limits));
}

TEST(Bundle, FetchDecodesOnAWorkerAndAnswersOnTheMainThread) {
    auto bytes = *Bundle::Encode("paths", {{"TR_N", Solid(2, 1, 5)}});
    httplib::Server server;
    // The handler runs on a server thread and reads bytes by reference, so bytes must stay
    // unchanged until the server has stopped.
    server.Get("/paths", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes, "application/octet-stream");
    });
    server.Get("/junk", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("junk", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine::MainThread::RunPending();

    struct Got {
        engine::HttpResult result;
        std::optional<Bundle> bundle;
    };
    // Turns the asynchronous Fetch into a blocking call: this thread pumps RunPending until the
    // callback has filled got or ten seconds have passed. An empty return means that no answer
    // came in time.
    auto fetch = [&](const std::string& path) {
        std::optional<Got> got;
        Bundle::Fetch("http://127.0.0.1:" + std::to_string(port) + path,
                      [&](const engine::HttpResult& r, const std::optional<Bundle>& b) {
                          got = Got{r, b};
                      });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!got && std::chrono::steady_clock::now() < deadline) {
            engine::MainThread::RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return got;
    };
    auto good = fetch("/paths");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->result.Ok());
    EXPECT_EQ(good->result.bytes, bytes) << "raw bytes kept for the cache";
    ASSERT_TRUE(good->bundle);
    EXPECT_NE(good->bundle->Find("TR_N"), nullptr);

    // A download that succeeds but does not decode keeps Ok() true and leaves the bundle empty, so
    // a caller has to check both.
    auto junk = fetch("/junk");
    ASSERT_TRUE(junk);
    EXPECT_TRUE(junk->result.Ok());
    EXPECT_FALSE(junk->bundle);

    // No handler is registered for this path, so the server answers 404.
    auto missing = fetch("/nothing");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->result.kind, engine::HttpResult::Kind::ProtocolError);
    EXPECT_FALSE(missing->bundle);
    server.stop();
    t.join();
}
