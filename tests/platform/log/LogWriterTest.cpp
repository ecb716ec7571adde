#include "platform/log/LogWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/log/LogFileFixture.h"

namespace platform {
namespace {

using LogFile = testing::LogFileFixture;

TEST_F(LogFile, LinesReachTheFileInOrderWithTheirLevel) {
    ASSERT_TRUE(Log::openFile(path_));
    Log::log("first {}", 1);
    Log::error("second {}", 2.5f);
    Log::log("third");
    const std::vector<std::string> lines = closeAndRead();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with("[info] first 1")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("[error] second 2.5")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with("[info] third")) << lines[2];
    EXPECT_TRUE(lines[0].starts_with("[20")) << "lines carry their time: " << lines[0];
}

// More lines than may wait at once: when the writer falls behind, the game thread waits rather than drop any.
TEST_F(LogFile, ManyMoreLinesThanMayWaitAllArriveInOrder) {
    ASSERT_TRUE(
        Log::openFile(path_, LogFileLimits{.fileBytes = std::size_t{64} * 1024 * 1024}));  // all in one file
    Log::setCapturing(false);
    const int count = static_cast<int>(LogWriter::kMaxWaiting) * 2 + 7;
    for (int i = 0; i < count; ++i) {
        Log::log("line {}", i);
    }
    Log::setCapturing(true);
    const std::vector<std::string> lines = closeAndRead();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < lines.size(); i += 9973) {
        ASSERT_TRUE(lines[i].ends_with("] line " + std::to_string(i))) << lines[i];
    }
    EXPECT_TRUE(lines.back().ends_with("] line " + std::to_string(count - 1))) << lines.back();
}

// A new file replaces the old sink; what was written before the switch is in the old file, not lost.
TEST_F(LogFile, ReopeningWritesOutTheOldSinkFirst) {
    const std::filesystem::path other = directory_ / "old.log";
    ASSERT_TRUE(Log::openFile(other));
    Log::log("to the old file");
    ASSERT_TRUE(Log::openFile(path_));
    Log::log("to the new file");
    const std::vector<std::string> lines = closeAndRead();
    const std::vector<std::string> oldLines = readLines(other);
    ASSERT_EQ(oldLines.size(), 1u);
    EXPECT_TRUE(oldLines[0].ends_with("to the old file")) << oldLines[0];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("to the new file")) << lines[0];
}

}  // namespace
}  // namespace platform
