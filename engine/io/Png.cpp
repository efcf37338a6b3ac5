/*
 * Turns PNG bytes into RGBA pixels and back through SDL_image, with memory standing in for files.
 * Decoding first walks the chunks with CheckChunks, then feeds the same bytes to the decoder
 * through CheckedSource, converts the result to RGBA and copies it row by row. Encoding wraps the
 * pixels in a surface and collects the output through StringSink. Both adapters reach SDL through
 * MakeRW, which only borrows the object behind the stream, so that object must outlive it.
 */
#include "engine/io/Png.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <mutex>

#include "engine/io/Files.h"

namespace engine::png {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// call_once lets several worker threads arrive here together: one initialises and the others wait.
void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

// Each shifted byte is widened to unsigned first, as a byte of 0x80 or more shifted by 24 would
// overflow an int. Bytes 00 00 01 00 give 256.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Table-driven CRC-32 with the reflected polynomial; the table is built on the first call. Empty
// input gives 0, as the initial and final inversions cancel out.
std::uint32_t Crc(const unsigned char* p, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Checks the IHDR fields after width and height: bit depth, colour type, compression, filter and
// interlace. The depth must suit the colour type: palette pictures (3) may use 8 bits but not 16,
// RGBA (6) may use 8 or 16. `d` must have 13 readable bytes.
bool SoundHeader(const unsigned char* d) {
    const int depth = d[8], colour = d[9];
    const bool depthOk = colour == 0   ? (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)
                         : colour == 3 ? (depth == 1 || depth == 2 || depth == 4 || depth == 8)
                         : (colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16);
    return depthOk && d[10] == 0 && d[11] == 0 && d[12] <= 1;
}

// SDL_RWops over the checked bytes. A read past the end, or any read once
// the decode is cancelled, gives zeros: the decoder then fails at once
// instead of working on whatever its buffer held.
struct CheckedSource {
    // A view, not a copy: the caller's bytes must stay alive during the decode.
    std::string_view bytes;
    // Stays within 0..bytes.size(), as Read advances by what it copied and Seek refuses anything
    // outside.
    std::size_t pos = 0;
    const Cancelled* cancelled = nullptr;

    static CheckedSource& Of(SDL_RWops* ctx) { return *static_cast<CheckedSource*>(ctx->hidden.unknown.data1); }
    static size_t Read(SDL_RWops* ctx, void* ptr, size_t size, size_t num) {
        auto& src = Of(ctx);
        const size_t want = size * num;
        size_t n = 0;
        // Tests the pointer, then whether the function is set, then calls it, because calling an
        // empty std::function throws. With 10 bytes, pos 8 and a read of 4, n becomes 2 and the
        // last two bytes are zeroed.
        if (!(src.cancelled && *src.cancelled && (*src.cancelled)()))
            n = std::min(want, src.bytes.size() - std::min(src.pos, src.bytes.size()));
        if (n) std::memcpy(ptr, src.bytes.data() + src.pos, n);
        std::memset(static_cast<char*>(ptr) + n, 0, want - n);
        src.pos += n;
        // SDL counts whole items, not bytes; the test avoids dividing by a zero size.
        return size ? n / size : 0;
    }
    static Sint64 Size(SDL_RWops* ctx) { return static_cast<Sint64>(Of(ctx).bytes.size()); }
    static Sint64 Seek(SDL_RWops* ctx, Sint64 offset, int whence) {
        auto& src = Of(ctx);
        Sint64 base = whence == RW_SEEK_SET ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(src.pos)
                                              : static_cast<Sint64>(src.bytes.size());
        Sint64 to = base + offset;
        // The end itself is a valid position; a refused seek leaves `pos` unchanged.
        if (to < 0 || to > static_cast<Sint64>(src.bytes.size())) return -1;
        src.pos = static_cast<std::size_t>(to);
        return to;
    }
    static size_t Write(SDL_RWops*, const void*, size_t, size_t) { return 0; }
};

// SDL_RWops that appends what is written to a string.
struct StringSink {
    static size_t Write(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
        auto* out = static_cast<std::string*>(ctx->hidden.unknown.data1);
        // Appends only, which is why Seek accepts nothing that would move the position.
        out->append(static_cast<const char*>(ptr), size * num);
        return num;
    }
    static Sint64 Size(SDL_RWops* ctx) {
        return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    }
    static Sint64 Seek(SDL_RWops* ctx, Sint64 offset, int whence) {
        // Only the position queries a writer makes are supported.
        auto size = Size(ctx);
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
        return -1;
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
};

// An SDL_RWops over `data`, served by the static functions of Ops.
template <class Ops>
SDL_RWops* MakeRW(void* data) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = data;
    rw->size = &Ops::Size;
    rw->seek = &Ops::Seek;
    rw->read = &Ops::Read;
    rw->write = &Ops::Write;
    // Frees only the SDL_RWops; `data` still belongs to the caller.
    rw->close = [](SDL_RWops* ctx) {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

std::optional<std::pair<int, int>> PeekSize(std::string_view bytes) {
    // Signature, IHDR length and type, then width and height.
    if (bytes.size() < 24) return std::nullopt;
    // Offsets: signature 0, chunk length 8, type 12, width 16, height 20. The CRC is not checked
    // here.
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) return std::nullopt;
    std::uint32_t w = BigEndian32(p + 16);
    std::uint32_t h = BigEndian32(p + 20);
    // The upper limit keeps both numbers inside a positive int for the casts below.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

std::uint32_t Crc32(std::string_view bytes) {
    return Crc(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Walks the chunks from the signature to IEND and returns the first problem found. Each pass moves
// at least 12 bytes on, so the loop ends.
std::string CheckChunks(std::string_view bytes, int maxDimension) {
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8 || std::memcmp(p, kSignature, 8) != 0) return "not a PNG picture";
    std::size_t at = 8;
    int idats = 0;
    for (bool first = true;; first = false) {
        // 12 is a chunk without data: length, type and CRC of 4 bytes each. `at` never passes the
        // size, so the subtraction can't wrap.
        if (bytes.size() - at < 12) return "cut short";
        const std::uint32_t length = BigEndian32(p + at);
        const unsigned char* type = p + at + 4;
        // Compared with what is left instead of adding to `at`, so a huge length can't overflow.
        // It must precede the CRC, which reads that many bytes.
        if (length > bytes.size() - at - 12) return "a chunk runs past the end";
        for (int i = 0; i < 4; ++i)
            if (!std::isalpha(type[i])) return "a chunk has a bad type";
        // The CRC covers type and data but not the length field.
        if (Crc(type, length + 4) != BigEndian32(type + 4 + length)) return "a chunk has a bad CRC";
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        // One comparison refuses both a first chunk that is not IHDR and a later second IHDR.
        if (first != (name == "IHDR")) return "IHDR is not the first chunk";
        if (first) {
            if (length != 13 || !SoundHeader(type + 4)) return "bad IHDR";
            const std::uint32_t w = BigEndian32(type + 4), h = BigEndian32(type + 8);
            // A negative cap counts as 0, which refuses every picture.
            const auto cap = static_cast<std::uint32_t>(std::max(0, maxDimension));
            if (w == 0 || h == 0 || w > cap || h > cap)
                return std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." + std::to_string(cap);
        }
        if (name == "IDAT") ++idats;
        // After an IHDR of 13 bytes, `at` goes from 8 to 33.
        at += 12 + length;
        // Bytes after IEND are not looked at.
        if (name == "IEND") return idats ? "" : "no IDAT";
    }
}

std::optional<Image> Decode(std::string_view bytes, int maxDimension, const Cancelled& cancelled) {
    if (auto why = CheckChunks(bytes, maxDimension); !why.empty()) {
        spdlog::warn("PNG: not decoded: {}", why);
        return std::nullopt;
    }
    auto size = PeekSize(bytes);
    // The size must fit a signed 32-bit value.
    if (!size || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    InitOnce();
    // Lives on the stack and is used through `rw`, so it has to stay in scope until the stream is
    // closed.
    CheckedSource source{bytes, 0, &cancelled};
    SDL_RWops* rw = MakeRW<CheckedSource>(&source);
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    // Asked again because a cancel late in the decode can still leave a finished surface.
    if (loaded && cancelled && cancelled()) {
        SDL_FreeSurface(loaded);
        loaded = nullptr;
    }
    if (!loaded) {
        spdlog::warn("PNG: can't decode: {}", cancelled && cancelled() ? "given up" : SDL_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes lie as R, G, B, A in memory on either byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        spdlog::warn("PNG: can't convert: {}", SDL_GetError());
        return std::nullopt;
    }
    Image img;
    img.w = rgba->w;
    img.h = rgba->h;
    // The decoder's result must agree with the header that was checked against the cap.
    if (img.w != size->first || img.h != size->second) {
        SDL_FreeSurface(rgba);
        return std::nullopt;
    }
    img.rgba.resize(static_cast<size_t>(img.w) * static_cast<size_t>(img.h) * 4);
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(img.w) * 4;
    // Copied row by row because a surface's pitch can exceed the pixel bytes: a row 3 pixels wide
    // needs 12 bytes, but the next may start further on.
    for (int y = 0; y < img.h; ++y) {
        std::memcpy(img.rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
                    row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

std::optional<Image> ReadFile(const std::filesystem::path& path, int maxDimension, const Cancelled& cancelled) {
    auto bytes = files::ReadAll(path);
    if (!bytes) return std::nullopt;
    return Decode(*bytes, maxDimension, cancelled);
}

std::optional<std::string> Encode(const Image& image) {
    if (!image.Valid()) {
        spdlog::warn("PNG: can't encode an empty or inconsistent picture");
        return std::nullopt;
    }
    InitOnce();
    // SDL wants a mutable pointer but only reads from it here.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.w, image.h, 32,
                                           image.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::nullopt;
    std::string out;
    SDL_RWops* rw = MakeRW<StringSink>(&out);
    if (!rw) {
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    // The last argument makes SDL_image close `rw`, so it must not be closed again here.
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (rc != 0 || out.empty()) {
        spdlog::warn("PNG: can't encode: {}", SDL_GetError());
        return std::nullopt;
    }
    return out;
}

bool WriteFile(const Image& image, const std::filesystem::path& path) {
    auto bytes = Encode(image);
    // Nothing is written when encoding fails.
    return bytes && files::WriteAll(path, *bytes);
}

}  // namespace engine::png
