#include "platform/sdk/ReviewManager.h"

#include <utility>

#include "platform/core/PlatformServices.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {

ReviewOperation<PlayReviewInfo> ReviewManager::requestReviewFlow() {
    ++requestedFlows_;
    if (failing_) {
        Log::log("review: the request of a review flow will fail");
        return {Time::frameCount(), ReviewErrorCode::ErrorRequestingFlow, PlayReviewInfo{}};
    }
    return {Time::frameCount(), ReviewErrorCode::NoError, PlayReviewInfo{nextFlow_++}};
}

ReviewOperation<ReviewLaunched> ReviewManager::launchReviewFlow(const PlayReviewInfo& info) {
    // Review information the service did not hand out cannot be launched.
    if (failing_ || info.flow == 0 || info.flow >= nextFlow_) {
        Log::log("review: the launch of review flow {} will fail", info.flow);
        return {Time::frameCount(), ReviewErrorCode::ErrorLaunchingFlow, ReviewLaunched{}};
    }
    ++launchedFlows_;
    dialogShowing_ = true;
    Log::log("review: review flow {} shown", info.flow);
    return {Time::frameCount(), ReviewErrorCode::NoError, ReviewLaunched{}};
}

bool ReviewManager::dismissDialog() {
    return std::exchange(dialogShowing_, false);
}

void ReviewManager::reset() {
    dialogShowing_ = false;
    failing_ = false;
    requestedFlows_ = 0;
    launchedFlows_ = 0;
}

REGISTER_TYPE(ReviewManager) {
    type.staticProperty("failing", &ReviewManager::failing, &ReviewManager::setFailing)
        .staticProperty("requestedFlows", &ReviewManager::requestedFlows)
        .staticProperty("launchedFlows", &ReviewManager::launchedFlows)
        .staticProperty("dialogShowing", &ReviewManager::dialogShowing);
}

namespace {

// Every engine starts with a service that grants requests; completion needs no polling, as an operation
// reads itself done once a frame has passed.
const bool reviewService = PlatformServices::add({"review", &ReviewManager::reset, nullptr});

}  // namespace

}  // namespace platform
