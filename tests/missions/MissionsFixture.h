#pragma once

#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/ui/ModelFixture.h"
#include "support/TestPreferenceStore.h"

namespace missions::testing {

// The model fixture with a preference store of the test's own and a clip list of three explosion sounds.
class MissionsFixture : public platform::testing::ModelFixture {
  protected:
    MissionsFixture() {
        writeFile("data/audioclips.json", R"({"clips": {"A": 1, "B": 2, "C": 3, "Broken": 1.5}})");
        platform::AudioClip::reset();
    }
    ~MissionsFixture() override { platform::AudioClip::reset(); }

    // Loads the objects (a JSON list's items) and runs one frame, so that each has had its first frame.
    void play(std::string_view objects) {
        ASSERT_TRUE(loadScene(R"({"objects": [)" + std::string(objects) + "]}")) << logText();
        engine().runFrame(1.0 / 60);
    }

  private:
    platform::testing::TestPreferenceStore prefs_{assets() / "prefs.db"};
};

}  // namespace missions::testing
