// The saved match: its status, inventory, move steps and pile snapshot.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSetup.h"
#include "table/ContinueGameMode.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Quenbrook::Utilites::ContinueGameMode;
    // Copied with its length, so zero bytes inside the input stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)ContinueGameMode::ParseStatus(text);
    (void)ContinueGameMode::ParseInventory(text);
    // Steps that parse are written out again, so the writer also runs on values taken from
    // arbitrary input; a refused text skips it.
    if (auto steps = ContinueGameMode::ParseSteps(text)) (void)ContinueGameMode::StepsToJson(*steps);
    if (auto groups = ContinueGameMode::ParseSnapshot(text)) (void)ContinueGameMode::SnapshotToJson(*groups);
    return 0;
}
