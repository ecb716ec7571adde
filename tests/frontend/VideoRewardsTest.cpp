/*
 * Follows the store's rewarded-video offers from the request to the payout, over a running ad
 * layer, an economy store and a temporary preference store. An offer asks for a video, the test
 * plays it to its end, and the reward then shows in the economy's totals. Other tests cover the
 * paths that must pay nothing: no network, no item in shortage, no ad manager, or a screen
 * replaced while its video was up.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ads/AdLayerFixture.h"
#include "frontend/UnsufficienctAmountPanel.h"
#include "frontend/VideoRewards.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/AdScreen.h"
#include "progress/Data_Store.h"
#include "progress/PrefKeys.h"
#include "support/TestPreferenceStore.h"

using namespace platform;

namespace {

// The store's offers over an economy store, beside the ad layer; the amounts are the scene's.
constexpr std::string_view kShop = R"({"objects": [
    {"id": "economy", "components": [{"type": "Data_Store"}]},
    {"id": "connection", "components": [{"type": "ConnectionavailabiltyModified", "NonetworkPanel": "noNet"}]},
    {"id": "noNet", "active": false},
    {"id": "funds", "components": [{"type": "UnsufficienctAmountPanel", "thisPanel": "fundsPanel",
        "AdReady": true, "itmeIcons": ["health", "grenade", "coins"]}]},
    {"id": "fundsPanel", "active": false},
    {"id": "rewards", "components": [{"type": "VideoRewards", "CoinsReward": 250, "GrenadesReward": 3,
        "HealthBoxesReward": 4, "RewardedSequence": 0}]}]})";

class VideoRewardsTest : public Morvane::testing::AdLayerFixture {
  protected:
    void openShop() {
        // The ad layer comes up before the shop, and the frame after the load lets the shop's
        // components start before a test calls them.
        startWithAdsUp();
        writeScene("shop", kShop);
        ASSERT_TRUE(scenes().loadNow("shop")) << logText();
        runFor(kFrame);
    }
    VideoRewards& rewards() { return component<VideoRewards>("rewards"); }
    Data_Store& economy() { return component<Data_Store>("economy"); }
    // The rewarded video up, watched to its end and past the reward step's wait.
    void watchVideo() {
        // Call this right after an offer: the video gets one second to appear. A failed assertion
        // leaves only this helper, so the calling test still goes on to its own checks.
        runFor(1);
        ASSERT_TRUE(AdScreen::watchToEnd()) << "no rewarded video showing";
        runFor(0.2);
    }

    // Built after the base fixture, whose assets() directory holds its file, and destroyed before
    // it.
    platform::testing::TestPreferenceStore prefs_{assets() / "prefs.db"};
};

TEST_F(VideoRewardsTest, EachOfferGrantsItsConfiguredAmountOnceWhenWatched) {
    openShop();
    rewards().WatchForCoins();
    watchVideo();
    rewards().WatchForGrenades();
    watchVideo();
    rewards().WatchForHealthBoxes();
    watchVideo();
    // A reward signal with no new offer behind it must not repeat the last payout, or the health
    // total would read 8, not 4.
    ads().RewardUser();
    runFor(0.2);
    EXPECT_EQ(economy().totalScore, 250);
    EXPECT_EQ(economy().TotalGernade, 3);
    EXPECT_EQ(economy().TotalHealthPackets, 4);
    EXPECT_EQ(Prefs::getFloat(PrefKeys::TotalScore), 250);
}

TEST_F(VideoRewardsTest, TheShortageRewardsTheFlaggedItemAndClosesThePanel) {
    openShop();
    // The flag names grenades as the missing item, so the shortage video pays the configured 3
    // grenades and no coins. The payout also has to put the flag back to 0.
    Prefs::setInt(PrefKeys::Gernades, 1);
    component<UnsufficienctAmountPanel>("funds").ShowUnsuffienPanel();
    rewards().WatchForShortage();
    watchVideo();
    EXPECT_EQ(economy().TotalGernade, 3);
    EXPECT_EQ(economy().totalScore, 0);
    EXPECT_FALSE(object("fundsPanel").activeSelf());
    EXPECT_EQ(Prefs::getInt(PrefKeys::Gernades), 0);

    clearLog();
    // The payout above cleared the flag, so this second request has no item to reward and must
    // leave no reward pending.
    rewards().WatchForShortage();
    EXPECT_EQ(logged("the insufficient-funds panel is open for no item"), 1u) << logText();
    EXPECT_FALSE(Morvane::AdManager::OnRewardEarned);
}

TEST_F(VideoRewardsTest, AStoreOfferLeavesNoItemFlagBehindForALaterShortage) {
    openShop();
    component<UnsufficienctAmountPanel>("funds").WatchVide_Health();  // the offer button's first binding
    rewards().WatchForHealthBoxes();
    EXPECT_EQ(Prefs::getInt(PrefKeys::Health), 0);
}

TEST_F(VideoRewardsTest, OfflineNoVideoIsAskedFor) {
    openShop();
    // The network goes away only after the shop and the ads are up, so the offer itself has to
    // notice the loss.
    Device::setInternetReachability(Reachability::NotReachable);
    rewards().WatchForCoins();
    EXPECT_FALSE(Morvane::AdManager::OnRewardEarned);
    EXPECT_FALSE(active("adLoadingCanvas"));
}

TEST_F(VideoRewardsTest, AVideoThatEndsAfterItsScreenHasGoneGrantsNothing) {
    openShop();
    rewards().WatchForCoins();
    runFor(1);
    // The component that asked for the video is replaced while the video is still up. Its 250
    // coins must not land in the new screen's store.
    ASSERT_TRUE(scenes().loadNow("shop")) << logText();  // a fresh copy of the screen and its store
    ASSERT_TRUE(AdScreen::watchToEnd());
    runFor(0.2);
    EXPECT_EQ(economy().totalScore, 0);
}

TEST_F(VideoRewardsTest, WithoutAnAdManagerAnOfferIsOneLineAndGrantsNothing) {
    // The scene is loaded without openShop, so the ad layer is never started before the offer is
    // made.
    writeScene("shop", kShop);
    ASSERT_TRUE(scenes().loadNow("shop")) << logText();
    runFor(kFrame);
    clearLog();
    rewards().WatchForCoins();
    EXPECT_EQ(logged("video rewards: no ad manager"), 1u) << logText();
    EXPECT_FALSE(Morvane::AdManager::OnRewardEarned);
    EXPECT_EQ(economy().totalScore, 0);
}

}  // namespace
