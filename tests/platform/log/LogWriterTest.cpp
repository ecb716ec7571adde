#include "platform/log/LogWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {

class LogFile : public ::testing::Test {
  protected:
    LogFile()
        : path_(std::filesystem::temp_directory_path() /
                ("strikeforce-log-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log")) {
        Log::setEnabled(true);
        std::filesystem::remove(path_);
    }
    ~LogFile() override {
        Log::closeSink();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    // Closing the sink writes out whatever is still waiting.
    std::vector<std::string> closeAndRead() {
        Log::closeSink();
        std::vector<std::string> lines;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path path_;
};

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
    ASSERT_TRUE(Log::openFile(path_));
    const bool capturing = Log::capturing();
    Log::setCapturing(false);
    const int count = static_cast<int>(LogWriter::kMaxWaiting) * 2 + 7;
    for (int i = 0; i < count; ++i) {
        Log::log("line {}", i);
    }
    Log::setCapturing(capturing);
    const std::vector<std::string> lines = closeAndRead();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < lines.size(); i += 9973) {
        ASSERT_TRUE(lines[i].ends_with("] line " + std::to_string(i))) << lines[i];
    }
    EXPECT_TRUE(lines.back().ends_with("] line " + std::to_string(count - 1))) << lines.back();
}

// A new file replaces the old sink; what was written before the switch is in the old file, not lost.
TEST_F(LogFile, ReopeningWritesOutTheOldSinkFirst) {
    const std::filesystem::path other = path_.string() + ".old";
    ASSERT_TRUE(Log::openFile(other));
    Log::log("to the old file");
    ASSERT_TRUE(Log::openFile(path_));
    Log::log("to the new file");
    const std::vector<std::string> lines = closeAndRead();
    std::ifstream oldFile(other);
    std::string oldLine;
    std::getline(oldFile, oldLine);
    std::filesystem::remove(other);
    EXPECT_TRUE(oldLine.ends_with("to the old file")) << oldLine;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("to the new file")) << lines[0];
}

}  // namespace
}  // namespace platform
