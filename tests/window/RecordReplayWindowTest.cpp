/*
 * Starts the game binary as a child process, with and without a window, and compares what the runs
 * leave behind: standard output, exit code, error text and the store under each run's data
 * directory. A first run writes a recording, and later runs replay it into data directories of
 * their own, so equal stores mean equal play. The fixture supplies the binary's path and a
 * temporary directory that holds scripts, recordings, assets and stores. The recording must be
 * complete before a replay reads it, so the runs go one after another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameBinary.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

using testing::GameRun;

// Runs in the window recorded and played again, and the bot watched in the window: each ends as it would
// headless.
class RecordReplayWindowTest : public ::testing::Test {
  protected:
    // A skip here keeps the test body from running, so no body sees an empty binary path. The
    // display is required too, because the game goes on headless without one and a window run
    // would then prove nothing.
    void SetUp() override {
        const char* path = std::getenv("STRIKEFORCE_BINARY");
        if (path == nullptr) {
            GTEST_SKIP() << "STRIKEFORCE_BINARY is not set";
        }
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display";
        }
        binary = path;
    }

    // Adds no options of its own: each caller names a data directory, and runs whose stores are
    // compared must not share one.
    GameRun game(const std::vector<std::string>& arguments) {
        return testing::runGame(binary, arguments, directory.path());
    }

    std::string at(const std::string& name) const { return (directory / name).string(); }

    std::string binary;
    testing::TemporaryDirectory directory{"record-replay-window"};
};

TEST_F(RecordReplayWindowTest, APlayersWindowRunReplaysHeadlessAndInTheWindowToTheSameStore) {
    // Clicks on the settings gear and the window's Escape (the key map's back button), through the window's
    // own events, at a screen size other than the headless one.
    {
        std::ofstream script(at("play.console"));
        // The gear is clicked twice: the first panel is closed by Escape, the second is still open
        // when the script ends, so the recording covers both states.
        script << "wait 11\nclick 606 33\nframes 2\nactive settingsPanel\nkey Escape tap\nframes 2\n"
                  "active settingsPanel\nclick 606 33\nframes 30\n";
    }
    const GameRun played = game({"--seed", "3", "--data-dir", at("played"), "--size", "640x360", "--script",
                                 at("play.console"), "--record", at("play.rec")});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // One line for each script command: the two active queries give true after the click and false
    // after Escape, and the other seven give ok.
    ASSERT_EQ(played.out, "ok\nok\nok\ntrue\nok\nok\nfalse\nok\nok\n") << played.err;
    const std::string recording = testing::readFile(at("play.rec"));
    EXPECT_NE(recording.find("screen 640 360"), std::string::npos) << recording;
    // Escape is recorded as the Cancel button it maps to, which a replay without a window can
    // still apply.
    EXPECT_NE(recording.find("b:Cancel=hd"), std::string::npos) << recording;

    const GameRun headless = game({"--headless", "--replay", at("play.rec"), "--data-dir", at("headless")});
    EXPECT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_NE(headless.err.find("ended as recorded"), std::string::npos) << headless.err;
    const auto store = testing::storeContents(directory / "played");
    EXPECT_EQ(testing::storeContents(directory / "headless"), store);

    // In a window of another size: the game still lays out for the recorded screen.
    const GameRun windowed =
        game({"--replay", at("play.rec"), "--data-dir", at("windowed"), "--size", "800x450"});
    EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
    EXPECT_NE(windowed.err.find("ended as recorded"), std::string::npos) << windowed.err;
    EXPECT_EQ(testing::storeContents(directory / "windowed"), store);
}

TEST_F(RecordReplayWindowTest, TheBotInTheWindowPlaysTheRunItPlaysHeadless) {
    // A few seconds of real time: the window keeps to the bot's frame length.
    testing::copyAssets(directory / "assets", {{"runSecondsLimit", 4}});
    // Seed, level count and assets are shared by both runs, which leaves the window, the data
    // directory and the recording as the only differences.
    const std::vector<std::string> bot{"--autoplay=1", "--seed", "9", "--assets", at("assets")};
    std::vector<std::string> headless = bot;
    headless.insert(headless.end(), {"--headless", "--data-dir", at("headless")});
    std::vector<std::string> windowed = bot;
    windowed.insert(windowed.end(),
                    {"--data-dir", at("windowed"), "--size", "640x360", "--record", at("bot.rec")});

    const GameRun alone = game(headless);
    const GameRun watched = game(windowed);
    // Had the window failed to open, the game would have gone on headless and the comparisons
    // below would match a headless run with another.
    EXPECT_EQ(watched.err.find("no window"), std::string::npos) << watched.err;
    // Guards the equality that follows, which two empty outputs would also meet.
    EXPECT_NE(alone.out.find("autoplay: "), std::string::npos) << alone.out << alone.err;
    EXPECT_EQ(watched.out, alone.out) << watched.err;
    // Compared with the other run and not with a fixed number, as either result of the bot's run
    // is acceptable here.
    EXPECT_EQ(watched.exitCode, alone.exitCode);
    EXPECT_EQ(testing::storeContents(directory / "windowed"), testing::storeContents(directory / "headless"));

    // No autoplay option is given: the bot's play comes from the recording. The assets are passed
    // again so that the same four second limit applies.
    const GameRun replayed = game(
        {"--headless", "--replay", at("bot.rec"), "--assets", at("assets"), "--data-dir", at("replayed")});
    EXPECT_NE(replayed.err.find("ended as recorded"), std::string::npos) << replayed.err;
    EXPECT_EQ(replayed.out, alone.out);
}

TEST_F(RecordReplayWindowTest, ClosingTheWindowEndsTheBotsRunThereAndItsRecordingReplaysToThatEnd) {
    // A limit of 600 seconds far outlasts the 3 seconds before the signal, so the close is what
    // ends the run.
    testing::copyAssets(directory / "assets", {{"runSecondsLimit", 600}});
    // SIGTERM is the window's close, as a desktop's would be.
    const GameRun watched = testing::runGame(
        "timeout",
        {"--preserve-status", "-s", "TERM", "3", binary, "--autoplay=1", "--seed", "9", "--assets",
         at("assets"), "--data-dir", at("watched"), "--size", "640x360", "--record", at("bot.rec")},
        directory.path());
    // With --preserve-status, timeout hands on the game's own exit code; without it a run that was
    // timed out would give 124.
    EXPECT_EQ(watched.exitCode, 1) << watched.err;
    EXPECT_NE(watched.out.find("autoplay: 0 of 1 levels won"), std::string::npos)
        << watched.out << watched.err;
    EXPECT_NE(testing::readFile(at("bot.rec")).find(" closed\n"), std::string::npos);

    const GameRun replayed = game(
        {"--headless", "--replay", at("bot.rec"), "--assets", at("assets"), "--data-dir", at("replayed")});
    EXPECT_NE(replayed.err.find("ended as recorded"), std::string::npos) << replayed.err;
    // The moment of the close depends on real time, so the replay is held to what the watched run
    // printed.
    EXPECT_EQ(replayed.out, watched.out);
    EXPECT_EQ(testing::storeContents(directory / "replayed"), testing::storeContents(directory / "watched"));
}

}  // namespace
}  // namespace platform
