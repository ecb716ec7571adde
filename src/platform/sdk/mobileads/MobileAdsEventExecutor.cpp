/*
 * Puts the action on the same queue that carries the ads' own events and load answers.
 */
#include "platform/sdk/mobileads/MobileAdsEventExecutor.h"

#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform::mobileads {

void MobileAdsEventExecutor::executeInUpdate(std::function<void()> action) {
    MobileAdsSimulation::deliverNextFrame(std::move(action));
}

}  // namespace platform::mobileads
