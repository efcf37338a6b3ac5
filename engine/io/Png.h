#pragma once
// PNG bytes to and from Image. Only PNG is accepted: before the decoder sees
// the data, every chunk must lie inside it with a matching CRC, the header
// must be sound and the picture no wider or taller than the cap, so a
// decode costs at most about as much as its size and pixels. Safe to call
// from worker threads.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Image.h"

namespace engine::png {

inline constexpr int kMaxDimension = 4096;

// Width and height read from the header, without decoding.
std::optional<std::pair<int, int>> PeekSize(std::string_view bytes);
// CRC-32 as PNG chunks carry it (over the chunk type and data).
std::uint32_t Crc32(std::string_view bytes);

// Why the chunks of `bytes` can't be handed to the decoder; empty when they
// can (IHDR first, then chunks that each fit with a good CRC, IDAT, IEND).
std::string CheckChunks(std::string_view bytes, int maxDimension = kMaxDimension);

// Polled while decoding; once it answers true the decode gives up (quitting
// never waits for a picture).
using Cancelled = std::function<bool()>;
std::optional<Image> Decode(std::string_view bytes, int maxDimension = kMaxDimension,
                            const Cancelled& cancelled = {});
std::optional<Image> ReadFile(const std::filesystem::path& path, int maxDimension = kMaxDimension,
                              const Cancelled& cancelled = {});
std::optional<std::string> Encode(const Image& image);
// Encodes and writes atomically (files::WriteAll).
bool WriteFile(const Image& image, const std::filesystem::path& path);

}  // namespace engine::png
