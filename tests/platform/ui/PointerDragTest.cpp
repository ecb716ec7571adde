/*
 * Tests that a drag requested with PointerDrag::across is held until the next frame's input step
 * and then delivered to the object's behaviours before their update. The movement shows in the
 * mouse axes for that one frame and stays in the pointer position. DragProbe writes what it hears
 * into one list, so the order of drag and update can be compared as text. Refused requests, and
 * objects that vanish before the frame, must deliver nothing.
 */
#include <limits>
#include <string>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/PointerDrag.h"

namespace platform {
namespace {

// Notes every drag it hears with the frame's "Mouse X", and its own update with the axis as it reads then.
class DragProbe : public Behaviour {
  public:
    std::vector<std::string> heard;

    // The cast drops any fraction, so the tests that compare this text use whole movements.
    void onMouseDrag() override {
        heard.push_back("drag " + std::to_string(static_cast<int>(Input::getAxis("Mouse X"))));
    }
    void update() override {
        heard.push_back("update " + std::to_string(static_cast<int>(Input::getAxis("Mouse X"))));
    }
};

class PointerDragTest : public testing::EngineFixture {
  protected:
    GameObject& model(bool flat = false) {
        GameObject& object = world().create("model");
        if (flat) {
            object.addComponent<BoxCollider2D>();
        } else {
            object.addComponent<BoxCollider>();
        }
        return object;
    }
};

TEST_F(PointerDragTest, ADragReachesTheObjectsBehavioursAtTheNextInputStepBeforeUpdate) {
    GameObject& object = model();
    DragProbe& probe = object.addComponent<DragProbe>();
    DragProbe& disabled = object.addComponent<DragProbe>();
    disabled.setEnabled(false);
    // This frame gives the probe an update of its own, which is cleared so that the list starts
    // with the drag.
    runFrames(1);
    probe.heard.clear();

    ASSERT_TRUE(PointerDrag::across(object, 12));
    EXPECT_TRUE(probe.heard.empty()) << "the drag waits for the frame's input step";
    // The first frame gives "drag 12" and "update 12"; by the second the movement is spent, so
    // update reads 0.
    runFrames(2);
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"drag 12", "update 12", "update 0"}));
    EXPECT_TRUE(disabled.heard.empty());
}

TEST_F(PointerDragTest, DragsWithinAFrameAddUpAndAFlatColliderServesAsWell) {
    GameObject& object = model(true);
    DragProbe& probe = object.addComponent<DragProbe>();
    PointerDrag::across(object, 5);
    PointerDrag::across(object, -8);
    runFrames(1);
    // 5 - 8 = -3 arrives as one drag, ahead of the frame's update.
    EXPECT_EQ(probe.heard.front(), "drag -3");
}

TEST_F(PointerDragTest, TheDragMovesThePointerForItsFrameOnly) {
    GameObject& object = model();
    engine().consoleInput().setAxis("Mouse Y", 0.5f);
    ASSERT_TRUE(PointerDrag::across(object, 3, -2));
    runFrames(1);
    EXPECT_EQ(Input::pointerMovement(), (Vector2{3, -2}));
    // 0.5 held plus -2 dragged is -1.5; a frame later the held 0.5 is back, while the pointer
    // stays where the drag left it.
    EXPECT_EQ(Input::getAxis("Mouse Y"), -1.5f) << "the movement adds to what the axis is held at";
    runFrames(1);
    EXPECT_EQ(Input::pointerMovement(), (Vector2{0, 0}));
    EXPECT_EQ(Input::pointerPosition(), (Vector2{3, -2}));
    EXPECT_EQ(Input::getAxis("Mouse Y"), 0.5f);
}

TEST_F(PointerDragTest, RefusesObjectsAPointerCannotMeetAndMovementsThatAreNoNumber) {
    GameObject& bare = world().create("bare");
    GameObject& hidden = model();
    hidden.setActive(false);
    // This object could be dragged, so its refusal below comes from the NaN alone.
    GameObject& object = model();
    EXPECT_FALSE(PointerDrag::across(bare, 1));
    EXPECT_FALSE(PointerDrag::across(hidden, 1));
    EXPECT_FALSE(PointerDrag::across(object, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(Log::capture().count("input: no drag across"), 3u) << logText();
    runFrames(1);
    EXPECT_EQ(Input::getAxis("Mouse X"), 0);
}

TEST_F(PointerDragTest, AnObjectGoneOrHiddenBeforeTheFrameHearsNothing) {
    GameObject& object = model();
    DragProbe& probe = object.addComponent<DragProbe>();
    PointerDrag::across(object, 4);
    // The request was made while the object was active, so its state has to be looked at again
    // when the frame delivers the drag.
    object.setActive(false);
    runFrames(1);
    EXPECT_TRUE(probe.heard.empty());

    GameObject& doomed = model();
    doomed.addComponent<DragProbe>();
    PointerDrag::across(doomed, 4);
    world().destroyImmediate(doomed);
    runFrames(1);  // nothing to call, and no call through a dangling object
}

}  // namespace
}  // namespace platform
