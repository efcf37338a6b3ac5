#pragma once
// A small worker pool for Component::RunTask: jobs run in order of posting on
// one worker thread; their continuations come back through MainThread::Post.
#include <functional>

namespace engine {

class Tasks {
public:
    static void Run(std::function<void()> job);
    // Blocks until every posted job has finished (its continuation may still
    // be waiting in MainThread). For tests and shutdown.
    static void WaitIdle();
    // Finishes the queued jobs and stops the worker; Run starts it again.
    // While it waits, Stopping() holds, so long jobs that poll it give up.
    static void Shutdown();
    static bool Stopping();
    static int Pending();
};

}  // namespace engine
