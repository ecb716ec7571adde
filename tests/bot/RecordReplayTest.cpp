/*
 * Runs the game binary headless and compares what runs leave behind: their output lines, exit code
 * and stored preferences. A bot run with a fixed seed has to repeat itself exactly, and its
 * recording has to replay to the same end. A replay that ends otherwise exits with 3, one that is
 * refused with 2. Each run works in a named data folder under the test's temporary directory, so a
 * new name means a start with no progress and a name used before means a start over an existing
 * store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/InputRecording.h"
#include "support/GameBinary.h"
#include "support/TemporaryDirectory.h"

namespace {

using platform::testing::GameRun;

// The bot's headless runs of level 1 through the binary, kept short by the settings of an asset copy: a run
// that is not over by its limit still is a run whose lines and store must come out the same every time.
class RecordReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::testing::copyAssets(directory / "assets",
                                      {{"runSecondsLimit", 150}, {"levelSecondsLimit", 90}});
    }

    // The arguments are taken by value, so the common ones are appended to a copy and the caller's
    // list stays as it was.
    GameRun game(std::vector<std::string> arguments, const std::string& data) {
        arguments.insert(arguments.end(), {"--headless", "--assets", (directory / "assets").string(),
                                           "--data-dir", (directory / data).string()});
        return platform::testing::runGame(STRIKEFORCE_BINARY, arguments, directory.path());
    }

    // The seed is fixed, so two calls differ only in data folder and extra arguments. The refusal
    // test also expects this 5 in a message.
    GameRun botRun(const std::string& data, const std::vector<std::string>& more = {}) {
        std::vector<std::string> arguments{"--autoplay=1", "--seed", "5"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return game(arguments, data);
    }

    std::string recordingFile() const { return (directory / "run.rec").string(); }

    // Counts line ends, so a last line without one is not counted: a count of 1 means one finished
    // line.
    static std::size_t lines(const std::string& text) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    platform::testing::TemporaryDirectory directory{"record-replay"};
};

TEST_F(RecordReplayTest, TwoRunsWithTheSameSeedWriteTheSameLinesAndEndWithTheSameStore) {
    const GameRun first = botRun("first");
    const GameRun second = botRun("second");
    // Two runs that printed nothing would also compare equal, so the bot's lines are looked for
    // first.
    EXPECT_NE(first.out.find("autoplay: "), std::string::npos) << first.out << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.exitCode, second.exitCode);
    const auto store = platform::testing::storeContents(directory / "first");
    EXPECT_FALSE(store.empty()) << "the game wrote nothing in its store";
    EXPECT_EQ(store, platform::testing::storeContents(directory / "second"));
}

TEST_F(RecordReplayTest, ARecordedRunReplaysToTheSameLinesAndTheSameStore) {
    const GameRun recorded = botRun("recorded", {"--record", recordingFile()});
    ASSERT_TRUE(std::filesystem::exists(recordingFile())) << recorded.err;
    // No --autoplay here: the input comes from the recording, not from the bot.
    const GameRun replayed = game({"--replay", recordingFile()}, "replayed");
    // The verdict goes to the error stream, which leaves the output free to be compared whole with
    // the recorded run's.
    EXPECT_NE(replayed.err.find("ended as recorded"), std::string::npos) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_EQ(replayed.exitCode, recorded.exitCode) << replayed.err;
    EXPECT_EQ(platform::testing::storeContents(directory / "replayed"),
              platform::testing::storeContents(directory / "recorded"));

    // The recording holds the run's seed: given again it is taken, another is refused.
    const GameRun sameSeed = game({"--replay", recordingFile(), "--seed", "5"}, "same-seed");
    // This replay had a new data folder too, since one that already holds progress is refused.
    EXPECT_EQ(sameSeed.out, recorded.out) << sameSeed.err;
}

TEST_F(RecordReplayTest, AReplayThatDoesNotEndAsRecordedSaysHowAndExitsWithThree) {
    botRun("recorded", {"--record", recordingFile()});
    std::string text = platform::testing::readFile(recordingFile());
    // The newline in the pattern ties the match to the start of a line. The value begins 7
    // characters on, past "\nstore ", and its 16 characters are overwritten without changing the
    // length.
    const std::size_t store = text.find("\nstore ");
    ASSERT_NE(store, std::string::npos) << text;
    // Another end written down, its check sum made again: the file is whole, the run is not the one it says.
    text.replace(store + 7, 16, "0123456789abcdef");
    // The sum covers all the text before the check line, so the old line has to go before the new
    // sum is taken.
    text.erase(text.rfind("check "));
    text += "check " + platform::InputRecording::hex(platform::InputRecording::sum(text)) + "\n";
    // Binary mode writes the bytes just as they were summed, with no newline translation.
    std::ofstream(recordingFile(), std::ios::binary) << text;
    const GameRun replayed = game({"--replay", recordingFile()}, "replayed");
    EXPECT_EQ(replayed.exitCode, 3) << replayed.err;
    EXPECT_NE(replayed.err.find("did not end as recorded: the preferences at the end"), std::string::npos)
        << replayed.err;
}

TEST_F(RecordReplayTest, ARecordingThatCannotBeReplayedIsRefusedInOneLine) {
    const GameRun recorded = botRun("recorded", {"--record", recordingFile()});
    const std::string good = platform::testing::readFile(recordingFile());
    ASSERT_NE(good.find("\nframes\n"), std::string::npos) << recorded.err;
    const auto writeVariant = [&](const std::string& name, std::string text) {
        std::ofstream((directory / name).string(), std::ios::binary) << text;
        return (directory / name).string();
    };
    std::string flipped = good;
    // Offset 3 from the newline is the 'a' of "frames"; flipping its lowest bit gives '`'. The
    // check sum is not made again, so it no longer fits the text.
    flipped[good.find("\nframes\n") + 3] ^= 1;
    std::string otherVersion = good;
    // Only the version digit changes. The sum is left stale here too, yet the message expected is
    // about the version, so the version has to be judged before the damage.
    otherVersion.replace(0, std::string("strikeforce-input 1").size(), "strikeforce-input 9");
    platform::testing::copyAssets(directory / "other-assets", {{"runSecondsLimit", 151}});

    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        const char* says;
    };
    const std::vector<Case> cases{
        {"a byte changed", {"--replay", writeVariant("flipped.rec", flipped)}, "is damaged"},
        {"cut short", {"--replay", writeVariant("cut.rec", good.substr(0, good.size() / 2))}, "is damaged"},
        {"another format version", {"--replay", writeVariant("v9.rec", otherVersion)}, "version 9"},
        {"another seed than given", {"--replay", recordingFile(), "--seed", "6"}, "seed 5, not the --seed 6"},
        {"no such file", {"--replay", (directory / "absent.rec").string()}, "cannot read"},
        {"with --autoplay", {"--replay", recordingFile(), "--autoplay=1"}, "--replay"},
    };
    for (const Case& bad : cases) {
        // A folder for each case, so that none is refused for progress left by another.
        const GameRun refused = game(bad.arguments, std::string("refused-") + bad.what);
        EXPECT_EQ(refused.exitCode, 2) << bad.what << ": " << refused.err;
        EXPECT_EQ(lines(refused.err), 1u) << bad.what << ": " << refused.err;
        EXPECT_NE(refused.err.find(bad.says), std::string::npos) << bad.what << ": " << refused.err;
        // Empty output shows that the refusal comes before the run prints its first line.
        EXPECT_EQ(refused.out, "") << bad.what;
    }

    // Other assets: the same game with another bot setting.
    GameRun otherAssets = platform::testing::runGame(
        STRIKEFORCE_BINARY,
        {"--headless", "--replay", recordingFile(), "--assets", (directory / "other-assets").string(),
         "--data-dir", (directory / "other-assets-data").string()},
        directory.path());
    // The run above bypasses game(), which would pass the fixture's own assets.
    EXPECT_EQ(otherAssets.exitCode, 2) << otherAssets.err;
    EXPECT_EQ(lines(otherAssets.err), 1u) << otherAssets.err;
    EXPECT_NE(otherAssets.err.find("another asset version"), std::string::npos) << otherAssets.err;

    // Someone's progress is not overwritten by a replay that started from none.
    const GameRun overProgress = game({"--replay", recordingFile()}, "recorded");
    // The data folder is the one the recorded run filled, so its store is no longer empty.
    EXPECT_EQ(overProgress.exitCode, 2) << overProgress.err;
    EXPECT_NE(overProgress.err.find("empty --data-dir"), std::string::npos) << overProgress.err;
}

}  // namespace
