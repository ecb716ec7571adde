/*
 * Declares the terms in which the second ad network reports back: enums for failures, completion
 * and banner places, and abstract listeners for initialisation, loading and showing. The listeners
 * share the SdkListener base and their callbacks are pure virtual, so an implementer has to define
 * the full set of its interface. Failure callbacks carry an enum value to branch on together with
 * a message text.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/SdkListener.h"

namespace platform {

// The second ad network's kinds of failure and completion. toString gives the SDK's own names
// ("NO_FILL"), which the game writes into its log lines.
enum class UnityAdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
// The numbers follow the order of writing: InitializeFailed is 0 and Unknown is 5, so a zeroed
// value means a real error here, not an unknown one.
enum class UnityAdsLoadError { InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout, Unknown };
// As with the load errors, zero is a real error (NotInitialized) and Unknown comes last, as 7.
enum class UnityAdsShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Unknown
};
// The numbers are the SDK's: skipped 0, completed 1, unknown 2.
enum class UnityAdsShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };
// Where the banner sits: the SDK's numbers 0..6.
enum class UnityBannerPosition {
    // The values come from the order alone (TopLeft 0, BottomCenter 4, Center 6), so inserting or
    // moving a name changes the numbers after it.
    TopLeft,
    TopCenter,
    TopRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Center
};

[[nodiscard]] std::string_view toString(UnityAdsInitializationError error);
[[nodiscard]] std::string_view toString(UnityAdsLoadError error);
[[nodiscard]] std::string_view toString(UnityAdsShowError error);
[[nodiscard]] std::string_view toString(UnityAdsShowCompletionState state);

class UnityAdsInitializationListener : public SdkListener {
  public:
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(UnityAdsInitializationError error, const std::string& message) = 0;
};

// Both answers name the placement, which lets one listener serve loads of several placements.
class UnityAdsLoadListener : public SdkListener {
  public:
    virtual void onUnityAdsAdLoaded(const std::string& placementId) = 0;
    virtual void onUnityAdsFailedToLoad(const std::string& placementId, UnityAdsLoadError error,
                                        const std::string& message) = 0;
};

class UnityAdsShowListener : public SdkListener {
  public:
    virtual void onUnityAdsShowFailure(const std::string& placementId, UnityAdsShowError error,
                                       const std::string& message) = 0;
    virtual void onUnityAdsShowStart(const std::string& placementId) = 0;
    virtual void onUnityAdsShowClick(const std::string& placementId) = 0;
    // A skipped show also arrives here and not as a failure, so code that grants a reward has to
    // check the state for Completed.
    virtual void onUnityAdsShowComplete(const std::string& placementId,
                                        UnityAdsShowCompletionState state) = 0;
};

}  // namespace platform
