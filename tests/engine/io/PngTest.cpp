#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/io/Png.h"

namespace png = engine::png;
using engine::Image;

namespace {

Image Gradient(int w, int h) {
    Image img{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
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
    EXPECT_FALSE(png::Decode(std::string_view(bytes).substr(0, bytes.size() / 2))) << "truncated";
    EXPECT_FALSE(png::Decode(bytes, 7)) << "wider than the cap";
    EXPECT_TRUE(png::Decode(bytes, 8));

    // A header claiming a huge picture is refused before decoding.
    std::string huge = bytes;
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // width 65536
    EXPECT_FALSE(png::Decode(huge));

    EXPECT_FALSE(png::Encode(Image{}));
    EXPECT_FALSE(png::Encode(Image{2, 2, std::vector<std::uint8_t>(15)})) << "too few bytes for 2x2";
}
