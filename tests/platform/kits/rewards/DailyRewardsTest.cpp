/*
 * Claims daily prizes from a panel with three rewards and three day buttons while the device clock
 * is set by hand. An accepted claim reaches claims_ through the static subscription, is remembered
 * in Prefs under the "Daily." prefix, and closes claiming until the local date changes; a refused
 * one leaves a log line. The fixture sets up the clock, the subscription and the preference store
 * before a test calls panel().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/kits/rewards/DailyRewards.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModelFixture.h"
#include "support/TestPreferenceStore.h"

namespace platform {
namespace {

constexpr const char* kPanel = R"({"objects": [
  {"id": "panel", "components": [{"type": "DailyRewards", "keyPrefix": "Daily.",
    "rewards": [{"unit": "coins", "reward": 100}, {"unit": "coins", "reward": 200}, {"unit": "grenades", "reward": 3}],
    "dayButtons": ["day1", "day2", "day3"]}]},
  {"id": "day1", "parent": "panel", "components": [{"type": "Button"}]},
  {"id": "day2", "parent": "panel", "components": [{"type": "Button"}]},
  {"id": "day3", "parent": "panel", "components": [{"type": "Button"}]}
]})";

class DailyRewardsTest : public testing::ModelFixture {
  protected:
    DailyRewardsTest() {
        Device::setLocalClock({2026, 12, 23, 10, 0, 0});
        token_ = DailyRewards::subscribeClaimPrize([this](int day) { claims_.push_back(day); });
    }
    // The subscription is static and its callback captures this, so it must end here: a later
    // claim would otherwise write into a destroyed claims_.
    ~DailyRewardsTest() override { DailyRewards::unsubscribeClaimPrize(token_); }

    DailyRewards& panel() {
        // The ASSERT macros return without a value and so cannot stand in a function that returns
        // a reference.
        EXPECT_TRUE(loadScene(kPanel)) << logText();
        return component<DailyRewards>("panel");
    }
    // The states come in day order, so index 0 belongs to day 1.
    std::vector<bool> interactable() {
        std::vector<bool> states;
        for (const char* id : {"day1", "day2", "day3"}) {
            states.push_back(component<Button>(id).interactable);
        }
        return states;
    }

    std::vector<int> claims_;

  private:
    // Built before the constructor body subscribes, and destroyed after the destructor body but
    // before the base fixture.
    testing::TestPreferenceStore store_{assets() / "prefs.db"};
    int token_ = 0;
};

TEST_F(DailyRewardsTest, LooksUpEachDaysPrizeAndRegistersItself) {
    DailyRewards& rewards = panel();
    EXPECT_EQ(DailyRewards::instance.get(), &rewards);
    const DailyReward* third = rewards.getReward(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->unit, "grenades");
    EXPECT_EQ(third->reward, 3);
    EXPECT_EQ(rewards.getReward(1)->reward, 100);
}

TEST_F(DailyRewardsTest, ADayOutsideTheTableIsOneErrorLineAndChangesNothing) {
    DailyRewards& rewards = panel();
    // Days count from 1, so with three rewards 0 and 4 are the nearest days outside the table.
    for (int day : {0, 4, -1, 7}) {
        clearLog();
        EXPECT_EQ(rewards.getReward(day), nullptr) << day;
        rewards.ClaimPrize(day);
        // getReward() and ClaimPrize() log the same text once each, hence two. Clearing the log
        // above keeps the days from adding up.
        EXPECT_EQ(logged("daily rewards: no day " + std::to_string(day)), 2u) << logText();
    }
    EXPECT_TRUE(claims_.empty());
    EXPECT_EQ(rewards.availableDay(), 1);
    EXPECT_FALSE(Prefs::hasKey("Daily.LastDate"));
}

TEST_F(DailyRewardsTest, OneClaimADayInOrderRememberedInTheStore) {
    DailyRewards& rewards = panel();
    EXPECT_EQ(interactable(), (std::vector<bool>{true, false, false}));

    // Only the middle call of these three is accepted, so claims_ holds a single 1 and each
    // refused call accounts for one log line.
    rewards.ClaimPrize(2);  // not yet
    rewards.ClaimPrize(1);
    rewards.ClaimPrize(1);  // again
    EXPECT_EQ(claims_, (std::vector<int>{1}));
    EXPECT_EQ(logged("day 2 cannot be claimed now"), 1u) << logText();
    EXPECT_EQ(logged("day 1 cannot be claimed now"), 1u) << logText();
    EXPECT_EQ(Prefs::getInt("Daily.1"), 1);
    EXPECT_EQ(rewards.availableDay(), 0) << "one claim a day";
    EXPECT_EQ(interactable(), (std::vector<bool>{false, false, false}));

    // Only 14 hours and one second after the claim at 10:00, but on a new date: the calendar day
    // counts, not 24 hours passed.
    Device::setLocalClock({2026, 12, 24, 0, 0, 1});
    rewards.Refresh();
    EXPECT_EQ(rewards.availableDay(), 2);
    EXPECT_EQ(interactable(), (std::vector<bool>{false, true, false}));
    rewards.ClaimPrize(2);
    EXPECT_EQ(claims_, (std::vector<int>{1, 2}));
    EXPECT_TRUE(rewards.isClaimed(2));
    EXPECT_FALSE(rewards.isClaimed(3));
}

TEST_F(DailyRewardsTest, AListenerThatUnsubscribesHearsNoMoreClaims) {
    DailyRewards& rewards = panel();
    std::vector<int> heard;
    const int token = DailyRewards::subscribeClaimPrize([&heard](int day) { heard.push_back(day); });
    rewards.ClaimPrize(1);
    DailyRewards::unsubscribeClaimPrize(token);
    // The 24th is skipped, yet day 2 is still the next prize, so a missed date does not start the
    // row again. ClaimPrize() also takes up the new date without a Refresh() before it.
    Device::setLocalClock({2026, 12, 25, 9, 0, 0});
    rewards.ClaimPrize(2);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_EQ(claims_, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardsTest, EveryDayClaimedLeavesNothingToClaim) {
    DailyRewards& rewards = panel();
    for (int day = 1; day <= 3; ++day) {
        // Gives each claim a date of its own, the 24th to the 26th, as two claims on one date
        // would be refused.
        Device::setLocalClock({2026, 12, 23 + day, 9, 0, 0});
        rewards.ClaimPrize(day);
    }
    // Four days after the last claim, so the 0 below comes from the finished table and not from
    // the rule of one claim a day.
    Device::setLocalClock({2026, 12, 30, 9, 0, 0});
    EXPECT_EQ(claims_, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rewards.availableDay(), 0);
}

}  // namespace
}  // namespace platform
