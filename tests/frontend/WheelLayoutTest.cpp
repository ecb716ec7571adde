/*
 * Loads the menu scene and checks that the number lying under the wheel's pointer is the prize
 * that prizeOf gives for the same angle. The circle is turned in steps of 30 degrees, and after
 * each step the nearest label is compared with the table. Changing only the picture or only the
 * table makes the two disagree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "frontend/FortuneWheelManager.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPreferenceStore.h"

namespace {

using namespace platform;

// The menu scene as the binary loads it: the wheel's picture must agree with its prize table.
class WheelLayoutTest : public ::testing::Test {
  protected:
    // The body runs once all members exist, and the scene is loaded later, in the test, so the
    // menu starts with the temporary preference store in place.
    WheelLayoutTest() : engine_(STRIKEFORCE_ASSET_DIR) {
        Log::setEnabled(true);
        Log::setCapturing(true);
        EXPECT_TRUE(engine_.scenes().readBuildSettings());
    }
    Engine engine_;
    platform::testing::TemporaryDirectory directory_{"wheel"};
    platform::testing::TestPreferenceStore prefs_{directory_ / "prefs.db"};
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
    // Twelve sectors of 30 degrees make 360, so each sector comes under the pointer once.
    for (int angle = 30; angle <= 360; angle += 30) {
        circle->transform().setEulerAngles({0, 0, static_cast<float>(-angle)});
        const Text* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const Text* label : labels) {
            // Turning the circle carries its labels round, so the nearest one has to be searched
            // for again at each angle.
            const float gap = distance(label->transform().position(), pointer->transform().position());
            if (gap < best) {
                best = gap;
                nearest = label;
            }
        }
        ASSERT_NE(nearest, nullptr);
        // A full turn ends where it began and is passed as 0, which keeps the arguments between
        // -330 and 0.
        const int prize = FortuneWheelManager::prizeOf(angle == 360 ? 0 : -angle);
        EXPECT_EQ(nearest->text, std::to_string(prize)) << "after a turn of -" << angle;
    }
}

}  // namespace
