/*
 * Fills in the event callbacks of a full-screen ad so that each event is logged under the caller's
 * wording, and turns SDK errors into log text.
 */
#include "ads/FullScreenAdEvents.h"

#include <utility>

#include "platform/log/Log.h"

using platform::Log;
using platform::mobileads::AdError;
using platform::mobileads::AdValue;

namespace Morvane {

// Assigns the callbacks, so a handler set earlier on the same ad is replaced. Each lambda holds
// its own copy of subject, because the events come after this call has returned. An empty function
// or nullptr for a reaction means that the event is only logged.
void FullScreenAdEvents::attach(platform::mobileads::FullScreenAd& ad, const std::string& subject,
                                std::function<void()> onClosed, std::function<void()> onFailedToOpen) {
    ad.onAdPaid = [subject](const AdValue& value) {
        Log::log("{} paid {} {}.", subject, value.value, value.currencyCode);
    };
    ad.onAdImpressionRecorded = [subject] { Log::log("{} recorded an impression.", subject); };
    ad.onAdClicked = [subject] { Log::log("{} was clicked.", subject); };
    ad.onAdFullScreenContentOpened = [subject] { Log::log("{} full screen content opened.", subject); };
    ad.onAdFullScreenContentClosed = [subject, onClosed = std::move(onClosed)] {
        Log::log("{} full screen content closed.", subject);
        if (onClosed) {
            onClosed();
        }
    };
    // Here the slot's reaction runs before the log line, while on closing the log line comes
    // first.
    ad.onAdFullScreenContentFailed = [subject,
                                      onFailedToOpen = std::move(onFailedToOpen)](const AdError& error) {
        if (onFailedToOpen) {
            onFailedToOpen();
        }
        Log::error("{} failed to open full screen content with error : {}", subject, text(error));
    };
}

// Load errors go through here as well as show errors, so both read alike in the log.
std::string FullScreenAdEvents::text(const AdError& error) {
    return error.getMessage();
}

}  // namespace Morvane
