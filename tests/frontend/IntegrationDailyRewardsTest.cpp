/*
 * Tests the hook that adds each claimed daily prize to a sum kept in the preferences. A claim
 * normally starts at the panel's ClaimPrize, reaches the hook while that is enabled, and ends in
 * the stored value under MyRewardKey, which the tests read back. The device clock is set by hand,
 * and has to move to the next day before the next day's prize is claimed.
 */
#include <climits>

#include "frontend/FrontendFixture.h"
#include "frontend/IntegrationDailyRewards.h"
#include "platform/device/Device.h"
#include "platform/kits/rewards/DailyRewards.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// The daily-reward panel with a three-day table and, beside it, the hook that sums the claimed prizes.
constexpr const char* kDailyScene = R"({"objects": [
    {"id": "hook", "components": [{"type": "IntegrationDailyRewards"}]},
    {"id": "daily", "components": [{"type": "DailyRewards", "keyPrefix": "Daily.",
        "rewards": [{"unit": "coins", "reward": 100}, {"unit": "coins", "reward": 250},
                    {"unit": "grenades", "reward": 3}]}]}]})";

class IntegrationDailyRewardsTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        // The clock is set before the scene loads, so the panel starts on a known date.
        ASSERT_TRUE(Device::setLocalClock({2026, 12, 23, 10, 0, 0}));
        ASSERT_TRUE(loadScene(kDailyScene)) << logText();
        runFrames(1);
    }
    DailyRewards& panel() { return component<DailyRewards>("daily"); }
    static int sum() { return Prefs::getInt(PrefKeys::MyRewardKey); }
};

TEST_F(IntegrationDailyRewardsTest, EachClaimAddsItsAmountAndLogsItsPrize) {
    panel().ClaimPrize(1);
    EXPECT_EQ(sum(), 100);
    EXPECT_EQ(logged("Daily reward of day 1: 100 coins"), 1u) << logText();

    ASSERT_TRUE(Device::setLocalClock({2026, 12, 24, 10, 0, 0}));
    panel().ClaimPrize(2);
    // 100 from day 1 plus 250 from day 2; a hook that overwrote the sum would leave 250.
    EXPECT_EQ(sum(), 350);
    EXPECT_EQ(Prefs::getInt(PrefKeys::TotalScore), 0) << "a daily prize pays no coins";
}

TEST_F(IntegrationDailyRewardsTest, ADayOutsideTheTableIsOneErrorLineAndChangesNothing) {
    Prefs::setInt(PrefKeys::MyRewardKey, 40);
    // The table covers days 1 to 3, so 0 and 4 lie just outside either end. The hook is called
    // directly, without the panel.
    for (int day : {0, 4, -1}) {
        clearLog();
        component<IntegrationDailyRewards>("hook").OnClaimPrizeDailyRewards(day);
        EXPECT_EQ(logLines().size(), 1u) << "day " << day << ":\n" << logText();
        EXPECT_EQ(sum(), 40) << "day " << day;
    }
}

TEST_F(IntegrationDailyRewardsTest, ADisabledHookHearsNoClaims) {
    component<IntegrationDailyRewards>("hook").setEnabled(false);
    panel().ClaimPrize(1);
    EXPECT_EQ(sum(), 0);

    component<IntegrationDailyRewards>("hook").setEnabled(true);
    ASSERT_TRUE(Device::setLocalClock({2026, 12, 24, 10, 0, 0}));
    panel().ClaimPrize(2);
    // 250 shows two things: the 100 missed while disabled is not made up, and enabling again did
    // not subscribe twice, which would give 500.
    EXPECT_EQ(sum(), 250) << "heard once, after subscribing again";
}

TEST_F(IntegrationDailyRewardsTest, ASumAtTheEndOfTheIntRangeStaysThere) {
    // Adding 100 here would pass INT_MAX by 90, so the sum has to stop at the limit instead of
    // overflowing.
    Prefs::setInt(PrefKeys::MyRewardKey, INT_MAX - 10);
    panel().ClaimPrize(1);
    EXPECT_EQ(sum(), INT_MAX);
}

}  // namespace
