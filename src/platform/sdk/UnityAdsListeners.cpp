/*
 * Gives the second ad network's error and completion enums their upper-case names, with one
 * overload for each of the four enums. Unknown breaks out of its switch to the return at the end,
 * and a number cast to the enum that matches no enumerator ends up there too. The views point at
 * string literals, so callers may keep them for the whole run.
 */
#include "platform/sdk/UnityAdsListeners.h"

namespace platform {

// No default case here: with switch warnings on, the compiler can then point out an enumerator
// that was added without a name.
std::string_view toString(UnityAdsInitializationError error) {
    switch (error) {
        case UnityAdsInitializationError::InternalError:
            return "INTERNAL_ERROR";
        case UnityAdsInitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case UnityAdsInitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
        case UnityAdsInitializationError::Unknown:
            break;
    }
    return "UNKNOWN";
}

// InitializeFailed is this enum's zero, so a value-initialised load error reads
// "INITIALIZE_FAILED", while a value-initialised initialisation error reads "UNKNOWN".
std::string_view toString(UnityAdsLoadError error) {
    switch (error) {
        case UnityAdsLoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case UnityAdsLoadError::InternalError:
            return "INTERNAL_ERROR";
        case UnityAdsLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case UnityAdsLoadError::NoFill:
            return "NO_FILL";
        case UnityAdsLoadError::Timeout:
            return "TIMEOUT";
        case UnityAdsLoadError::Unknown:
            break;
    }
    return "UNKNOWN";
}

std::string_view toString(UnityAdsShowError error) {
    switch (error) {
        case UnityAdsShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case UnityAdsShowError::NotReady:
            return "NOT_READY";
        case UnityAdsShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case UnityAdsShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case UnityAdsShowError::NoConnection:
            return "NO_CONNECTION";
        case UnityAdsShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case UnityAdsShowError::InternalError:
            return "INTERNAL_ERROR";
        case UnityAdsShowError::Unknown:
            break;
    }
    return "UNKNOWN";
}

// A state of 2 breaks out to "UNKNOWN"; a number such as 3, cast from outside the enum, matches no
// case and gets the same name.
std::string_view toString(UnityAdsShowCompletionState state) {
    switch (state) {
        case UnityAdsShowCompletionState::Skipped:
            return "SKIPPED";
        case UnityAdsShowCompletionState::Completed:
            return "COMPLETED";
        case UnityAdsShowCompletionState::Unknown:
            break;
    }
    return "UNKNOWN";
}

}  // namespace platform
