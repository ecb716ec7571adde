/*
 * Checks how the bot's hands turn taps, holds, clicks and axis values into input states, frame by
 * frame. One state is carried through a test, since whether a button is down, held or up depends
 * on the frame before.
 */
#include "bot/BotHands.h"

#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/ui/EventSystem.h"

namespace {

using platform::EventSystem;
using platform::InputState;

// Each frame starts from the last, as the sampler's does.
InputState nextFrame(BotHands& hands, InputState& state) {
    state.beginFrame();
    hands.feed(state);
    // Returns a copy, so an earlier frame can still be examined after the state has moved on.
    return state;
}

TEST(BotHands, ATapIsDownForOneFrameAndAHoldUntilLetGo) {
    BotHands hands;
    InputState state;
    hands.tap("Reload");
    hands.hold("Fire", true);
    InputState first = nextFrame(hands, state);
    EXPECT_TRUE(first.button("Reload").down);
    EXPECT_TRUE(first.button("Fire").held);
    InputState second = nextFrame(hands, state);
    EXPECT_TRUE(second.button("Reload").up);
    EXPECT_FALSE(second.button("Reload").held);
    EXPECT_TRUE(second.button("Fire").held);
    EXPECT_FALSE(second.button("Fire").down) << "held, not pressed again";
    hands.releaseAll();
    EXPECT_TRUE(nextFrame(hands, state).button("Fire").up);
}

// A click takes two frames, press and then release, and the hands stay busy until the release has
// been fed.
TEST(BotHands, AClickJumpsThePointerWithoutTurningTheView) {
    BotHands hands;
    InputState state;
    hands.setAxis("Mouse X", 0.25f);
    hands.click({300, 200});
    EXPECT_TRUE(hands.busy());
    InputState pressed = nextFrame(hands, state);
    EXPECT_EQ(pressed.pointerPosition(), (platform::Vector2{300, 200}));
    EXPECT_TRUE(pressed.button(EventSystem::kPointerButton).down);
    EXPECT_FLOAT_EQ(pressed.axis("Mouse X"), 0.25f) << "only what the bot turned, nothing of the jump";
    InputState released = nextFrame(hands, state);
    EXPECT_TRUE(released.button(EventSystem::kPointerButton).up);
    EXPECT_FALSE(hands.busy());
}

}  // namespace
