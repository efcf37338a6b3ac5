// soundgen: writes every game sound clip as "<name>.wav" into a folder.
//   soundgen [folder]     default: the source tree's data/sounds
//   soundgen --list       prints the clip names
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "tools/soundgen/Clips.h"
#include "tools/soundgen/Synth.h"

int main(int argc, char** argv) {
    std::filesystem::path out = QUENBROOK_SOUNDS_DIR;
    // Options are recognised only as the first argument, and both return before any folder is
    // made.
    if (argc > 1 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& clip : soundgen::AllClips()) std::printf("%s\n", clip.name.c_str());
        return 0;
    }
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("usage: soundgen [output folder] | --list\n");
        return 0;
    }
    if (argc > 1) out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // A folder that already exists is no error, though create_directories then returns false; that
    // is why the code is tested and not the return value.
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::size_t total = 0;
    for (const auto& clip : soundgen::AllClips()) {
        // The recipe runs only now, and its buffer is freed before the next clip. The first failed
        // write ends the run, with the earlier files left in the folder.
        soundgen::Buffer b = clip.make();
        auto path = out / (clip.name + ".wav");
        if (!soundgen::WriteWav(path, b.s)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
        // Mirrors WriteWav: a 44-byte header and two bytes per sample, so a 0.1 s clip of 4410
        // samples counts 8864 bytes.
        total += 44 + b.size() * 2;
        std::printf("%-22s %5.2f s%s\n", clip.name.c_str(), b.Seconds(), clip.loopable ? "  (loop)" : "");
    }
    std::printf("%zu clips, %zu bytes in %s\n", soundgen::AllClips().size(), total, out.string().c_str());
    return 0;
}
