/*
 * Ties a directory on disk to the lifetime of one object, so users of its files must finish before
 * that object is destroyed.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::testing {

// A fresh directory under the system's temporary folder, removed with everything in it when the test ends.
class TemporaryDirectory {
  public:
    explicit TemporaryDirectory(std::string_view purpose = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("strikeforce-" + std::string(purpose) + "-XXXXXX"))
                .string();
        // mkdtemp fills in the X characters in place, so pattern then holds the real name.
        // ADD_FAILURE does not return, so path_ is set either way.
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary directory from " << pattern;
        }
        path_ = pattern;
    }
    // A copy would delete the same directory when it is destroyed.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        std::error_code ignored;
        // The error_code overload reports filesystem errors without throwing from the destructor.
        std::filesystem::remove_all(path_, ignored);
    }

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return path_ / relative;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace platform::testing
