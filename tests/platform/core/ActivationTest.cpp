/*
 * Drives a counting behaviour through enabling, disabling, activation and adoption, and compares
 * its counters after a known number of frames. Two switches are told apart: the behaviour's own
 * enabled flag, which leaves its tasks running, and the object's active flag, which ends them.
 * Awake and enable come inside the call that makes a behaviour active, while start waits for the
 * next frame, so the tests check some counters before running a frame and others after it.
 */
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// Counts its life-cycle calls, and runs a task that ticks once a frame for as long as it is let.
class ActivationProbe : public Behaviour {
  public:
    int awakes = 0;
    int enables = 0;
    int starts = 0;
    int updates = 0;
    int disables = 0;
    int destroys = 0;
    int ticks = 0;
    TaskHandle ticker;

    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
    void start() override {
        ++starts;
        // The handle is set here, so it refers to a task only once the first frame has called
        // start.
        ticker = startTask(tick());
    }
    void update() override { ++updates; }
    void onDisable() override { ++disables; }
    void onDestroy() override { ++destroys; }

    Task tick() {
        for (;;) {
            // The wait comes before the count, so the frame that starts the task adds no tick:
            // after two frames ticks is 1.
            co_await NextFrame{};
            ++ticks;
        }
    }
};

// Without fields to declare the body stays empty, but the registration lets scene files name the
// type.
REGISTER_TYPE(ActivationProbe) {}

class Activation : public testing::EngineFixture {
  protected:
    ActivationProbe& makeProbe() {
        GameObject& object = world().create("probe");
        return object.addComponent<ActivationProbe>();
    }
    bool ticking(const ActivationProbe& probe) { return engine().tasks().running(probe.ticker); }
};

TEST_F(Activation, DisablingABehaviourStopsItsFrameCallsButNotItsTasks) {
    ActivationProbe& probe = makeProbe();
    runFrames(2);
    ASSERT_EQ(probe.updates, 2);
    // Taken as a baseline, so the check below doesn't depend on which frame the task began in.
    const int ticksBefore = probe.ticks;

    probe.setEnabled(false);
    EXPECT_EQ(probe.disables, 1);
    EXPECT_FALSE(probe.isActiveAndEnabled());
    runFrames(3);

    EXPECT_EQ(probe.updates, 2) << "a disabled behaviour gets no per-frame calls";
    EXPECT_TRUE(ticking(probe));
    EXPECT_EQ(probe.ticks, ticksBefore + 3) << "its tasks go on";
}

TEST_F(Activation, DeactivatingTheObjectStopsItsTasks) {
    ActivationProbe& probe = makeProbe();
    runFrames(2);
    ASSERT_TRUE(ticking(probe));

    // Ends the task for good instead of pausing it, so the handle stops running before another
    // frame has passed.
    probe.gameObject().setActive(false);
    EXPECT_EQ(probe.disables, 1);
    EXPECT_FALSE(ticking(probe));
    const int ticksBefore = probe.ticks;
    runFrames(3);
    EXPECT_EQ(probe.ticks, ticksBefore);
    EXPECT_EQ(probe.updates, 2);
}

TEST_F(Activation, ReactivationEnablesAgainWithoutCreatingOrStartingAgain) {
    ActivationProbe& probe = makeProbe();
    runFrames(1);
    probe.gameObject().setActive(false);
    runFrames(1);
    probe.gameObject().setActive(true);
    runFrames(2);

    EXPECT_EQ(probe.awakes, 1);
    EXPECT_EQ(probe.starts, 1);
    EXPECT_EQ(probe.enables, 2);
    EXPECT_EQ(probe.disables, 1);
    // One update before the deactivation, none in the inactive frame and two after it: 1 + 0 + 2.
    EXPECT_EQ(probe.updates, 3);
}

TEST_F(Activation, AnInactiveObjectsBehavioursAreCreatedAtItsFirstActivation) {
    // The child's own flag is left at its default; its parent alone keeps it inactive.
    writeScene("sleepers", R"({"objects": [
        {"id": "parent", "active": false},
        {"id": "child", "parent": "parent", "components": [{"type": "ActivationProbe"}]}
    ]})");
    ASSERT_TRUE(scenes().loadNow("sleepers")) << logText();
    auto* probe = find("child")->getComponent<ActivationProbe>();
    runFrames(2);
    EXPECT_EQ(probe->awakes, 0) << "nothing runs under an inactive parent";
    EXPECT_EQ(probe->enables, 0);

    find("parent")->setActive(true);
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(probe->starts, 0) << "start waits for the next frame";
    runFrames(1);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->updates, 1);
}

TEST_F(Activation, ADisabledBehaviourOnAnActiveObjectIsCreatedButNotEnabled) {
    // Built outside the world, so the behaviour can be disabled before its awake is due.
    auto object = std::make_unique<GameObject>("made off-line");
    auto& probe = object->addComponent<ActivationProbe>();
    probe.setEnabled(false);
    std::vector<std::unique_ptr<GameObject>> batch;
    batch.push_back(std::move(object));
    // Ownership moves to the world but the object stays at its address, so the probe reference
    // remains good.
    world().adopt(std::move(batch), world().currentSceneSerial());

    EXPECT_EQ(probe.awakes, 1);
    EXPECT_EQ(probe.enables, 0);
    runFrames(2);
    EXPECT_EQ(probe.starts, 0);
    EXPECT_EQ(probe.updates, 0);

    // The first enabling brings the start that was held back; awake has already run and isn't
    // repeated.
    probe.setEnabled(true);
    runFrames(1);
    EXPECT_EQ(probe.awakes, 1);
    EXPECT_EQ(probe.enables, 1);
    EXPECT_EQ(probe.starts, 1);
    EXPECT_EQ(probe.updates, 1);
}

TEST_F(Activation, AChildListedBeforeItsParentIsActiveWithIt) {
    // The child names a parent the loader hasn't read yet, so links can't depend on the order of
    // the list.
    writeScene("order", R"({"objects": [
        {"id": "child", "parent": "parent", "components": [{"type": "ActivationProbe"}]},
        {"id": "parent"}
    ]})");
    ASSERT_TRUE(scenes().loadNow("order")) << logText();
    GameObject* child = find("child");
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(child->getComponent<ActivationProbe>()->awakes, 1);
}

}  // namespace
}  // namespace platform
