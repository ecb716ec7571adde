#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/sdk/ConsentInformation.h"

namespace platform::testing {

// An engine, with the consent SDK keeping its status in a data directory of the test's own.
class SdkFixture : public EngineFixture {
  protected:
    SdkFixture() : dataDirectory_(makeDataDirectory()) { ConsentInformation::setDirectory(dataDirectory_); }
    ~SdkFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory_, ignored);
    }

    [[nodiscard]] const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    [[nodiscard]] std::filesystem::path consentFile() const {
        return dataDirectory_ / ConsentInformation::kFileName;
    }

    // One frame of 1/60 s, as the console runs them.
    void frame() { engine().runFrame(1.0 / 60); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Frames of 1/60 s until this much real time has passed.
    void wait(double seconds) {
        const double until = Time::realtimeSinceStartup() + seconds - 1e-9;
        while (Time::realtimeSinceStartup() < until) {
            frame();
        }
    }

  private:
    static std::filesystem::path makeDataDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "strikeforce-sdk-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary data directory";
        }
        return pattern;
    }

    std::filesystem::path dataDirectory_;
};

}  // namespace platform::testing
