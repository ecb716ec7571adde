/*
 * Feeds hand-made SDL events to WindowInput and reads the result from InputState. In the first
 * fixture each frame handles its events, begins a new state frame and then lets the input feed it,
 * so down, up and held describe exactly one such step. The second fixture hands the input to a
 * running engine, where a key's button goes on to click buttons in the scene. Held keys, capture
 * and finger ids carry over between frames, so the steps within a test depend on their order.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/window/WindowInput.h"

namespace platform {
namespace {

constexpr const char* kMap = R"({
  "keys": [
    {"key": "W", "axis": "Move Y", "value": 1},
    {"key": "S", "axis": "Move Y", "value": -1},
    {"key": "Up", "axis": "Move Y", "value": 1},
    {"key": "G", "buttons": ["Throw Grenade", "ThrowGrenade"]},
    {"key": "Q", "button": "Next"}
  ],
  "mouse": [
    {"mouse": "Left", "button": "Pointer"},
    {"mouse": "Left", "captured": true, "button": "Fire"}
  ],
  "wheel": {"up": ["Next"], "down": ["Previous"]},
  "lookScale": 0.5,
  "window": {"capture": "Tab", "release": "Escape", "stats": "F3"}
})";

// Only the scancode names the key, so a key is recognised by its scancode and not by its key
// symbol.
SDL_Event keyEvent(const char* name, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = SDL_GetScancodeFromName(name);
    return event;
}

// The position is in window units; the viewport of the fixture doubles it into pixels.
SDL_Event mouseButton(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Position and movement are given separately because the two modes read different ones: the free
// pointer follows x and y, the captured mouse dx and dy.
SDL_Event mouseMotion(int x, int y, int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in units or pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A window of 640 x 360 units drawn at 1280 x 720 pixels, fed one frame at a time.
class WindowInputTest : public ::testing::Test {
  protected:
    WindowInputTest() : input(KeyMap::parse(kMap, "test map")) { input.setViewport(640, 360, 1280, 720); }

    // The events are handled before the frame begins, as if they had arrived since the last one;
    // feed comes after beginFrame so that its results belong to the new frame. A call without
    // events still moves on one frame, which ends presses that last a single frame.
    void frame(std::vector<SDL_Event> events = {}) {
        for (const SDL_Event& event : events) {
            input.handle(event);
        }
        state.beginFrame();
        input.feed(state);
    }

    WindowInput input;
    InputState state;
};

TEST_F(WindowInputTest, KeysMoveAnAxisWhileHeldAndOppositeKeysCancel) {
    frame({keyEvent("W", true)});
    EXPECT_EQ(state.axis("Move Y"), 1);
    frame({keyEvent("Up", true)});
    EXPECT_EQ(state.axis("Move Y"), 1) << "two keys the same way read as full, not more";
    // A plain sum held to the range -1 to 1 would give 1 + 1 - 1 = 1. The expected 0 needs each
    // direction counted once before the two are added.
    frame({keyEvent("S", true)});
    EXPECT_EQ(state.axis("Move Y"), 0) << "W and Up pull up as one, S down";
    frame({keyEvent("W", false), keyEvent("Up", false)});
    EXPECT_EQ(state.axis("Move Y"), -1);
    frame({keyEvent("S", false)});
    EXPECT_EQ(state.axis("Move Y"), 0);
}

TEST_F(WindowInputTest, AKeyPressedAndLetGoBetweenFramesStillReadsAsDown) {
    // Both events arrive before one feed, when the key is already up again. The press has to be
    // remembered on its own, or the tap would be lost; down and up are then both true in the same
    // frame, with held false.
    frame({keyEvent("G", true), keyEvent("G", false)});
    for (const char* name : {"Throw Grenade", "ThrowGrenade"}) {
        EXPECT_TRUE(state.button(name).down) << name;
        EXPECT_TRUE(state.button(name).up) << name;
        EXPECT_FALSE(state.button(name).held) << name;
    }
}

TEST_F(WindowInputTest, TwoKeysOnOneButtonHoldItUntilBothAreUp) {
    frame({keyEvent("Q", true)});
    EXPECT_TRUE(state.button("Next").down);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    frame({wheel});
    EXPECT_TRUE(state.button("Next").held);
    EXPECT_FALSE(state.button("Next").down) << "already held by Q";
    // The wheel's hold lasted only for the frame before, so with Q up nothing holds "Next" any
    // more.
    frame({keyEvent("Q", false)});
    EXPECT_FALSE(state.button("Next").held);
    EXPECT_TRUE(state.button("Next").up);
}

TEST_F(WindowInputTest, AWheelTurnIsDownForOneFrame) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // A negative y turns to the "down" list, and the two notches of this event still make a single
    // press.
    wheel.wheel.y = -2;
    frame({wheel});
    EXPECT_TRUE(state.button("Previous").down);
    EXPECT_FALSE(state.button("Next").held);
    frame();
    EXPECT_TRUE(state.button("Previous").up);
    EXPECT_FALSE(state.button("Previous").held);
}

TEST_F(WindowInputTest, TheFreePointerIsInPixelsFromTheTopLeftAndClicksAsPointer) {
    frame({mouseMotion(100, 60, 0, 0)});
    EXPECT_EQ(state.pointerPosition(), (Vector2{200, 120}));
    EXPECT_EQ(state.axis("Mouse X"), 0) << "hovering is no movement: it would turn the player's view";
    // The press comes at another place than the last hover, with no motion event between. The
    // position must come from the button event: (320, 180) doubled is (640, 360).
    frame({mouseButton(320, 180, true)});
    EXPECT_EQ(state.pointerPosition(), (Vector2{640, 360})) << "the button's own position counts";
    EXPECT_EQ(state.pointerMovement(), (Vector2{0, 0})) << "the jump to a press is no movement either";
    EXPECT_TRUE(state.button("Pointer").down);
    EXPECT_FALSE(state.button("Fire").held) << "the free pointer does not fire";
    // The movement is the difference in pixels: x goes from 640 to 660 and y from 360 to 350,
    // hence (20, -10). The look scale has no part in it, or x would be 10.
    frame({mouseMotion(330, 175, 10, -5)});
    EXPECT_EQ(state.pointerMovement(), (Vector2{20, -10})) << "a drag moves";
    EXPECT_EQ(state.axis("Mouse X"), 20);
    // The release is 10 units further right than the last motion, so it adds the last 20 pixels of
    // the drag.
    frame({mouseButton(340, 175, false)});
    EXPECT_EQ(state.pointerMovement(), (Vector2{20, 0})) << "to where it is let go";
    EXPECT_TRUE(state.button("Pointer").up);
}

TEST_F(WindowInputTest, CapturedTheMouseLooksWithYUpAndTheLeftButtonFires) {
    bool captured = false;
    input.setCaptureListener([&captured](bool now) { captured = now; });
    // The left button stays down from here to the end of the test; only the capture changes what
    // it stands for.
    frame({mouseMotion(100, 100, 0, 0), mouseButton(100, 100, true)});
    ASSERT_TRUE(state.button("Pointer").held);

    // Capture starts with the press of Tab, and letting the key go does not end it.
    frame({keyEvent("Tab", true), keyEvent("Tab", false)});
    EXPECT_TRUE(captured);
    EXPECT_TRUE(input.captured());
    EXPECT_TRUE(state.button("Pointer").up) << "the held button lets go of what it meant free";
    EXPECT_TRUE(state.button("Fire").down) << "... and holds what it means captured";

    const Vector2 before = state.pointerPosition();
    // The position (0, 0) is ignored while captured. The movement is scaled by 0.5 and y is turned
    // over, since SDL counts y downwards: (10, 4) becomes (5, -2).
    frame({mouseMotion(0, 0, 10, 4)});
    EXPECT_EQ(state.axis("Mouse X"), 5);
    EXPECT_EQ(state.axis("Mouse Y"), -2) << "the mouse moved down the screen";
    EXPECT_EQ(state.pointerPosition(), (before + Vector2{5, -2}));

    frame({keyEvent("Escape", true)});
    EXPECT_FALSE(captured) << "Escape lets the pointer go";
    EXPECT_TRUE(state.button("Fire").up);
    // The button is still physically down, so it takes up its free meaning again as a new press.
    EXPECT_TRUE(state.button("Pointer").down);
}

TEST_F(WindowInputTest, LosingTheFocusLetsGoOfEverything) {
    frame({keyEvent("W", true), keyEvent("Q", true), mouseButton(5, 5, true)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up or button-up event is given: the loss of focus alone must release the keys and the
    // mouse button.
    frame({focus});
    EXPECT_EQ(state.axis("Move Y"), 0);
    EXPECT_TRUE(state.button("Next").up);
    EXPECT_TRUE(state.button("Pointer").up);
}

TEST_F(WindowInputTest, FingersAreTouchesWithSmallIdsInPixelsFromTheTopLeft) {
    // Ids are given out from 0 in order of arrival, whatever SDL's own ids are. Positions scale by
    // 1280 x 720: (0.25, 0.5) becomes (320, 360).
    frame({finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 42, 0.75f, 0.25f)});
    EXPECT_EQ(state.touches(),
              (std::vector<Touch>{{0, {320, 360}, TouchPhase::Began}, {1, {960, 180}, TouchPhase::Began}}));
    // A lifted finger is still listed in this frame as Ended, and leaves the list, and its id,
    // free for the next.
    frame({finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f), finger(SDL_FINGERUP, 9001, 0.25f, 0.5f)});
    EXPECT_EQ(state.touches(),
              (std::vector<Touch>{{0, {320, 360}, TouchPhase::Ended}, {1, {640, 180}, TouchPhase::Moved}}));
    // Finger 42 has no event in this frame and so reads as Stationary. The new finger reuses id 0
    // but stands last, as the list keeps the order of arrival.
    frame({finger(SDL_FINGERDOWN, 7, 0, 1)});
    EXPECT_EQ(state.touches(),
              (std::vector<Touch>{{1, {640, 180}, TouchPhase::Stationary}, {0, {0, 720}, TouchPhase::Began}}))
        << "a new finger takes the lowest free id";
    frame({finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f)});
    EXPECT_EQ(state.touches().size(), 2u) << "a finger never seen going down is ignored";
}

TEST_F(WindowInputTest, ThePumpRunsAtTheInputStepAndTheStatisticsKeyIsHeard) {
    int stats = 0;
    input.setStatsListener([&stats] { ++stats; });
    // The frame below passes no events, so F3 can reach the input only if feed calls the pump.
    input.setPump([this] { input.handle(keyEvent("F3", true)); });
    frame();
    EXPECT_EQ(stats, 1);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The key map's clicks reach the scene's buttons through the running engine.
class WindowInputClicksTest : public testing::EngineFixture {
  protected:
    // The engine's input takes ownership of the WindowInput, and the reference kept here is good
    // only as long as the engine holds it. Each button appends its own id to the shared list,
    // which thus shows both which buttons were clicked and in what order.
    WindowInputClicksTest()
        : input(engine().input().addSource(std::make_unique<WindowInput>(KeyMap::parse(
              R"({"keys": [{"key": "Escape", "button": "Cancel"}],
                  "clicks": [{"button": "Cancel", "objects": ["dialogClose", "panelBack"]}]})",
              "test map")))) {
        for (const char* id : {"dialogClose", "panelBack"}) {
            GameObject& object = world().create(id);
            object.setId(id);
            object.addComponent<Button>().onClick.addListener([this, id] { clicks.emplace_back(id); });
        }
    }

    // Handling the event only records it; the click happens in the engine frame that follows.
    void press(bool down) {
        input.handle(keyEvent("Escape", down));
        runFrames(1);
    }

    WindowInput& input;
    std::vector<std::string> clicks;
};

TEST_F(WindowInputClicksTest, EscapeClicksTheFirstListedButtonOnScreenOnce) {
    press(true);
    press(false);
    EXPECT_EQ(clicks, std::vector<std::string>{"dialogClose"}) << "the dialog over the panel goes first";

    // With the first listed button inactive, the click passes to the next one in the list.
    find("dialogClose")->setActive(false);
    press(true);
    runFrames(3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"dialogClose", "panelBack"}))
        << "once per press, not per frame";
    // The key must come up before it can count as a new press.
    press(false);

    // The dialog's button is still inactive, and a button that is not interactable is passed over
    // too, so the count stays at two.
    find("panelBack")->getComponent<Button>()->interactable = false;
    press(true);
    EXPECT_EQ(clicks.size(), 2u) << "nothing on screen takes it";
}

}  // namespace
}  // namespace platform
