#pragma once

#include <string_view>

#include "platform/prefs/Prefs.h"
#include "platform/ui/ModelFixture.h"
#include "support/TestPreferenceStore.h"

namespace progress::testing {

// The model fixture with a preference store of the test's own, opened fresh for each test.
class ProgressFixture : public platform::testing::ModelFixture {
  protected:
    // Loads the scene and runs one frame, so that every behaviour has had its first frame.
    void start(std::string_view json) {
        ASSERT_TRUE(loadScene(json)) << logText();
        engine().runFrame(1.0 / 60);
    }

    static int intPref(std::string_view key) { return platform::Prefs::getInt(key); }
    static float floatPref(std::string_view key) { return platform::Prefs::getFloat(key); }

  private:
    platform::testing::TestPreferenceStore store_{assets() / "prefs.db"};
};

}  // namespace progress::testing
