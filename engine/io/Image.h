#pragma once
// A decoded picture: w x h pixels, 4 bytes each (R, G, B, A), rows top down.
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;

    bool Valid() const {
        return w > 0 && h > 0 && rgba.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }
    bool operator==(const Image&) const = default;
};

}  // namespace engine
