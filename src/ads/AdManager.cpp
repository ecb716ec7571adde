#include "ads/AdManager.h"

#include <utility>

#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/ValueTypes.h"
#include "platform/log/Log.h"

using platform::Engine;
using platform::Log;

REGISTER_TYPE_AS(Morvane::AdManager, "AdManager") {
    using Morvane::AdManager;
    type.field("MenuSceneName", &AdManager::MenuSceneName)
        .field("requests", &AdManager::requests)
        .operation("ShowBanner", &AdManager::ShowBanner)
        .operation("HideBanner", &AdManager::HideBanner)
        .operation("ShowBanner02", &AdManager::ShowBanner02)
        .operation("HideBanner02", &AdManager::HideBanner02)
        .operation("ShowAdmobBannerRectangle", &AdManager::ShowAdmobBannerRectangle)
        .operation("HideAdmobBannerRectangle", &AdManager::HideAdmobBannerRectangle)
        .operation("RequestInterstitial", &AdManager::RequestInterstitial)
        .operation("RequestInterstitialDelayed", &AdManager::RequestInterstitialDelayed)
        .operation("ExecuteSequence_Interstitial", &AdManager::ExecuteSequence_Interstitial)
        .operation("ClearRequests", &AdManager::ClearRequests)
        .task("LoadMenuScene", &AdManager::LoadMenuScene);
}

namespace Morvane {

void AdManager::awake() {
    Engine::current().world().markPersistent(gameObject());
}

void AdManager::start() {
    // Only the boot scene's manager names the menu; one placed elsewhere just takes requests.
    if (!MenuSceneName.empty()) {
        startTask(LoadMenuScene());
    }
}

void AdManager::ShowBanner() {
    record("ShowBanner");
}

void AdManager::HideBanner() {
    record("HideBanner");
}

void AdManager::ShowBanner02() {
    record("ShowBanner02");
}

void AdManager::HideBanner02() {
    record("HideBanner02");
}

void AdManager::ShowAdmobBannerRectangle() {
    record("ShowAdmobBannerRectangle");
}

void AdManager::HideAdmobBannerRectangle() {
    record("HideAdmobBannerRectangle");
}

void AdManager::RequestInterstitial() {
    record("RequestInterstitial");
}

void AdManager::RequestInterstitialDelayed(float delayTime) {
    record("RequestInterstitialDelayed(" + platform::floatType()->format(&delayTime) + ")");
}

void AdManager::ExecuteSequence_Interstitial(int sequenceNo) {
    record("ExecuteSequence_Interstitial(" + std::to_string(sequenceNo) + ")");
}

void AdManager::ClearRequests() {
    requests.clear();
}

platform::Task AdManager::LoadMenuScene() {
    co_await platform::WaitForRealSeconds{1};
    record("RequestNewAppOpenAd");
    co_await platform::WaitForRealSeconds{9};
    co_await platform::WaitForRealSeconds{0.5f};
    Engine::current().scenes().loadScene(MenuSceneName);
}

void AdManager::record(std::string request) {
    requests.push_back(std::move(request));
}

}  // namespace Morvane
