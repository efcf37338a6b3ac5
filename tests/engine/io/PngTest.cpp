/*
 * Checks the PNG encoder and decoder on generated pictures, first by a round trip in memory and on
 * disk, then with damaged input. For the damage, Picture encodes a gradient and Split cuts it into
 * chunks; a test alters a copy, and Join writes it back with a fresh CRC per chunk. That CRC
 * matters: a changed header byte is then refused for its value, not for a checksum mismatch.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/io/Png.h"

namespace png = engine::png;
using engine::Image;

namespace {

Image Gradient(int w, int h) {
    Image img{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The cast wraps above 255: at x = 7 the red value 280 is stored as 24.
            img.rgba.push_back(static_cast<std::uint8_t>(x * 40));
            img.rgba.push_back(static_cast<std::uint8_t>(y * 60));
            img.rgba.push_back(static_cast<std::uint8_t>(x + y));
            img.rgba.push_back(static_cast<std::uint8_t>(255 - x * 20));  // alpha varies
        }
    }
    return img;
}

}  // namespace

TEST(Png, RoundTripKeepsEveryPixelAndAlpha) {
    Image img = Gradient(5, 3);
    auto bytes = png::Encode(img);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(png::PeekSize(*bytes), std::make_pair(5, 3));
    auto back = png::Decode(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, img);

    testutil::TempDir dir;
    ASSERT_TRUE(png::WriteFile(img, dir / "Trophy(2026).png"));
    auto fromFile = png::ReadFile(dir / "Trophy(2026).png");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(*fromFile, img);
}

TEST(Png, RefusesWhatIsNotASmallEnoughPng) {
    auto bytes = *png::Encode(Gradient(8, 2));
    EXPECT_FALSE(png::Decode(""));
    EXPECT_FALSE(png::Decode("GIF89a not a png at all, but long enough"));
    // Half the bytes still begin with a valid signature and header, so the decoder has to notice
    // the missing rest.
    EXPECT_FALSE(png::Decode(std::string_view(bytes).substr(0, bytes.size() / 2))) << "truncated";
    EXPECT_FALSE(png::Decode(bytes, 7)) << "wider than the cap";
    EXPECT_TRUE(png::Decode(bytes, 8));

    // A header claiming a huge picture is refused before decoding.
    std::string huge = bytes;
    // The width starts at byte 16, after the 8-byte signature, the 4-byte length and the 4-byte
    // type, and is big-endian: 00 01 00 00 is 65536.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // width 65536
    EXPECT_FALSE(png::Decode(huge));

    EXPECT_FALSE(png::Encode(Image{}));
    // 2x2 RGBA needs 2 * 2 * 4 = 16 bytes, so 15 is one short.
    EXPECT_FALSE(png::Encode(Image{2, 2, std::vector<std::uint8_t>(15)})) << "too few bytes for 2x2";
}

namespace {

struct Chunk {
    std::string type;
    std::string data;
    // When empty, Join writes the real size of data.
    std::optional<std::uint32_t> length;  // declared length, when it lies
};

// Big-endian, as PNG stores its integers: 1000 becomes 00 00 03 E8.
std::string Be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::vector<Chunk> Split(const std::string& bytes) {
    std::vector<Chunk> out;
    // Starts after the 8-byte signature. The 12 is a chunk's fixed cost: length, type and CRC, 4
    // bytes each. An IHDR with 13 data bytes at 8 puts the next chunk at 33. The CRC is dropped,
    // since Join makes a new one.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        auto u = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
        std::uint32_t length = (u(at) << 24) | (u(at + 1) << 16) | (u(at + 2) << 8) | u(at + 3);
        out.push_back({bytes.substr(at + 4, 4), bytes.substr(at + 8, length), {}});
        at += 12 + length;
    }
    return out;
}

std::string Join(const std::vector<Chunk>& chunks) {
    std::string out = "\x89PNG\r\n\x1a\n";
    for (const auto& c : chunks)
        out += Be32(c.length.value_or(static_cast<std::uint32_t>(c.data.size()))) + c.type + c.data +
               Be32(png::Crc32(c.type + c.data));
    return out;
}

std::vector<Chunk> Picture() {
    auto chunks = Split(*png::Encode(Gradient(6, 4)));
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    return chunks;
}

std::size_t Find(const std::vector<Chunk>& chunks, const char* type) {
    for (std::size_t i = 0; i < chunks.size(); ++i)
        if (chunks[i].type == type) return i;
    // Marks the test as failed but lets it go on; index 0 stays usable as long as the list isn't
    // empty.
    ADD_FAILURE() << "no " << type;
    return 0;
}

}  // namespace

// Chunk lengths the decoder would trust and read past the end of the data
// with: a 2 GB IDAT skips 2 GB of nothing, a 2 GB text chunk has it read the
// same stale chunk again and again (the game froze on such a picture).
TEST(Png, RefusesChunksThatDoNotFitTheData) {
    auto chunks = Picture();
    std::vector<std::pair<const char*, std::vector<Chunk>>> rows;
    auto with = [&](const char* what, auto change) {
        // Works on a copy, so each row carries one defect and the shared chunks stay intact.
        auto c = chunks;
        change(c);
        rows.emplace_back(what, c);
    };
    with("IDAT length 2^31-1", [&](auto& c) { c[Find(c, "IDAT")].length = 0x7fffffffu; });
    with("text length 2^31-1", [&](auto& c) {
        // The explicit size 3 keeps the NUL, where a plain literal would end after "a".
        c.insert(c.begin() + 1, Chunk{"tEXt", std::string("a\0b", 3), 0x7fffffffu});
    });
    with("IEND past the end", [&](auto& c) { c.back().length = 1000; });
    with("length over 2^31", [&](auto& c) { c[Find(c, "IDAT")].length = 0xfffffff0u; });
    with("no IEND", [&](auto& c) { c.pop_back(); });
    with("no IDAT", [&](auto& c) { c.erase(c.begin() + static_cast<long>(Find(c, "IDAT"))); });
    with("IHDR not first", [&](auto& c) { c.insert(c.begin(), Chunk{"tEXt", "a", {}}); });
    // IHDR data holds width at 0, height at 4, bit depth at 8, colour type at 9 and interlace at
    // 12. PNG allows depths 1, 2, 4, 8 and 16, colour types 0, 2, 3, 4 and 6, and interlace 0 or
    // 1.
    with("bad bit depth", [&](auto& c) { c[0].data[8] = 7; });
    with("bad colour type", [&](auto& c) { c[0].data[9] = 5; });
    with("bad interlace", [&](auto& c) { c[0].data[12] = 2; });
    with("zero height", [&](auto& c) { c[0].data.replace(4, 4, Be32(0)); });
    with("bad chunk type", [&](auto& c) { c.insert(c.begin() + 1, Chunk{"t3Xt", "a", {}}); });
    for (const auto& [what, c] : rows) {
        SCOPED_TRACE(what);
        const std::string bytes = Join(c);
        EXPECT_FALSE(png::CheckChunks(bytes).empty());
        EXPECT_FALSE(png::Decode(bytes));
    }

    std::string badCrc = Join(chunks);
    // IEND has no data and takes 12 bytes, so the 13th byte from the end belongs to the chunk
    // before it.
    badCrc[badCrc.size() - 13] ^= 1;  // last byte of the IDAT chunk's CRC
    EXPECT_FALSE(png::Decode(badCrc)) << "bad CRC";
    EXPECT_EQ(png::CheckChunks(badCrc), "a chunk has a bad CRC");
}

TEST(Png, SoundChunksStillDecode) {
    auto chunks = Picture();
    chunks.insert(chunks.begin() + 1, Chunk{"tEXt", std::string("Title\0Stone", 11), {}});
    chunks.push_back(Chunk{"zzZz", "after the end", {}});  // bytes after IEND are ignored
    const std::string bytes = Join(chunks);
    EXPECT_EQ(png::CheckChunks(bytes), "");
    auto img = png::Decode(bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(*img, Gradient(6, 4));
    // The size cap is passed just to reach the third argument, a callback that stops the decode by
    // returning true.
    EXPECT_FALSE(png::Decode(bytes, png::kMaxDimension, [] { return true; })) << "a cancelled decode gives up";
}
