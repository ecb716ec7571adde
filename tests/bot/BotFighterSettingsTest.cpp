/*
 * Checks the reading of the bot's fighter settings against the shipped bot.json. The whole section
 * must be accepted; copies of it with one setting broken must be refused with a reason that names
 * the fault.
 */
#include "bot/BotFighterSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Parses the file anew on each call, so a case can edit its copy without touching the next one's.
nlohmann::json shippedSection() {
    std::ifstream in(std::string(STRIKEFORCE_ASSET_DIR) + "/data/bot.json");
    return nlohmann::json::parse(in)["fighter"];
}

TEST(BotFighterSettings, TheShippedSectionIsReadWhole) {
    std::string why;
    const auto settings = BotFighterSettings::read(shippedSection(), why);
    ASSERT_TRUE(settings) << why;
    EXPECT_EQ(settings->fire, "Fire");
    EXPECT_FALSE(settings->pickUpIcons.empty());
    // A pulse holds the trigger and lets it go again, which takes at least two frames.
    EXPECT_GE(settings->triggerPulse, 2);
}

// Each broken copy of the shipped section is refused with a line that names what is wrong.
TEST(BotFighterSettings, ABrokenSectionIsRefusedSayingWhy) {
    struct Case {
        const char* key;
        nlohmann::json value;  // null: the key is taken out
        const char* says;
    };
    // Each value is judged beside the shipped ones: the 40 for grenadeMinDistance is refused only
    // while the shipped grenadeMaxDistance is below 40.
    const Case cases[] = {
        {"sightRange", nullptr, "\"sightRange\" is missing"},
        {"sightRnage", 70, "unknown setting \"sightRnage\""},
        {"aimGain", "fast", "\"aimGain\" wants a number above 0"},
        {"scanSpeed", -300, "\"scanSpeed\" wants a number above 0"},
        {"reloadAtMost", 2.5, "\"reloadAtMost\" wants a whole number"},
        {"fire", "", "\"fire\" wants a text"},
        {"pickUpIcons", nlohmann::json::array(), "\"pickUpIcons\" wants a list of texts"},
        {"pickUpIcons", nlohmann::json::array({"radar_friend", 3}), "\"pickUpIcons\" wants a list of texts"},
        {"triggerPulse", 1, "\"triggerPulse\" wants 2 frames or more"},
        {"grenadeMinDistance", 40, "\"grenadeMinDistance\" is beyond \"grenadeMaxDistance\""},
    };
    for (const Case& c : cases) {
        nlohmann::json section = shippedSection();
        if (c.value.is_null()) {
            section.erase(c.key);
        } else {
            // Overwrites a known key or adds a new one, so "sightRnage" stands next to an intact
            // "sightRange" and only the unknown name is at fault.
            section[c.key] = c.value;
        }
        std::string why;
        EXPECT_FALSE(BotFighterSettings::read(section, why)) << c.key;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.key << ": " << why;
        // rfind from position 0 can match only at the start, so this asks that the reason begin
        // with the section's name.
        EXPECT_EQ(why.rfind("fighter: ", 0), 0u) << why;
    }
    std::string why;
    EXPECT_FALSE(BotFighterSettings::read(nlohmann::json::array(), why));
    EXPECT_NE(why.find("wants an object"), std::string::npos) << why;
}

}  // namespace
