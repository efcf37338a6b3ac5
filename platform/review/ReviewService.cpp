/*
 * Plays out a review in two steps: a request hands out an id, and a launch uses it up and runs the
 * presenter. Callbacks go through MainThread::Post, so they do not run inside the call that caused
 * them. The static State has no lock.
 */
#include "platform/review/ReviewService.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <set>

#include "engine/core/MainThread.h"

namespace platform {

namespace {

struct State {
    ReviewService::Presenter presenter;
    bool failRequests = false;
    int nextId = 1;
    std::set<int> pending;  // informations handed out and not yet launched
    int requests = 0;
    int launches = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void ReviewService::RequestReviewFlow(RequestDone done) {
    ++S().requests;
    ReviewRequestResult result;
    // A failed request is counted but takes no id. Its info.id stays 0, which is never pending
    // because ids start at 1.
    if (S().failRequests) {
        result.isError = true;
        result.error = "review service unavailable";
    } else {
        result.info.id = S().nextId++;
        S().pending.insert(result.info.id);
    }
    engine::MainThread::Post([done = std::move(done), result] {
        if (done) done(result);
    });
}

void ReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) {
    // Posts once more, so done does not run inside the presenter's own callback.
    auto finish = [done = std::move(done)] {
        engine::MainThread::Post([done] {
            if (done) done();
        });
    };
    // The erase comes first, so an id is used up even when no presenter is set.
    if (S().pending.erase(info.id) == 0 || !S().presenter) {
        finish();
        return;
    }
    ++S().launches;
    // The presenter may call back more than once (a close and a destroy): finish once.
    auto once = std::make_shared<bool>(false);
    // The posted task keeps its own copy, so a later SetPresenter or Reset does not affect this
    // launch.
    auto presenter = S().presenter;
    engine::MainThread::Post([presenter, once, finish] {
        presenter([once, finish] {
            if (*once) return;
            *once = true;
            finish();
        });
    });
}

void ReviewService::SetPresenter(Presenter presenter) {
    S().presenter = std::move(presenter);
}

void ReviewService::SetFailRequests(bool fail) {
    S().failRequests = fail;
}

int ReviewService::RequestCount() {
    return S().requests;
}

int ReviewService::LaunchCount() {
    return S().launches;
}

void ReviewService::Reset() {
    // Also removes the presenter and restarts ids at 1; tasks already posted still run.
    S() = State{};
}

}  // namespace platform
