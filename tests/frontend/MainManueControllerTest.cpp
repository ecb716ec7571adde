/*
 * Drives a main menu built from a JSON scene and checks which panels its buttons show, which ad
 * requests they record, and what reaches the device as an opened page, a shared text or a quit.
 * SetUp clears the device, loads the scene and runs one frame, so the menu's start() has run and
 * its first ads are already requested when a test body begins. Buttons are pressed by calling the
 * controller's methods directly. Results are read from the objects' active flags, the ad manager's
 * request list, the time scale and the last values held by Device.
 */
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "frontend/ConnectionavailabiltyModified.h"
#include "frontend/FrontendFixture.h"
#include "frontend/MainManueController.h"
#include "frontend/UnsufficienctAmountPanel.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

using Requests = std::vector<std::string>;
using Operation = void (MainManueController::*)();

// Must equal storeDetailsAddress followed by packageName in kMenuScene, so a change to either of
// those has to be made here too.
constexpr const char* kDetailsPage =
    "https://play.google.com/store/apps/details?id=com.brindlewick.strikeforce";

// The main menu with every screen it opens, the no-network panel and an insufficient-funds panel.
constexpr const char* kMenuScene = R"({"objects": [
    {"id": "ads", "components": [{"type": "AdManager"}]},
    {"id": "connection", "components": [{"type": "ConnectionavailabiltyModified", "NonetworkPanel": "noNetwork"}]},
    {"id": "noNetwork", "active": false},
    {"id": "fundsController", "components": [{"type": "UnsufficienctAmountPanel", "thisPanel": "funds"}]},
    {"id": "funds", "active": false},
    {"id": "main", "components": [{"type": "MainManueController", "CurrentPanel": "main", "NextPanel": "shop",
        "SettingPanel": "settings", "StorePanel": "store", "DailyRewardPanel": "daily", "SpinPanel": "spin",
        "ExitPanel": "exit",
        "storeDetailsAddress": "https://play.google.com/store/apps/details?id=",
        "developerPageAddress": "https://play.google.com/store/apps/developer?id=",
        "developerId": "Brindlewick+Games",
        "privacyPolicyAddress": "https://brindlewick.example/privacy",
        "packageName": "com.brindlewick.strikeforce", "productName": "Strike Force"}]},
    {"id": "shop", "active": false},
    {"id": "settings", "active": false},
    {"id": "store", "active": false},
    {"id": "daily", "active": false},
    {"id": "spin", "active": false},
    {"id": "exit", "active": false}]})";

class MainManueControllerTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        Device::reset();
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on to look up
        // objects of a scene that did not load.
        ASSERT_TRUE(loadScene(kMenuScene)) << logText();
        runFrames(1);
    }
    void TearDown() override { Device::reset(); }

    MainManueController& menu() { return component<MainManueController>("main"); }
    Morvane::AdManager& ads() { return component<Morvane::AdManager>("ads"); }
    bool shown(std::string_view id) { return object(id).activeSelf(); }
    static void goOffline() { Device::setInternetReachability(Reachability::NotReachable); }
};

// The time scale is set to 0 first, so the 1 read afterwards can only come from start().
TEST_F(MainManueControllerTest, BeforeItsFirstFrameTimeRunsAndTheMenuStatesItsAds) {
    Time::setTimeScale(0);
    // SetUp's frame already made the first call and the request list accumulates, so the same four
    // requests are expected twice, eight in all.
    menu().start();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(ads().requests,
              (Requests{"ShowBanner", "ShowBanner02", "RequestInterstitial", "HideAdmobBannerRectangle",
                        "ShowBanner", "ShowBanner02", "RequestInterstitial", "HideAdmobBannerRectangle"}))
        << "once when the scene started, once now";
}

// Replacing buttons (PlayButton, SettingButton, DailyRewardPBtn) hide the menu, while SpinBtn and
// StoreBtn leave it active under the new panel; menuStays says which is expected.
TEST_F(MainManueControllerTest, ScreenButtonsReplaceTheMenuOrOpenOverIt) {
    const struct {
        Operation press;
        const char* panel;
        bool menuStays;
    } cases[] = {
        {&MainManueController::PlayButton, "shop", false},
        {&MainManueController::SettingButton, "settings", false},
        {&MainManueController::DailyRewardPBtn, "daily", false},
        {&MainManueController::SpinBtn, "spin", true},
        {&MainManueController::StoreBtn, "store", true},
    };
    for (const auto& c : cases) {
        // A replacing button leaves the menu hidden for the next row. Without this line the
        // SpinBtn row would find it still hidden by DailyRewardPBtn and fail.
        object("main").setActive(true);
        object(c.panel).setActive(false);
        (menu().*c.press)();
        EXPECT_TRUE(shown(c.panel)) << c.panel;
        EXPECT_EQ(shown("main"), c.menuStays) << c.panel;
    }
}

// Order matters in the expected list: the interstitial is shown first, and the request for the
// next one follows with a delay argument of 2.
TEST_F(MainManueControllerTest, PlayAndQuitShowAnInterstitialAndLoadTheNextLater) {
    // Drops the four requests made by start(), leaving just those of the button.
    ads().ClearRequests();
    menu().PlayButton();
    EXPECT_EQ(ads().requests, (Requests{"ExecuteSequence_Interstitial(0)", "RequestInterstitialDelayed(2)"}));

    ads().ClearRequests();
    // PlayButton hid the menu, and the check below that it stays up under the confirmation needs
    // it active beforehand.
    object("main").setActive(true);
    menu().QuitButton();
    EXPECT_TRUE(shown("exit"));
    EXPECT_TRUE(shown("main")) << "the confirmation shows over the menu";
    EXPECT_EQ(ads().requests, (Requests{"ExecuteSequence_Interstitial(0)", "RequestInterstitialDelayed(2)"}));
}

TEST_F(MainManueControllerTest, NoClosesTheConfirmationOnlyAndYesQuits) {
    menu().QuitButton();
    menu().NoBtnClick();
    EXPECT_FALSE(shown("exit"));
    EXPECT_TRUE(shown("main"));
    EXPECT_FALSE(Device::quitRequested());

    // The confirmation has to be opened again because NoBtnClick closed it; otherwise the check
    // that YesBtnClick hides it would prove nothing.
    menu().QuitButton();
    menu().YesBtnClick();
    EXPECT_FALSE(shown("exit"));
    EXPECT_TRUE(Device::quitRequested());
}

// Three buttons on two kinds of network make six presses, and the no-network panel must stay
// closed for each of them.
TEST_F(MainManueControllerTest, OnlineButtonsOpenTheirPagesOverEitherNetwork) {
    const struct {
        Operation press;
        const char* address;
    } cases[] = {
        {&MainManueController::RateUs, kDetailsPage},
        {&MainManueController::MoreGames,
         "https://play.google.com/store/apps/developer?id=Brindlewick+Games"},
        {&MainManueController::PrivacyButton, "https://brindlewick.example/privacy"},
    };
    for (Reachability network :
         {Reachability::ReachableViaLocalAreaNetwork, Reachability::ReachableViaCarrierDataNetwork}) {
        for (const auto& c : cases) {
            // Resetting before every press empties the last opened address, so a button that opens
            // nothing cannot pass on the address left by an earlier round. The network is chosen
            // after the reset, so it is the one the press sees.
            Device::reset();
            Device::setInternetReachability(network);
            (menu().*c.press)();
            EXPECT_EQ(Device::lastOpenedUrl(), c.address);
            EXPECT_FALSE(shown("noNetwork"));
        }
    }
}

TEST_F(MainManueControllerTest, ShareSendsTheProductNameAndTheStorePageOnTwoLines) {
    menu().ShareButtonClick();
    EXPECT_EQ(Device::lastSharedText(), std::string("Strike Force\n") + kDetailsPage);
}

// Device is reset in SetUp and not between presses, so the empty address and shared text show that
// none of the presses so far let anything out.
TEST_F(MainManueControllerTest, OfflineTheOnlineButtonsPauseUnderTheNoNetworkPanel) {
    for (Operation press : {&MainManueController::RateUs, &MainManueController::MoreGames,
                            &MainManueController::PrivacyButton, &MainManueController::ShareButtonClick}) {
        goOffline();
        // The previous press left the panel open and time stopped. Both are put back so that each
        // of the four buttons has to raise the panel and pause by itself.
        object("noNetwork").setActive(false);
        Time::setTimeScale(1);
        (menu().*press)();
        EXPECT_TRUE(shown("noNetwork"));
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_EQ(Device::lastOpenedUrl(), "");
        EXPECT_EQ(Device::lastSharedText(), "");
    }
}

TEST_F(MainManueControllerTest, ClosingTheNoNetworkPanelResumesAndClosesTheInsufficientFundsPanel) {
    // A missing preference also reads as 0, so the flag is set to 1 here to make its clearing
    // visible at the end.
    Prefs::setInt(PrefKeys::Gernades, 1);
    component<UnsufficienctAmountPanel>("fundsController").ShowUnsuffienPanel();
    goOffline();
    menu().RateUs();
    // These stop the test if either panel failed to open, since the checks after closing would
    // also pass for panels that were never up.
    ASSERT_TRUE(shown("noNetwork"));
    ASSERT_TRUE(shown("funds"));

    component<ConnectionavailabiltyModified>("connection").CloseNonetworkPanel();
    EXPECT_FALSE(shown("noNetwork"));
    EXPECT_FALSE(shown("funds"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::Gernades), 0) << "the panel's flags are cleared";
}

// No frame runs between addComponent and the check, so registration has to happen on creation. The
// scene's own connection object registered earlier and is replaced by the newer one.
TEST_F(MainManueControllerTest, TheLastConnectionCheckCreatedIsTheOneRegistered) {
    GameObject& second = world().create("second");
    auto& check = second.addComponent<ConnectionavailabiltyModified>();
    EXPECT_EQ(ConnectionavailabiltyModified::share.get(), &check);
}

}  // namespace
