/*
 * Runs posted jobs one at a time on a worker thread started on demand. One mutex guards the queue,
 * the busy count and the stopping flag; wake signals new work or shutdown, and idle signals a
 * finished job. The cancelling flag is atomic, so jobs can poll it without the lock.
 */
#include "engine/core/Tasks.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct Pool {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::function<void()>> jobs;
    int busy = 0;
    bool stopping = false;
    std::thread worker;
    std::atomic<bool> cancelling{false};
};

Pool& P() {
    static auto* p = new Pool;
    return *p;
}

void WorkerLoop() {
    Pool& p = P();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(p.mutex);
            p.wake.wait(lock, [&] { return p.stopping || !p.jobs.empty(); });
            if (p.jobs.empty()) return;  // stopping with nothing left
            job = std::move(p.jobs.front());
            p.jobs.pop_front();
            // Counted under the same lock as the pop, so WaitIdle and Pending cannot miss a job
            // between queue and execution.
            ++p.busy;
        }
        // An exception leaving the thread function would terminate the process.
        try {
            job();
        } catch (const std::exception& e) {
            spdlog::error("A worker job failed: {}", e.what());
        } catch (...) {
            spdlog::error("A worker job failed with an unknown exception");
        }
        {
            std::lock_guard lock(p.mutex);
            --p.busy;
        }
        p.idle.notify_all();
    }
}

}  // namespace

void Tasks::Run(std::function<void()> job) {
    Pool& p = P();
    {
        std::lock_guard lock(p.mutex);
        p.jobs.push_back(std::move(job));
        // True for the first job and again after Shutdown has joined the worker.
        if (!p.worker.joinable()) {
            p.stopping = false;
            p.worker = std::thread(WorkerLoop);
        }
    }
    p.wake.notify_one();
}

void Tasks::WaitIdle() {
    Pool& p = P();
    std::unique_lock lock(p.mutex);
    p.idle.wait(lock, [&] { return p.jobs.empty() && p.busy == 0; });
}

void Tasks::Shutdown() {
    Pool& p = P();
    {
        std::lock_guard lock(p.mutex);
        if (!p.worker.joinable()) return;
        p.stopping = true;
    }
    p.cancelling = true;
    p.wake.notify_all();
    // Joined without holding the mutex, which the worker needs to drain the queue before it
    // returns.
    p.worker.join();
    std::lock_guard lock(p.mutex);
    p.worker = std::thread();
    p.stopping = false;
    p.cancelling = false;
}

bool Tasks::Stopping() {
    return P().cancelling.load();
}

int Tasks::Pending() {
    Pool& p = P();
    std::lock_guard lock(p.mutex);
    return static_cast<int>(p.jobs.size()) + p.busy;
}

}  // namespace engine
