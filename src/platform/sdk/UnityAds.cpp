/*
 * Simulates initialize, load and show for Unity Ads with static state and one call queue. Requests
 * post their answers to the queue, and poll() runs them on a later frame, reaching the listener
 * through a ListenerRef that reads null once it is gone. The order matters: initialize must have
 * answered before a load can succeed, and the load must have answered before show finds the
 * placement in loaded_. A show that starts uses the placement up and leaves AdScreen two closures
 * that report how the ad ended.
 */
#include "platform/sdk/UnityAds.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/core/PlatformServices.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkCallQueue.h"

namespace platform {
namespace {

// A function-local static is built on first use, so the queue does not depend on the order in
// which static objects of different source files are set up.
SdkCallQueue& answers() {
    static SdkCallQueue queue;
    return queue;
}

const bool registered =
    PlatformServices::add({"unity ads", [] { UnityAds::reset(); }, [] { UnityAds::poll(); }});

// Answers to a listener that may be gone by the time they come.
template <class Listener, class Call>
void answer(Listener* listener, Call call, double delaySeconds = 0) {
    // A listener passed in must still be alive here, as ListenerRef asks for its lifetime at once.
    // Null is allowed: the ref reads null and the call is dropped when due.
    answers().post(
        [held = ListenerRef<Listener>(listener), call = std::move(call)] {
            if (Listener* target = held.get()) {
                call(*target);
            }
        },
        delaySeconds);
}

}  // namespace

void UnityAds::initialize(const std::string& gameId, bool testMode,
                          UnityAdsInitializationListener* listener) {
    // A second start while the first is under way is ignored, as the SDK does.
    if (initialized_ || initializing_) {
        return;
    }
    // Holds off a second start until the queued answer clears it. After a failure both flags are
    // false, so the game may try again.
    initializing_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    // The start finishes whether or not its listener is still there to hear of it.
    answers().post([held = ListenerRef<UnityAdsInitializationListener>(listener)] {
        initializing_ = false;
        UnityAdsInitializationListener* target = held.get();
        // initError_ is read when the answer runs, so a switch flipped after the call still
        // decides the outcome. An empty game ID takes precedence over it.
        if (gameId_.empty() || initError_) {
            if (target != nullptr) {
                target->onInitializationFailed(
                    gameId_.empty() ? UnityAdsInitializationError::InvalidArgument
                                    : UnityAdsInitializationError::InternalError,
                    gameId_.empty() ? "Game ID is empty"
                                    : "Initialization failed: the network could not be reached");
            }
            return;
        }
        // Set before the listener is told, so that it can call load from inside
        // onInitializationComplete.
        initialized_ = true;
        if (target != nullptr) {
            target->onInitializationComplete();
        }
    });
}

void UnityAds::load(const std::string& placementId, UnityAdsLoadListener* listener) {
    // Judged at the call: a load made while the start is still pending fails, even if the start
    // completes before this answer is delivered.
    if (!initialized_) {
        answer(listener, [placementId](UnityAdsLoadListener& target) {
            target.onUnityAdsFailedToLoad(placementId, UnityAdsLoadError::InitializeFailed,
                                          "Unity Ads is not initialized");
        });
        return;
    }
    if (placementId.empty()) {
        answer(listener, [placementId](UnityAdsLoadListener& target) {
            target.onUnityAdsFailedToLoad(placementId, UnityAdsLoadError::InvalidArgument,
                                          "Placement ID is empty");
        });
        return;
    }
    // Whether it fills is decided when it answers; the placement is loaded even if the listener has gone.
    answers().post(
        [held = ListenerRef<UnityAdsLoadListener>(listener), placementId] {
            UnityAdsLoadListener* target = held.get();
            // fill_ is read now but latency_ was read when load was called, so changing them
            // during the wait affects this load's fill and not its delay.
            if (fill_) {
                // Recorded before the callback, so a listener may call show from inside
                // onUnityAdsAdLoaded.
                loaded_.insert(placementId);
                if (target != nullptr) {
                    target->onUnityAdsAdLoaded(placementId);
                }
            } else if (target != nullptr) {
                target->onUnityAdsFailedToLoad(placementId, UnityAdsLoadError::NoFill,
                                               "No fill for placement " + placementId);
            }
        },
        latency_);
}

void UnityAds::show(const std::string& placementId, UnityAdsShowListener* listener) {
    // Capturing by reference is enough as fail runs only during show; the lambda it queues
    // outlives show and therefore takes copies.
    auto fail = [&](UnityAdsShowError error, std::string message) {
        answer(listener, [placementId, error, message = std::move(message)](UnityAdsShowListener& target) {
            target.onUnityAdsShowFailure(placementId, error, message);
        });
    };
    if (!initialized_) {
        fail(UnityAdsShowError::NotInitialized, "Unity Ads is not initialized");
        return;
    }
    if (!loaded_.contains(placementId)) {
        fail(UnityAdsShowError::NotReady, "Placement " + placementId + " is not ready");
        return;
    }
    if (showError_) {
        // A playback failure uses the ad up too: the placement must be loaded again before the
        // next show.
        loaded_.erase(placementId);
        fail(UnityAdsShowError::VideoPlayerError, "The video player could not play the ad");
        return;
    }
    // The user's close and the watch to the end each answer the show once, on a later frame.
    auto complete = [held = ListenerRef<UnityAdsShowListener>(listener),
                     placementId](UnityAdsShowCompletionState state) {
        // Works in two stages: AdScreen runs this closure when the ad ends, and it only queues the
        // answer. The listener's lifetime is checked again here and once more on delivery.
        return [held, placementId, state] {
            answer(held.get(), [placementId, state](UnityAdsShowListener& target) {
                target.onUnityAdsShowComplete(placementId, state);
            });
        };
    };
    const std::uint64_t token = AdScreen::cover(
        {"unity", isRewardedPlacement(placementId) ? "rewarded" : "interstitial", placementId,
         complete(UnityAdsShowCompletionState::Skipped), complete(UnityAdsShowCompletionState::Completed)});
    // A token of 0 means the screen refused the ad. The placement stays in loaded_, so it can be
    // shown later without a new load.
    if (token == 0) {
        fail(UnityAdsShowError::AlreadyShowing, "Another ad is already showing");
        return;
    }
    loaded_.erase(placementId);
    // Queued before show returns, so a close in the same frame still reports after the start:
    // equal due times run in posting order.
    answer(listener,
           [placementId](UnityAdsShowListener& target) { target.onUnityAdsShowStart(placementId); });
}

// Finds "reward" in any case, so "Rewarded_Android" counts and "Interstitial" does not. The
// unsigned char parameter matters because std::tolower is undefined for negative values.
bool UnityAds::isRewardedPlacement(const std::string& placementId) {
    std::string lower = placementId;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return lower.find("reward") != std::string::npos;
}

void UnityAds::poll() {
    answers().poll();
}

void UnityAds::reset() {
    // Pending answers go first: one left over from before could otherwise mark the fresh state
    // initialized or add a placement to loaded_.
    answers().clear();
    initialized_ = false;
    initializing_ = false;
    gameId_.clear();
    testMode_ = false;
    loaded_.clear();
    fill_ = true;
    latency_ = kDefaultLatencySeconds;
    initError_ = false;
    showError_ = false;
}

// For scripts: `get UnityAds.isInitialized`.
REGISTER_TYPE(UnityAds) {
    type.staticProperty("isInitialized", &UnityAds::isInitialized)
        .staticProperty("gameId", &UnityAds::gameId)
        .staticProperty("testMode", &UnityAds::testMode);
}

}  // namespace platform
