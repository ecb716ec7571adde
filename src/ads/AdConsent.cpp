/*
 * Asks the consent SDK afresh on each call and keeps no answer, so a withdrawal counts from the
 * next request.
 */
#include "ads/AdConsent.h"

#include "platform/log/Log.h"
#include "platform/sdk/ConsentInformation.h"

namespace Morvane {

bool AdConsent::allows(std::string_view network, std::string_view what) {
    if (platform::ConsentInformation::canRequestAds()) {
        return true;
    }
    platform::Log::log("{} {} waits for consent.", network, what);
    return false;
}

}  // namespace Morvane
