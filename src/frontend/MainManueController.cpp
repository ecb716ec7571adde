/*
 * Answers the presses on the main menu's buttons. Play, settings and daily rewards replace the
 * menu panel through showInsteadOfMenu, while the spin, store and exit panels open with the menu
 * left active. Actions that lead to a web address or share one first ask the shared
 * ConnectionavailabiltyModified, and its no-network panel is raised when the answer is no. Play
 * and quit also ask the ad layer for an interstitial.
 */
#include "frontend/MainManueController.h"

#include "ads/AdManager.h"
#include "ads/Singleton.h"
#include "frontend/ConnectionavailabiltyModified.h"
#include "frontend/SocialNetworks.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"

using namespace platform;

namespace {

bool online() {
    return ConnectionavailabiltyModified::share.call(
        &ConnectionavailabiltyModified::InternetConectionAvailable);
}

void showNoNetwork() {
    ConnectionavailabiltyModified::share.call(&ConnectionavailabiltyModified::ShowNonetworkPanel);
}

// An interstitial at the pause, and the next one loaded a little later.
void interstitialNow() {
    // Both requests are skipped when there is no ad manager, and the button's own work goes on
    // unaffected.
    if (Morvane::AdManager* ads = Singleton<Morvane::AdManager>::Instance()) {
        ads->ExecuteSequence_Interstitial(0);
        ads->RequestInterstitialDelayed(2);
    }
}

}  // namespace

void MainManueController::start() {
    // The time scale is global and ShowNonetworkPanel sets it to 0, so the menu starts at normal
    // speed whatever was left behind.
    Time::setTimeScale(1);
    if (Morvane::AdManager* ads = Singleton<Morvane::AdManager>::Instance()) {
        ads->ShowBanner();
        ads->ShowBanner02();
        ads->RequestInterstitial();
        ads->HideAdmobBannerRectangle();
    }
}

void MainManueController::showInsteadOfMenu(const ObjectRef& panel) const {
    CurrentPanel.call(&GameObject::setActive, false);
    panel.call(&GameObject::setActive, true);
}

void MainManueController::PlayButton() {
    // The panels are swapped before the ad is asked for, so the next panel is in place by then.
    showInsteadOfMenu(NextPanel);
    interstitialNow();
}

void MainManueController::SettingButton() {
    showInsteadOfMenu(SettingPanel);
}

void MainManueController::DailyRewardPBtn() {
    showInsteadOfMenu(DailyRewardPanel);
}

void MainManueController::SpinBtn() {
    SpinPanel.call(&GameObject::setActive, true);
}

void MainManueController::StoreBtn() {
    StorePanel.call(&GameObject::setActive, true);
}

// The shared gate of RateUs, MoreGames and PrivacyButton: the address is opened only when the
// check passes.
void MainManueController::openOnline(const std::string& address) const {
    if (online()) {
        Device::openUrl(address);
    } else {
        showNoNetwork();
    }
}

void MainManueController::RateUs() {
    // Joined with nothing in between, so storeDetailsAddress has to end exactly where the package
    // name begins.
    openOnline(storeDetailsAddress + packageName);
}

void MainManueController::MoreGames() {
    openOnline(developerPageAddress + developerId);
}

void MainManueController::PrivacyButton() {
    openOnline(privacyPolicyAddress);
}

void MainManueController::ShareButtonClick() {
    // Has its own check because the link goes to SocialNetworks instead of being opened through
    // openOnline.
    if (!online()) {
        showNoNetwork();
        return;
    }
    SocialNetworks::ShareURL(productName, storeDetailsAddress + packageName);
}

void MainManueController::QuitButton() {
    // Only asks; the quit call is in YesBtnClick, and NoBtnClick just closes the question.
    ExitPanel.call(&GameObject::setActive, true);
    interstitialNow();
}

void MainManueController::YesBtnClick() {
    ExitPanel.call(&GameObject::setActive, false);
    Device::quit();
}

void MainManueController::NoBtnClick() {
    ExitPanel.call(&GameObject::setActive, false);
}

REGISTER_TYPE(MainManueController) {
    using C = MainManueController;
    type.field("CurrentPanel", &C::CurrentPanel)
        .field("NextPanel", &C::NextPanel)
        .field("SettingPanel", &C::SettingPanel)
        .field("StorePanel", &C::StorePanel)
        .field("DailyRewardPanel", &C::DailyRewardPanel)
        .field("SpinPanel", &C::SpinPanel)
        .field("ExitPanel", &C::ExitPanel)
        .field("storeDetailsAddress", &C::storeDetailsAddress)
        .field("developerPageAddress", &C::developerPageAddress)
        .field("developerId", &C::developerId)
        .field("privacyPolicyAddress", &C::privacyPolicyAddress)
        .field("packageName", &C::packageName)
        .field("productName", &C::productName)
        .operation("PlayButton", &C::PlayButton)
        .operation("SettingButton", &C::SettingButton)
        .operation("DailyRewardPBtn", &C::DailyRewardPBtn)
        .operation("SpinBtn", &C::SpinBtn)
        .operation("StoreBtn", &C::StoreBtn)
        .operation("RateUs", &C::RateUs)
        .operation("MoreGames", &C::MoreGames)
        .operation("PrivacyButton", &C::PrivacyButton)
        .operation("ShareButtonClick", &C::ShareButtonClick)
        .operation("QuitButton", &C::QuitButton)
        .operation("YesBtnClick", &C::YesBtnClick)
        .operation("NoBtnClick", &C::NoBtnClick);
}
