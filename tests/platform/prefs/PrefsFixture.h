/*
 * Gives preference tests a scratch directory and a captured log to assert on, with helpers that
 * read and write whole files as raw bytes.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/log/Log.h"
#include "support/TemporaryDirectory.h"

namespace platform::testing {

// A fresh directory of its own for each test, and a clean log to read back.
class PrefsFixture : public ::testing::Test {
  protected:
    PrefsFixture() : directory_("prefs") {
        Log::setEnabled(true);
        Log::setCapturing(true);
        // The capture is reached through static calls and shared between tests, so lines left by
        // an earlier one would upset the counts.
        Log::capture().clear();
    }

    [[nodiscard]] const std::filesystem::path& directory() const { return directory_.path(); }
    [[nodiscard]] std::filesystem::path storePath() const { return directory_ / "prefs.db"; }

    static std::string logText() {
        std::string text;
        for (const std::string& line : Log::capture().lines()) {
            text += line + "\n";
        }
        return text;
    }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void writeFile(const std::filesystem::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the caller opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

  private:
    TemporaryDirectory directory_;
};

}  // namespace platform::testing
