#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/LogFileFixture.h"

namespace platform {
namespace {

using LogFile = testing::LogFileFixture;

// The capture is what the console counts: a line is in it the moment it is logged, while the file still
// waits for the batch.
TEST_F(LogFile, ALineIsCapturedAtOnceAndHeldForTheFile) {
    ASSERT_TRUE(Log::openFile(path_));
    Log::log("frame {} value {}", 7, 3.5f);
    EXPECT_EQ(Log::capture().count("frame 7 value 3.5"), 1u);
    EXPECT_EQ(Log::capture().last(), "frame 7 value 3.5");
    EXPECT_EQ(Log::heldLines(), 1u);
    EXPECT_TRUE(readLines().empty()) << "a plain line waits for its batch";
}

// An error is in the file when error() returns, together with the lines held before it.
TEST_F(LogFile, AnErrorIsWrittenWithTheLinesBeforeItBeforeItReturns) {
    ASSERT_TRUE(Log::openFile(path_));
    Log::log("loading {}", "depot");
    Log::log("loaded");
    Log::error("missing {}", "crate");
    EXPECT_EQ(Log::heldLines(), 0u);
    const std::vector<std::string> lines = readLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with("[info] loading depot")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("[info] loaded")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with("[error] missing crate")) << lines[2];
}

TEST_F(LogFile, TheEndOfAFrameHandsItsLinesOver) {
    Engine engine(directory_.path());
    ASSERT_TRUE(Log::openFile(path_));
    Log::log("during the frame");
    ASSERT_EQ(Log::heldLines(), 1u);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(Log::heldLines(), 0u);
    Log::flush();
    const std::vector<std::string> lines = readLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("during the frame")) << lines[0];
}

// A frame that logs a great deal does not hold all of it until its end.
TEST_F(LogFile, AFullBatchIsHandedOverWithoutWaitingForTheFrame) {
    ASSERT_TRUE(Log::openFile(path_));
    for (std::size_t i = 1; i < Log::kBatchLines; ++i) {
        Log::log("line {}", i);
    }
    EXPECT_EQ(Log::heldLines(), Log::kBatchLines - 1);
    Log::log("the last that fits");
    EXPECT_EQ(Log::heldLines(), 0u);
    EXPECT_EQ(closeAndRead().size(), Log::kBatchLines);
}

TEST_F(LogFile, SwitchedOffNothingIsWrittenOrCaptured) {
    ASSERT_TRUE(Log::openFile(path_));
    Log::setEnabled(false);
    Log::log("quiet {}", 1);
    Log::error("quiet error");
    Log::setEnabled(true);
    EXPECT_EQ(Log::heldLines(), 0u);
    EXPECT_TRUE(Log::capture().lines().empty());
    EXPECT_TRUE(closeAndRead().empty());
}

// Once another thread has logged (here: joined), the game thread reading the capture sees its lines; they
// join the batch in order, and an error among them is written at once.
TEST_F(LogFile, LinesOfAnotherThreadAreTakenWhenTheGameThreadLooks) {
    ASSERT_TRUE(Log::openFile(path_));
    std::thread([] { Log::log("from the {} thread", "other"); }).join();
    EXPECT_EQ(Log::capture().count("from the other thread"), 1u);
    EXPECT_EQ(Log::heldLines(), 1u);
    Log::log("from the game thread");
    std::thread([] { Log::error("trouble on the other thread"); }).join();
    EXPECT_EQ(Log::capture().last(), "trouble on the other thread");
    const std::vector<std::string> lines = readLines();
    ASSERT_EQ(lines.size(), 3u) << "the error is written without closing";
    EXPECT_TRUE(lines[0].ends_with("[info] from the other thread")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("[info] from the game thread")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with("[error] trouble on the other thread")) << lines[2];
}

// The file rolls over to player.1.log and player.2.log and no further; what is kept is the newest, whole
// lines, in order.
TEST_F(LogFile, RotationKeepsTheNewestLinesInAFewSmallFiles) {
    const LogFileLimits limits{.fileBytes = 1000, .files = 3};
    ASSERT_TRUE(Log::openFile(path_, limits));
    const int count = 300;  // about 13 kB, far past the three files
    for (int i = 0; i < count; ++i) {
        Log::log("line {}", i);
    }
    Log::closeSink();

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
        names.push_back(entry.path().filename().string());
        EXPECT_LE(entry.file_size(), limits.fileBytes) << names.back();
        EXPECT_GT(entry.file_size(), 0u) << names.back();
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"player.1.log", "player.2.log", "player.log"}));

    std::vector<std::string> kept;
    for (const char* name : {"player.2.log", "player.1.log", "player.log"}) {
        const std::vector<std::string> lines = readLines(directory_ / name);
        kept.insert(kept.end(), lines.begin(), lines.end());
    }
    ASSERT_FALSE(kept.empty());
    const int first = count - static_cast<int>(kept.size());
    EXPECT_GT(first, 0) << "the oldest lines went";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        ASSERT_TRUE(kept[i].ends_with("[info] line " + std::to_string(first + static_cast<int>(i))))
            << kept[i];
    }
}

// A file grown past the limit before (by an earlier version) is set aside at the first write, not appended
// to.
TEST_F(LogFile, AnOversizedFileIsSetAsideAtTheFirstWrite) {
    const std::string old(5000, 'x');
    std::ofstream(path_) << old << '\n';
    ASSERT_TRUE(Log::openFile(path_, LogFileLimits{.fileBytes = 1000, .files = 2}));
    Log::log("after the upgrade");
    const std::vector<std::string> lines = closeAndRead();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("after the upgrade")) << lines[0];
    EXPECT_EQ(readLines(directory_ / "player.1.log"), std::vector<std::string>{old});
}

}  // namespace
}  // namespace platform
