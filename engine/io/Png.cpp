#include "engine/io/Png.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <cstring>
#include <mutex>

#include "engine/io/Files.h"

namespace engine::png {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// SDL_RWops that appends what is written to a string.
struct StringSink {
    static size_t Write(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
        auto* out = static_cast<std::string*>(ctx->hidden.unknown.data1);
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
    static int Close(SDL_RWops* ctx) {
        SDL_FreeRW(ctx);
        return 0;
    }
};

}  // namespace

std::optional<std::pair<int, int>> PeekSize(std::string_view bytes) {
    // Signature, IHDR length and type, then width and height.
    if (bytes.size() < 24) return std::nullopt;
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) return std::nullopt;
    std::uint32_t w = BigEndian32(p + 16);
    std::uint32_t h = BigEndian32(p + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

std::optional<Image> Decode(std::string_view bytes, int maxDimension) {
    auto size = PeekSize(bytes);
    if (!size) {
        spdlog::warn("PNG: not a PNG picture");
        return std::nullopt;
    }
    if (size->first > maxDimension || size->second > maxDimension) {
        spdlog::warn("PNG: {}x{} is larger than {}", size->first, size->second, maxDimension);
        return std::nullopt;
    }
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    InitOnce();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        spdlog::warn("PNG: can't decode: {}", SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        spdlog::warn("PNG: can't convert: {}", SDL_GetError());
        return std::nullopt;
    }
    Image img;
    img.w = rgba->w;
    img.h = rgba->h;
    if (img.w != size->first || img.h != size->second) {
        SDL_FreeSurface(rgba);
        return std::nullopt;
    }
    img.rgba.resize(static_cast<size_t>(img.w) * static_cast<size_t>(img.h) * 4);
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(img.w) * 4;
    for (int y = 0; y < img.h; ++y) {
        std::memcpy(img.rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
                    row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

std::optional<Image> ReadFile(const std::filesystem::path& path, int maxDimension) {
    auto bytes = files::ReadAll(path);
    if (!bytes) return std::nullopt;
    return Decode(*bytes, maxDimension);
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
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = &StringSink::Size;
    rw->seek = &StringSink::Seek;
    rw->read = &StringSink::Read;
    rw->write = &StringSink::Write;
    rw->close = &StringSink::Close;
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
    return bytes && files::WriteAll(path, *bytes);
}

}  // namespace engine::png
