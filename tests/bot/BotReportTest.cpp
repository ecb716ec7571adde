/*
 * Checks the one-line summary of a played level, for a win and for a level given up.
 */
#include "bot/BotReport.h"

#include <gtest/gtest.h>

namespace {

TEST(BotReport, ALevelsLineSaysHowItWentInOneLine) {
    BotReport::LevelResult won;
    won.level = {1, 2};
    won.outcome = BotReport::Outcome::Won;
    won.stars = 3;
    // The time is cut to whole seconds, 65.9 giving 01:05, while damage is rounded, 27.6 giving
    // 28.
    won.secondsUsed = 65.9;
    won.kills = 5;
    won.shots = 40;
    won.damageTaken = 27.6f;
    won.coinsAfter = 1200;
    EXPECT_EQ(BotReport::line(won),
              "autoplay: medium 2: won, 3 stars, 01:05 used, 5 kills, 40 shots, 28 damage taken, 1200 coins");
    BotReport::LevelResult stuck = won;
    stuck.outcome = BotReport::Outcome::GivenUp;
    stuck.stars = 0;
    EXPECT_NE(BotReport::line(stuck).find("medium 2: given up, 0 stars"), std::string::npos)
        << BotReport::line(stuck);
}

}  // namespace
