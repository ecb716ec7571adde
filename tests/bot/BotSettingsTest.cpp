/*
 * Checks the reader of the bot's settings from both sides: the shipped bot.json has to load with
 * usable values, and broken variants have to be refused with a message that names the file. Each
 * test gets a temporary folder of its own, where write() puts the text to be read.
 */
#include "bot/BotSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class BotSettingsReading : public ::testing::Test {
  protected:
    BotSettingsReading() {
        // mkdtemp() replaces the X's in place, so it needs a writable string, which then holds the
        // real folder's name.
        std::string pattern = (std::filesystem::temp_directory_path() / "strikeforce-bot-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            directory_ = pattern;
        }
    }
    ~BotSettingsReading() override {
        // With an error_code a failed removal is not thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    std::filesystem::path write(const std::string& text) {
        const auto file = directory_ / "bot.json";
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path directory_;
};

TEST_F(BotSettingsReading, TheShippedFileIsWhole) {
    std::string why;
    const auto settings =
        BotSettings::read(std::filesystem::path(STRIKEFORCE_ASSET_DIR) / "data" / "bot.json", why);
    ASSERT_TRUE(settings.has_value()) << why;
    EXPECT_GT(settings->frameSeconds, 0);
    EXPECT_FALSE(settings->playScene.empty());
}

TEST_F(BotSettingsReading, ABrokenFileIsRefusedWithWhy) {
    // The braces are left off so that a case can add a key or swap a value before closing the
    // object.
    const std::string whole =
        R"("clock": "2027-01-01T10:00", "frameSeconds": 0.02, "levelSecondsLimit": 100, "runSecondsLimit": 1000,)"
        R"( "retriesPerLevel": 0, "playScene": "gameplay", "screens": {}, "fighter": {})";
    std::string why;
    ASSERT_TRUE(BotSettings::read(write("{" + whole + "}"), why).has_value()) << why;
    for (const std::string& bad :
         {std::string("{"), std::string("[]"), "{" + whole + R"(, "extra": 1})",
          std::string(R"({"clock": "2027-01-01T10:00"})"),
          "{" + std::string(whole).replace(whole.find("0.02"), 4, "-1") + "}",
          "{" + std::string(whole).replace(whole.find("2027-01-01T10:00"), 16, "yesterday") + "}"}) {
        // A message left from the case before would satisfy the check on the file's name.
        why.clear();
        EXPECT_FALSE(BotSettings::read(write(bad), why).has_value()) << bad;
        EXPECT_NE(why.find("bot.json"), std::string::npos) << bad << ": " << why;
    }
    EXPECT_FALSE(BotSettings::read(directory_ / "absent.json", why).has_value());
}

}  // namespace
