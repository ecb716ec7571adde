/*
 * Drives one InputState by hand, with beginFrame() marking the border between frames, and checks
 * what outlives that call. Touches turn stationary or vanish and pointer movement drops to zero,
 * while the pointer position, set axes and held buttons carry over. Calls made between two
 * beginFrame() calls add up within that frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/InputState.h"

namespace platform {
namespace {

TEST(InputStateTest, AFingerBeginsStaysMovesEndsAndIsGoneTheFrameAfter) {
    InputState state;
    state.setTouch({1, {10, 20}, TouchPhase::Began});
    state.setTouch({2, {50, 60}, TouchPhase::Began});
    EXPECT_EQ(state.touches(),
              (std::vector<Touch>{{1, {10, 20}, TouchPhase::Began}, {2, {50, 60}, TouchPhase::Began}}));

    // Finger 1 is not set again in this frame, so its Began turns into Stationary at the same
    // position.
    state.beginFrame();
    state.setTouch({2, {55, 60}, TouchPhase::Moved});
    EXPECT_EQ(state.touches(),
              (std::vector<Touch>{{1, {10, 20}, TouchPhase::Stationary}, {2, {55, 60}, TouchPhase::Moved}}));

    state.beginFrame();
    state.setTouch({1, {10, 20}, TouchPhase::Ended});
    state.setTouch({2, {55, 60}, TouchPhase::Canceled});
    EXPECT_EQ(state.touches().size(), 2u) << "a finger lifted this frame is still read in it";

    state.beginFrame();
    EXPECT_TRUE(state.touches().empty());
}

TEST(InputStateTest, ThePointerMovementIsTheFramesAndAddsToTheMouseAxes) {
    InputState state;
    state.setAxis("Mouse X", 0.5f);
    state.placePointer({10, 5});
    // Placing counts as movement too: from (0, 0) to (10, 5), then (2, -1) more, gives (12, 4),
    // and "Mouse X" reads 0.5 + 12 = 12.5.
    state.movePointer({2, -1});
    EXPECT_EQ(state.pointerPosition(), (Vector2{12, 4}));
    EXPECT_EQ(state.pointerMovement(), (Vector2{12, 4}));
    EXPECT_EQ(state.axis("Mouse X"), 12.5f);
    EXPECT_EQ(state.axis("Mouse Y"), 4);

    state.beginFrame();
    EXPECT_EQ(state.pointerPosition(), (Vector2{12, 4})) << "the pointer stays where it was";
    EXPECT_EQ(state.pointerMovement(), (Vector2{0, 0}));
    EXPECT_EQ(state.axis("Mouse X"), 0.5f) << "a set axis holds; the movement was only the last frame's";
    // Movement is measured from the kept position: 15 - 12 = 3, plus the set 0.5.
    state.placePointer({15, 4});
    EXPECT_EQ(state.axis("Mouse X"), 3.5f);
}

TEST(InputStateTest, AReleaseAndPressOfAHeldButtonInOneFrameReadsBothEdgesAndStaysHeld) {
    InputState state;
    state.pressButton("Fire");
    // Drops the first press's edge, so the down edge read below comes from the second press.
    state.beginFrame();
    state.releaseButton("Fire");
    state.pressButton("Fire");
    EXPECT_EQ(state.button("Fire"), (InputState::ButtonReading{true, true, true}));
    state.releaseButton("Nothing held");
    EXPECT_EQ(state.button("Nothing held"), InputState::ButtonReading{})
        << "a release of what is up is no edge";
}

}  // namespace
}  // namespace platform
