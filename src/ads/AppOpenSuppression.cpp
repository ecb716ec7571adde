/*
 * Lowers the ad manager's app-open flag at once and starts a task on the given owner that raises
 * it after a wait.
 */
#include "ads/AppOpenSuppression.h"

#include "ads/AdManager.h"

namespace Morvane {

void AppOpenSuppression::suppress(platform::Behaviour& owner) {
    if (AdManager* manager = AdManager::Instance()) {
        manager->appopenAfterInit = false;
    }
    owner.startTask(reEnable());
}

platform::Task AppOpenSuppression::reEnable() {
    // The manager is fetched anew after the wait, not carried across it.
    co_await platform::WaitForRealSeconds{kSeconds};
    if (AdManager* manager = AdManager::Instance()) {
        manager->appopenAfterInit = true;
    }
}

}  // namespace Morvane
