#include "bot/BotLook.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bot/BotHands.h"
#include "platform/input/InputState.h"

namespace {

// A view turned by the look axes at a sensitivity the bot is not told: it must close on the heading and
// pitch it wants all the same, and stay there.
TEST(BotLook, ClosesOnItsAimWhateverTheViewsSensitivity) {
    BotFighterSettings settings;
    settings.lookX = "Mouse X";
    settings.lookY = "Mouse Y";
    for (const float sensitivity : {0.25f, 1.0f, 4.0f}) {
        BotLook look(settings);
        look.beginLevel();
        BotHands hands;
        float yaw = 170;  // the wanted heading is across the back, past 180
        float pitch = 0;
        float error = 0;
        float worst = 0;
        for (int frame = 0; frame < 90; ++frame) {
            error = look.turn(yaw, pitch, hands, -150, -20);
            if (frame >= 30) {
                worst = std::max(worst, error);
            }
            platform::InputState input;
            hands.feed(input);
            yaw = BotLook::wrap(yaw + input.axis("Mouse X") * sensitivity);
            pitch += input.axis("Mouse Y") * sensitivity;
        }
        EXPECT_LT(worst, 0.1f) << "sensitivity " << sensitivity;
        EXPECT_NEAR(BotLook::wrap(yaw + 150), 0, 0.1f) << "sensitivity " << sensitivity;
        EXPECT_NEAR(pitch, -20, 0.1f) << "sensitivity " << sensitivity;
    }
}

}  // namespace
