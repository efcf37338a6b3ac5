#pragma once
// Hand-off from worker threads to the main thread. Post() may be called from
// any thread; RunPending() runs on the main thread once a frame, in order.
#include <functional>

namespace engine::MainThread {

void Post(std::function<void()> fn);
// Runs what was posted before this call; returns how many ran.
int RunPending();
bool HasPending();
// Called (on the posting thread) after each Post, so a sleeping frame loop
// wakes for the continuation. Empty by default; the window loop sets it.
void SetWakeUp(std::function<void()> fn);

}  // namespace engine::MainThread
