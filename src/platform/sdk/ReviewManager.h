#pragma once

#include <cstdint>

#include "platform/core/Time.h"

namespace platform {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow };

// What a granted review request hands to the launch.
struct PlayReviewInfo {
    std::uint64_t flow = 0;
};

// An asynchronous request of the review service: it completes on a later frame, never inside the call that
// made it, with NoError or an error code (and, for a request, the review information).
template <class Result>
class ReviewOperation {
  public:
    // An operation that never completes: what a client that made no request holds.
    ReviewOperation() = default;
    ReviewOperation(std::uint64_t madeOnFrame, ReviewErrorCode error, Result result)
        : madeOnFrame_(madeOnFrame), error_(error), result_(result), valid_(true) {}

    [[nodiscard]] bool isDone() const { return valid_ && Time::frameCount() > madeOnFrame_; }
    // What it completed with; meaningful once isDone().
    [[nodiscard]] ReviewErrorCode error() const { return error_; }
    [[nodiscard]] const Result& getResult() const { return result_; }

  private:
    std::uint64_t madeOnFrame_ = 0;
    ReviewErrorCode error_ = ReviewErrorCode::ErrorRequestingFlow;
    Result result_{};
    bool valid_ = false;
};

struct ReviewLaunched {};

// The store's in-app review service, simulated: whether requests succeed is set by `sim review ok|error`,
// and the console reads how many flows were requested and shown.
class ReviewManager {
  public:
    [[nodiscard]] ReviewOperation<PlayReviewInfo> requestReviewFlow();
    [[nodiscard]] ReviewOperation<ReviewLaunched> launchReviewFlow(const PlayReviewInfo& info);

    [[nodiscard]] static bool failing() { return failing_; }
    static void setFailing(bool failing) { failing_ = failing; }
    [[nodiscard]] static int requestedFlows() { return requestedFlows_; }
    [[nodiscard]] static int launchedFlows() { return launchedFlows_; }
    // A launched flow puts the store's small review dialog over the game until the user answers it; the
    // flow's completion does not wait for that, as the store tells the app nothing of the answer.
    [[nodiscard]] static bool dialogShowing() { return dialogShowing_; }
    // The user leaves the dialog, rating or not; false when none is up.
    static bool dismissDialog();
    // Back to a service that grants every request, with nothing counted.
    static void reset();

  private:
    static inline bool failing_ = false;
    static inline int requestedFlows_ = 0;
    static inline int launchedFlows_ = 0;
    static inline bool dialogShowing_ = false;
    static inline std::uint64_t nextFlow_ = 1;
};

}  // namespace platform
