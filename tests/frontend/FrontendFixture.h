#pragma once

#include <string_view>

#include "platform/ui/ModelFixture.h"
#include "support/TestPreferenceStore.h"

namespace frontend::testing {

// The model fixture with a preference store of its own (in the fixture's asset folder) and the game's clips.
class FrontendFixture : public platform::testing::ModelFixture {
  protected:
    FrontendFixture() {
        writeFile("data/audioclips.json",
                  R"({"clips": {"MenuMusic": 120, "GameplayMusic": 120, "ButtonClick": 0.2}})");
    }

    platform::PreferenceStore& store() { return store_.store(); }

    // Loads a scene file written into the fixture's assets, as the engine loads a scene by name.
    void loadNamed(std::string_view name, std::string_view json) {
        writeScene(name, json);
        ASSERT_TRUE(scenes().loadNow(name)) << logText();
    }

  private:
    platform::testing::TestPreferenceStore store_{assets() / "prefs.db"};
};

}  // namespace frontend::testing
