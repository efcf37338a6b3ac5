#pragma once
// Shared set-up of the fuzz targets: quiet logging and, for the targets that
// touch stored state, an app root in a fresh temporary folder.
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"

namespace fuzz {

inline void Quiet() {
    spdlog::set_level(spdlog::level::off);
}

// A data root with an open preference store, made once per process.
inline void OpenStore() {
    Quiet();
    char name[] = "/tmp/quenbrook-fuzz-XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    if (!engine::AppFolders::Init(name) || !engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()))
        std::abort();
}

}  // namespace fuzz
