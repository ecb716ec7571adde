#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/sdk/ConsentInformation.h"
#include "support/TemporaryDirectory.h"

namespace platform::testing {

// An engine, with the consent SDK keeping its status in a data directory of the test's own.
class SdkFixture : public EngineFixture {
  protected:
    SdkFixture() : dataDirectory_("sdk") { ConsentInformation::setDirectory(dataDirectory_.path()); }

    [[nodiscard]] const std::filesystem::path& dataDirectory() const { return dataDirectory_.path(); }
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
    TemporaryDirectory dataDirectory_;
};

}  // namespace platform::testing
