/*
 * Checks the reading of the bot's screen settings against the shipped bot.json. The shipped
 * section must be accepted; then each case breaks one thing in a new copy and expects a refusal
 * whose reason contains a given text.
 */
#include "bot/BotScreenSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// A file without "screens" gives a null section here, not an exception.
nlohmann::json shippedSection() {
    std::ifstream in(std::filesystem::path(STRIKEFORCE_ASSET_DIR) / "data" / "bot.json");
    return nlohmann::json::parse(in, nullptr, false).value("screens", nlohmann::json());
}

TEST(BotScreenSettings, TheShippedSectionIsWhole) {
    BotScreenSettings settings;
    std::string why;
    ASSERT_TRUE(settings.read(shippedSection(), why)) << why;
    EXPECT_EQ(settings.bandLastLevels.size(), 3U);
    EXPECT_FALSE(settings.dailyDays.empty());
    // The order has to name each known screen exactly once; the two order cases below cover a
    // missing and a repeated one.
    EXPECT_EQ(settings.order.size(), BotScreenSettings::screenNames().size());
}

// One way to spoil the section. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct Broken {
    const char* name;
    std::function<void(nlohmann::json&)> breakIt;
    const char* why;  // part of the reason given
};

class BrokenScreenSettings : public ::testing::TestWithParam<Broken> {};

// The reason is matched by part of its text only, so the rest of its wording may change freely.
TEST_P(BrokenScreenSettings, IsRefusedWithWhy) {
    nlohmann::json section = shippedSection();
    GetParam().breakIt(section);
    BotScreenSettings settings;
    std::string why;
    EXPECT_FALSE(settings.read(section, why));
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

// The edits lean on what the shipped section holds. "dismiss" needs a first entry to lose its
// button, and the shipped order must not start with "menu", or OrderRepeatingAScreen would change
// nothing and the section would be accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScreenSettings,
    ::testing::Values(
        Broken{"MissingButton", [](nlohmann::json& s) { s["shop"].erase("buy"); }, "screens.shop.buy"},
        Broken{"UnknownKey", [](nlohmann::json& s) { s["shop"]["sell"] = "x"; }, "unknown setting \"sell\""},
        Broken{"UnknownSection", [](nlohmann::json& s) { s["garage"] = nlohmann::json::object(); },
               "unknown setting \"garage\""},
        Broken{"EmptyId", [](nlohmann::json& s) { s["menu"]["play"] = ""; }, "screens.menu.play"},
        Broken{"PatternWithoutNumber", [](nlohmann::json& s) { s["levels"]["level"] = "level"; }, "\"{}\""},
        Broken{"PatternWithTwoNumbers", [](nlohmann::json& s) { s["shop"]["card"] = "card{}{}"; }, "\"{}\""},
        Broken{"OrderMissingAScreen", [](nlohmann::json& s) { s["order"].erase(s["order"].size() - 1); },
               "screens.order"},
        Broken{"OrderRepeatingAScreen", [](nlohmann::json& s) { s["order"][0] = "menu"; }, "screens.order"},
        Broken{"NegativeDelay", [](nlohmann::json& s) { s["clickGapSeconds"] = -1; }, "clickGapSeconds"},
        Broken{"FractionalWeapons", [](nlohmann::json& s) { s["weapons"] = 2.5; }, "weapons"},
        Broken{"TwoBands",
               [](nlohmann::json& s) {
                   // The braces make a JSON array of two numbers, where one last level for each of
                   // three bands is wanted.
                   s["bandLastLevels"] = {10, 8};
               },
               "bandLastLevels"},
        Broken{"LevelOutsideABand", [](nlohmann::json& s) { s["bandLastLevels"][1] = 11; }, "bandLastLevels"},
        Broken{"DismissWithoutButton", [](nlohmann::json& s) { s["dismiss"][0].erase("button"); }, "dismiss"},
        Broken{"ListOfNumbers",
               [](nlohmann::json& s) {
                   // Also an array of numbers: the setting is a list as it should be, but its
                   // entries have the wrong type.
                   s["escape"] = {1, 2};
               },
               "screens.escape"},
        Broken{"NoObject", [](nlohmann::json& s) { s = nlohmann::json::array(); }, "wants an object"}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

}  // namespace
