#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "frontend/FortuneWheelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

// The menu scene as the binary loads it: the wheel's picture must agree with its prize table.
class WheelLayoutTest : public ::testing::Test {
  protected:
    WheelLayoutTest() : engine_(STRIKEFORCE_ASSET_DIR) {
        std::string pattern = (std::filesystem::temp_directory_path() / "strikeforce-wheel-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary directory";
        }
        directory_ = pattern;
        prefs_.open(directory_ / "prefs.db");
        PreferenceStore::setCurrent(&prefs_);
        Log::setEnabled(true);
        Log::setCapturing(true);
        EXPECT_TRUE(engine_.scenes().readBuildSettings());
    }
    ~WheelLayoutTest() override {
        PreferenceStore::setCurrent(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    Engine engine_;
    std::filesystem::path directory_;
    PreferenceStore prefs_;
};

TEST_F(WheelLayoutTest, ThePrizeUnderThePointerAfterATurnOfMinusAIsThePrizeOfA) {
    ASSERT_TRUE(engine_.scenes().loadNow("menu"));
    engine_.runFrame(1.0 / 60);
    GameObject* panel = engine_.world().findById("spinPanel");
    ASSERT_NE(panel, nullptr);
    const FortuneWheelManager* wheel = panel->getComponent<FortuneWheelManager>();
    ASSERT_NE(wheel, nullptr);
    GameObject* circle = wheel->Circle.get();
    GameObject* pointer = engine_.world().findById("spinPointer");
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(pointer, nullptr);

    const auto labels = circle->getComponentsInChildren<Text>(true);
    ASSERT_EQ(labels.size(), 12u) << "one prize label a sector";
    for (int angle = 30; angle <= 360; angle += 30) {
        circle->transform().setEulerAngles({0, 0, static_cast<float>(-angle)});
        const Text* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const Text* label : labels) {
            const float gap = distance(label->transform().position(), pointer->transform().position());
            if (gap < best) {
                best = gap;
                nearest = label;
            }
        }
        ASSERT_NE(nearest, nullptr);
        const int prize = FortuneWheelManager::prizeOf(angle == 360 ? 0 : -angle);
        EXPECT_EQ(nearest->text, std::to_string(prize)) << "after a turn of -" << angle;
    }
}

}  // namespace
