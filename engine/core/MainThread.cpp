/*
 * Keeps a queue of callables under one mutex and runs them in batches outside it. A callable may
 * therefore post again, and what it posts waits for the next RunPending.
 */
#include "engine/core/MainThread.h"

#include <spdlog/spdlog.h>

#include <deque>
#include <exception>
#include <mutex>

namespace engine::MainThread {
namespace {
std::mutex mutex;
std::deque<std::function<void()>> queue;
std::function<void()> wakeUp;  // guarded by mutex
}  // namespace

void Post(std::function<void()> fn) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(fn));
        wake = wakeUp;
    }
    // Called after the lock is released, so the hook may use this queue without deadlock.
    if (wake) wake();
}

void SetWakeUp(std::function<void()> fn) {
    std::lock_guard lock(mutex);
    wakeUp = std::move(fn);
}

bool HasPending() {
    std::lock_guard lock(mutex);
    return !queue.empty();
}

int RunPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queue);
    }
    for (auto& fn : batch) {
        // A call that throws is logged and still counted, and the rest of the batch runs.
        try {
            fn();
        } catch (const std::exception& e) {
            spdlog::error("Main-thread call failed: {}", e.what());
        } catch (...) {
            spdlog::error("Main-thread call failed with an unknown exception");
        }
    }
    return static_cast<int>(batch.size());
}

}  // namespace engine::MainThread
