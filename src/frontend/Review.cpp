/*
 * Runs the review flow as a task: request the review info, wait, launch with it, wait again, and
 * end quietly on an error at either step.
 */
#include "frontend/Review.h"

#include "platform/core/TypeRegistry.h"

using namespace platform;

void Review::ShowInAppReview() {
    startTask(ProcessInAppReview());
}

Task Review::ProcessInAppReview() {
    _reviewManager = ReviewManager{};
    const ReviewOperation<PlayReviewInfo> request = _reviewManager.requestReviewFlow();
    co_await WaitUntil{[&request] { return request.isDone(); }};
    if (request.error() != ReviewErrorCode::NoError) {
        co_return;
    }
    // getResult is read only after the error check, because the launch needs the info a successful
    // request yields.
    const ReviewOperation<ReviewLaunched> launch = _reviewManager.launchReviewFlow(request.getResult());
    co_await WaitUntil{[&launch] { return launch.isDone(); }};
    if (launch.error() != ReviewErrorCode::NoError) {
        co_return;
    }
    co_await NextFrame{};
}

REGISTER_TYPE(Review) {
    type.operation("ShowInAppReview", &Review::ShowInAppReview)
        .task("ProcessInAppReview", &Review::ProcessInAppReview);
}
