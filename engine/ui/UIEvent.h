#pragma once
// A widget event (a button's onClick, a toggle's onValueChanged). Listeners set
// up with the scene (AddPersistentListener) are kept apart from listeners added
// by code (AddListener): RemoveAllListeners() removes only the latter, the way
// scene-set handlers survive a reset of run-time ones. Invoke runs persistent
// listeners first, each call guarded so a throwing listener ends only itself.
#include <cstdint>
#include <functional>
#include <vector>

#include <spdlog/spdlog.h>

namespace engine::ui {

template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id AddListener(Fn fn) { return Add(runtime_, std::move(fn)); }
    Id AddPersistentListener(Fn fn) { return Add(persistent_, std::move(fn)); }
    void RemoveListener(Id id) {
        Erase(runtime_, id);
        Erase(persistent_, id);
    }
    void RemoveAllListeners() { runtime_.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    int GetListenerCount() const { return static_cast<int>(runtime_.size()); }

    // Listeners added or removed during Invoke take effect on the next Invoke.
    void Invoke(Args... args) {
        auto persistent = persistent_;
        auto runtime = runtime_;
        for (auto* list : {&persistent, &runtime}) {
            for (auto& entry : *list) {
                try {
                    entry.fn(args...);
                } catch (const std::exception& e) {
                    spdlog::error("UI event listener failed: {}", e.what());
                } catch (...) {
                    spdlog::error("UI event listener failed");
                }
            }
        }
    }

private:
    struct Entry {
        Id id;
        Fn fn;
    };
    Id Add(std::vector<Entry>& list, Fn fn) {
        list.push_back({++next_, std::move(fn)});
        return next_;
    }
    static void Erase(std::vector<Entry>& list, Id id) {
        std::erase_if(list, [id](const Entry& e) { return e.id == id; });
    }
    std::vector<Entry> persistent_, runtime_;
    Id next_ = 0;
};

}  // namespace engine::ui
