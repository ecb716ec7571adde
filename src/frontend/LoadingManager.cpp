#include "frontend/LoadingManager.h"

#include <functional>

#include "ads/AdManager.h"
#include "ads/Singleton.h"
#include "missions/rotateObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

constexpr int kBootSceneIndex = 0;
// The boot screen's bars take ten seconds, whatever the screen's own wait says.
constexpr float kBootFillRate = 0.1f;

// Every request goes to the ad layer's one manager; without one (a scene played on its own) none is made.
template <class... Requests>
void requestAds(Requests... requests) {
    if (Morvane::AdManager* ads = Singleton<Morvane::AdManager>::Instance()) {
        (std::invoke(requests, *ads), ...);
    }
}

bool inBootScene() {
    return Engine::current().scenes().activeScene().buildIndex == kBootSceneIndex;
}

}  // namespace

GameObject* LoadingManager::chosenPanel() const {
    if (panelIndex < 0 || static_cast<std::size_t>(panelIndex) >= gamepanesl.size()) {
        return nullptr;
    }
    return gamepanesl[static_cast<std::size_t>(panelIndex)].get();
}

void LoadingManager::onEnable() {
    // A panel-switching screen starts its bars again each time it is shown.
    if (chosenPanel() != nullptr) {
        for (const Ref<Image>& bar : LoadingBars) {
            bar.call(&Image::setFillAmount, 0.0f);
        }
    }
}

void LoadingManager::start() {
    Time::setTimeScale(1);
    startTask(Loading());
    requestAds(&Morvane::AdManager::ShowBanner, &Morvane::AdManager::HideBanner02,
               &Morvane::AdManager::ShowAdmobBannerRectangle);
}

void LoadingManager::LoadingALLBars() {
    const bool boot = inBootScene();
    for (const Ref<Image>& reference : LoadingBars) {
        Image* bar = reference.get();
        if (bar == nullptr) {
            continue;
        }
        if (bar->fillAmount() != 1) {
            if (!boot && wait <= 0) {
                bar->setFillAmount(1);  // no wait: full at once
            } else {
                const float rate = boot ? kBootFillRate : 1 / wait;
                bar->setFillAmount(bar->fillAmount() + Time::deltaTime() * rate);
            }
        } else {
            // Every spinner but the last one turns once a bar is full.
            for (std::size_t i = 0; i + 1 < RotateLoadingBars.size(); ++i) {
                if (GameObject* spinner = RotateLoadingBars[i].get()) {
                    if (auto* turning = spinner->getComponent<rotateObject>()) {
                        turning->setEnabled(true);
                    }
                }
            }
        }
    }
}

Task LoadingManager::Loading() {
    Log::log("Code In Loading");
    if (chosenPanel() != nullptr) {
        co_await WaitForSeconds{3};
        requestAds(&Morvane::AdManager::ShowBanner02, &Morvane::AdManager::HideAdmobBannerRectangle);
        if (GameObject* panel = chosenPanel()) {
            panel->setActive(true);
        }
        gameObject().setActive(false);
        co_return;
    }
    AsyOp = Engine::current().scenes().loadSceneAsync(LoadingSceneIndex);
    AsyOp->setAllowSceneActivation(false);
    while (!AsyOp->isDone()) {
        if (AsyOp->progress() >= SceneLoad::kHeldProgress) {
            if (!inBootScene()) {
                co_await WaitForSeconds{5};
                requestAds(&Morvane::AdManager::HideAdmobBannerRectangle, &Morvane::AdManager::ShowBanner02);
                AsyOp->setAllowSceneActivation(true);
            } else {
                // The boot screen never lets its load in: it keeps asking for interstitials until the ad
                // layer replaces the boot scene with the menu.
                co_await WaitForSeconds{3};
                requestAds(&Morvane::AdManager::RequestInterstitial);
                co_await WaitForSeconds{6};
                requestAds(&Morvane::AdManager::HideAdmobBannerRectangle, &Morvane::AdManager::ShowBanner02);
            }
        }
        co_await NextFrame{};
    }
}

REGISTER_TYPE(LoadingManager) {
    type.field("LoadingBars", &LoadingManager::LoadingBars)
        .field("RotateLoadingBars", &LoadingManager::RotateLoadingBars)
        .field("LoadingSceneIndex", &LoadingManager::LoadingSceneIndex)
        .field("wait", &LoadingManager::wait)
        .field("panelIndex", &LoadingManager::panelIndex)
        .field("gamepanesl", &LoadingManager::gamepanesl)
        .operation("LoadingALLBars", &LoadingManager::LoadingALLBars)
        .task("Loading", &LoadingManager::Loading);
}
