#pragma once
// Stand-in for the store's in-app review service. A request answers with a
// review information or an error; a launch shows the flow through the
// presenter the app installs (a small rating panel) and finishes when the
// presenter says so. Both answer on the main thread after the call returns
// (engine::MainThread, drained by the frame loop), never inside it. The
// outcome of the flow is not reported, as with the real service.
#include <functional>
#include <string>

namespace platform {

struct ReviewInfo {
    int id = 0;
};

struct ReviewRequestResult {
    bool isError = false;
    std::string error;
    ReviewInfo info;
};

class ReviewService {
public:
    using RequestDone = std::function<void(const ReviewRequestResult&)>;
    // Shows the flow; calls `finished` once when the player is done with it.
    using Presenter = std::function<void(std::function<void()> finished)>;

    static void RequestReviewFlow(RequestDone done);
    // An unknown or already used information finishes at once (later frame)
    // without showing anything.
    static void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done);

    static void SetPresenter(Presenter presenter);
    // Error mode: every request answers with an error.
    static void SetFailRequests(bool fail);

    static int RequestCount();
    static int LaunchCount();  // flows actually shown
    static void Reset();
};

}  // namespace platform
