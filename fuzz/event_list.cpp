// The content host's event list and an event definition, and the search for
// the running event over the list that was read.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSetup.h"
#include "progression/events/AssetBundleServerManager.h"
#include "progression/events/EventContent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto list = Events::Parse(text)) {
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        (void)AssetBundleServerManager::Search(list->events, "", {}, now,
                                                                    std::chrono::seconds(3600), 24);
        if (!list->events.empty())
            (void)AssetBundleServerManager::Search(list->events, list->events[0].Title, {},
                                                                        now, std::chrono::seconds(0), 0);
    }
    (void)EventData::Parse(text);
    return 0;
}
