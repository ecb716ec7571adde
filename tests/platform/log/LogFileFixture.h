#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "support/TemporaryDirectory.h"

namespace platform::testing {

// A log file of the test's own, in a fresh directory, with the log switched on and the capture empty.
class LogFileFixture : public ::testing::Test {
  protected:
    LogFileFixture() : directory_("log"), path_(directory_ / "player.log") {
        Log::setEnabled(true);
        Log::setCapturing(true);
        Log::capture().clear();
    }
    ~LogFileFixture() override {
        Log::closeSink();
        Log::capture().clear();
    }

    // What is in the file now, whatever the writer still holds.
    static std::vector<std::string> readLines(const std::filesystem::path& file) {
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    std::vector<std::string> readLines() const { return readLines(path_); }

    // Closing the sink writes out whatever is still waiting.
    std::vector<std::string> closeAndRead() const {
        Log::closeSink();
        return readLines();
    }

    TemporaryDirectory directory_;
    std::filesystem::path path_;
};

}  // namespace platform::testing
