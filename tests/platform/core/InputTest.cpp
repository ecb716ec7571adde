/*
 * Simulates pointer drags and checks what behaviours on the dragged object hear. A drag is
 * accepted or refused when it is made, then waits for the next frame's input step, which calls
 * onMouseDrag before update and sets the "Mouse X" axis for that frame. The target is checked
 * again at delivery, since it may be hidden or destroyed in between.
 */
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/BoxCollider2D.h"

namespace platform {
namespace {

// Notes every drag it hears with the frame's "Mouse X", and its own update with the axis as it reads then.
class DragProbe : public Behaviour {
  public:
    std::vector<std::string> heard;

    void onMouseDrag() override {
        // The cast drops the decimals, so the notes read "drag 12" and compare exactly.
        heard.push_back("drag " + std::to_string(static_cast<int>(Input::getAxis("Mouse X"))));
    }
    void update() override {
        heard.push_back("update " + std::to_string(static_cast<int>(Input::getAxis("Mouse X"))));
    }
};

class InputTest : public testing::EngineFixture {
  protected:
    // Either kind of collider makes the object one that a pointer can meet.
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

TEST_F(InputTest, ADragReachesTheObjectsBehavioursAtTheNextInputStepBeforeUpdate) {
    GameObject& object = model();
    DragProbe& probe = object.addComponent<DragProbe>();
    DragProbe& disabled = object.addComponent<DragProbe>();
    disabled.setEnabled(false);
    runFrames(1);
    // The first frame has already noted an update, which would spoil the exact list below.
    probe.heard.clear();

    ASSERT_TRUE(Input::dragPointer(object, 12));
    EXPECT_TRUE(probe.heard.empty()) << "the drag waits for the frame's input step";
    runFrames(2);
    // The axis holds 12 for the whole first frame and falls back to 0 in the second, which has no
    // drag call.
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"drag 12", "update 12", "update 0"}));
    EXPECT_TRUE(disabled.heard.empty());
}

TEST_F(InputTest, DragsWithinAFrameAddUpAndAFlatColliderServesAsWell) {
    GameObject& object = model(true);
    DragProbe& probe = object.addComponent<DragProbe>();
    Input::dragPointer(object, 5);
    Input::dragPointer(object, -8);
    runFrames(1);
    // 5 and -8 arrive as one sum; delivered separately, the first note would be "drag 5".
    EXPECT_EQ(probe.heard.front(), "drag -3");
}

TEST_F(InputTest, RefusesObjectsAPointerCannotMeetAndMovementsThatAreNoNumber) {
    GameObject& bare = world().create("bare");
    GameObject& hidden = model();
    hidden.setActive(false);
    GameObject& object = model();
    // One refusal for each reason: no collider, an inactive object and a movement that is not a
    // number. Each logs a line, hence the 3.
    EXPECT_FALSE(Input::dragPointer(bare, 1));
    EXPECT_FALSE(Input::dragPointer(hidden, 1));
    EXPECT_FALSE(Input::dragPointer(object, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(Log::capture().count("input: no drag across"), 3u) << logText();
    runFrames(1);
    // NaN equals nothing, so this also fails if the refused movement had reached the axis.
    EXPECT_EQ(Input::getAxis("Mouse X"), 0);
}

TEST_F(InputTest, AnObjectGoneOrHiddenBeforeTheFrameHearsNothing) {
    GameObject& object = model();
    DragProbe& probe = object.addComponent<DragProbe>();
    Input::dragPointer(object, 4);
    // The drag was accepted while the object was active, so delivery has to look at its state
    // again.
    object.setActive(false);
    runFrames(1);
    EXPECT_TRUE(probe.heard.empty());

    GameObject& doomed = model();
    doomed.addComponent<DragProbe>();
    Input::dragPointer(doomed, 4);
    // Removes the object while its drag is still waiting; the frame below must drop that drag.
    world().destroyImmediate(doomed);
    runFrames(1);  // nothing to call, and no call through a dangling object
}

TEST_F(InputTest, AnUnknownAxisReadsZeroWithOneLine) {
    EXPECT_EQ(Input::getAxis("Horizontal wheel"), 0);
    EXPECT_EQ(Log::capture().count("input: no axis \"Horizontal wheel\""), 1u) << logText();
}

}  // namespace
}  // namespace platform
