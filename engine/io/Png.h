#pragma once
// PNG bytes to and from Image. Only PNG is accepted (the signature is
// checked), and pictures wider or taller than the cap are refused before any
// pixel memory is taken. Safe to call from worker threads.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Image.h"

namespace engine::png {

inline constexpr int kMaxDimension = 4096;

// Width and height read from the header, without decoding.
std::optional<std::pair<int, int>> PeekSize(std::string_view bytes);
std::optional<Image> Decode(std::string_view bytes, int maxDimension = kMaxDimension);
std::optional<Image> ReadFile(const std::filesystem::path& path, int maxDimension = kMaxDimension);
std::optional<std::string> Encode(const Image& image);
// Encodes and writes atomically (files::WriteAll).
bool WriteFile(const Image& image, const std::filesystem::path& path);

}  // namespace engine::png
