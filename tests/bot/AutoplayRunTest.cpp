#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/GameBinary.h"
#include "support/TemporaryDirectory.h"

namespace {

using platform::testing::GameRun;

// The binary as a maintainer starts it: the bot from boot, headless, through the menus into each level.
TEST(AutoplayRun, TheBotPlaysTheFirstThreeEasyLevelsFromBootAndWinsThem) {
    platform::testing::TemporaryDirectory directory{"autoplay-run"};
    const GameRun run = platform::testing::runGame(
        STRIKEFORCE_BINARY,
        {"--headless", "--autoplay=1-3", "--seed", "1", "--data-dir", (directory / "data").string()},
        directory.path());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    for (const char* level : {"autoplay: easy 1: won", "autoplay: easy 2: won", "autoplay: easy 3: won"}) {
        EXPECT_NE(run.out.find(level), std::string::npos) << level << " in:\n" << run.out << run.err;
    }
    EXPECT_NE(run.out.find("autoplay: 3 of 3 levels won"), std::string::npos) << run.out;
    // The coins the last line tells of are the ones stored: every reward taken is kept.
    const std::size_t coins = run.out.rfind(" coins\n");
    ASSERT_NE(coins, std::string::npos) << run.out;
    const std::size_t from = run.out.rfind(' ', coins - 1) + 1;
    const float told = std::stof(run.out.substr(from, coins - from));
    EXPECT_GT(told, 0);
    const auto store = platform::testing::storeContents(directory / "data");
    const platform::PreferenceStore::Entry stored{"TotalScore", told};
    EXPECT_NE(std::find(store.begin(), store.end(), stored), store.end()) << "TotalScore is not " << told;
}

}  // namespace
