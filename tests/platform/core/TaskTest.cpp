/*
 * Pins down when tasks wake within a frame and what ends them. A probe component offers coroutines
 * with different waits, and each appends a note with the frame number to one list, which update
 * and lateUpdate share, so the list shows the order of events. Tests start these coroutines
 * directly or by registered name, step frames, and then compare the notes, a step counter or the
 * scheduler's running tasks. The fixture creates its probe on first use and steps one frame, so
 * such tests begin at frame 1.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// Tasks of every kind of wait, each noting when it wakes, and the frame calls around them for the order.
class TaskProbe : public Behaviour {
  public:
    std::vector<std::string> notes;
    // Steps the counting task has taken, the one inside startTask included.
    int named = 0;
    bool stopped = false;

    void update() override { notes.push_back("update " + std::to_string(Time::frameCount())); }
    void lateUpdate() override { notes.push_back("lateUpdate " + std::to_string(Time::frameCount())); }

    void mark(const std::string& what) { notes.push_back(what + " " + std::to_string(Time::frameCount())); }

    Task afterNextFrame() {
        mark("begins");
        co_await NextFrame{};
        mark("next frame");
    }
    Task afterZeroSeconds() {
        // A wait of zero still gives up control, so the note comes a frame later and not at once.
        co_await WaitForSeconds{0};
        mark("zero seconds");
    }
    Task afterZeroRealSeconds() {
        co_await WaitForRealSeconds{0};
        mark("zero real seconds");
    }
    Task untilAlreadyTrue() {
        // True from the start, which shows that the condition is not tested on the spot.
        co_await WaitUntil{[] { return true; }};
        mark("condition");
    }
    Task atEndOfFrame() {
        co_await EndOfFrame{};
        mark("end of frame");
    }
    // Has no end of its own and must be stopped from outside. The wait in each pass is what lets
    // startTask return.
    Task counting() {
        for (;;) {
            ++named;
            co_await NextFrame{};
        }
    }
    Task stoppingItself() {
        co_await NextFrame{};
        // Stopping takes effect at the next wait: the code up to there still runs, so stopped is
        // set, but the last note must never appear.
        stopTask("stoppingItself");
        stopped = true;
        co_await NextFrame{};
        mark("ran on after stopping itself");
    }
    Task deactivatingItsObject() {
        co_await NextFrame{};
        // Deactivation ends the object's tasks, this running one among them, and again the code
        // goes on as far as the next wait.
        gameObject().setActive(false);
        stopped = true;
        co_await NextFrame{};
        mark("ran on after deactivation");
    }
};

REGISTER_TYPE(TaskProbe) {
    // Only the tasks that tests start by name need an entry here; the others are passed to
    // startTask as coroutines.
    type.task("counting", &TaskProbe::counting).task("stoppingItself", &TaskProbe::stoppingItself);
}

class Tasks : public testing::EngineFixture {
  protected:
    // Creates the probe on the first call and returns the same one later. The first frame's notes
    // are dropped, so tests see just their own.
    TaskProbe& probe() {
        if (probe_ == nullptr) {
            probe_ = &world().create("tasks").addComponent<TaskProbe>();
            runFrames(1);  // past its start
            probe_->notes.clear();
        }
        return *probe_;
    }
    bool contains(const std::string& note) {
        const auto& notes = probe().notes;
        return std::find(notes.begin(), notes.end(), note) != notes.end();
    }

  private:
    TaskProbe* probe_ = nullptr;
};

TEST_F(Tasks, TheFirstStepRunsAtOnceInsideStartTask) {
    TaskProbe& p = probe();
    const TaskHandle handle = p.startTask(p.afterNextFrame());
    // No frame passes between start and check, so the note can only come from startTask itself.
    EXPECT_EQ(p.notes, std::vector<std::string>{"begins 1"});
    EXPECT_TRUE(engine().tasks().running(handle));
}

// Starts some of its tasks from its first update, to see where in the frame they wake.
class FrameStarter : public TaskProbe {
  public:
    std::vector<Task (TaskProbe::*)()> toStart;
    void update() override {
        // Goes first, so that "update 1" stands before the notes of the tasks started below.
        TaskProbe::update();
        // exchange empties the member while the loop walks the old list, so later updates start
        // nothing again.
        for (auto task : std::exchange(toStart, {})) {
            startTask((this->*task)());
        }
    }
};

TEST_F(Tasks, EveryWaitStartedDuringAFrameLastsUntilTheNextFrame) {
    auto& starter = world().create("starter").addComponent<FrameStarter>();
    starter.toStart = {&TaskProbe::afterNextFrame, &TaskProbe::afterZeroSeconds,
                       &TaskProbe::afterZeroRealSeconds, &TaskProbe::untilAlreadyTrue};
    runFrames(2);
    // All four wake in frame 2, between update and lateUpdate, in the order they were started.
    const std::vector<std::string> expected = {
        "update 1",     "begins 1",       "lateUpdate 1",        "update 2",
        "next frame 2", "zero seconds 2", "zero real seconds 2", "condition 2",
        "lateUpdate 2"};
    EXPECT_EQ(starter.notes, expected);
}

// Unlike the other waits, this one ends in the frame it began in, so its note carries a 1 and
// precedes "update 2".
TEST_F(Tasks, EndOfFrameWaitsResumeInTheSameFrameAfterLateUpdate) {
    auto& starter = world().create("starter").addComponent<FrameStarter>();
    starter.toStart = {&TaskProbe::atEndOfFrame};
    runFrames(2);
    EXPECT_EQ(starter.notes, (std::vector<std::string>{"update 1", "lateUpdate 1", "end of frame 1",
                                                       "update 2", "lateUpdate 2"}));
}

TEST_F(Tasks, StartAndStopByName) {
    TaskProbe& p = probe();
    EXPECT_TRUE(engine().tasks().running(p.startTask("counting")));
    EXPECT_EQ(p.named, 1);
    runFrames(2);
    // One step inside startTask and one in each of two frames make 3; after the stop the count
    // stays there.
    EXPECT_EQ(p.named, 3);
    p.stopTask("counting");
    runFrames(2);
    EXPECT_EQ(p.named, 3);
    EXPECT_EQ(logText(), "");
}

TEST_F(Tasks, StartingAnUnknownTaskByNameGivesOneLine) {
    TaskProbe& p = probe();
    EXPECT_FALSE(engine().tasks().running(p.startTask("noSuchTask")));
    ASSERT_EQ(logLines().size(), 1u) << logText();
    EXPECT_NE(logLines()[0].find("noSuchTask"), std::string::npos) << logText();
}

// Both probes run a task of the same name, so the name alone must not decide what is stopped: p
// stays at its first step while other reaches 1 + 2 = 3.
TEST_F(Tasks, StopAllTasksStopsOnlyThatBehavioursTasks) {
    TaskProbe& p = probe();
    auto& other = world().create("other").addComponent<TaskProbe>();
    p.startTask("counting");
    other.startTask("counting");
    p.stopAllTasks();
    runFrames(2);
    EXPECT_EQ(p.named, 1);
    EXPECT_EQ(other.named, 3);
}

TEST_F(Tasks, ATaskMayStopItselfOrDeactivateItsOwnObject) {
    TaskProbe& p = probe();
    const TaskHandle self = p.startTask("stoppingItself");
    runFrames(3);
    EXPECT_TRUE(p.stopped);
    EXPECT_FALSE(engine().tasks().running(self));
    // Started in frame 1, the task wakes and stops itself in frame 2, so a wrong wake-up would be
    // noted in frame 3.
    EXPECT_FALSE(contains("ran on after stopping itself 3")) << ::testing::PrintToString(p.notes);

    // Reset so that the second half proves its own task got past the deactivation.
    p.stopped = false;
    const TaskHandle deactivating = p.startTask(p.deactivatingItsObject());
    runFrames(3);
    EXPECT_TRUE(p.stopped);
    EXPECT_FALSE(p.gameObject().activeSelf());
    EXPECT_FALSE(engine().tasks().running(deactivating));
    EXPECT_EQ(engine().tasks().count(), 0u);
    for (const std::string& note : p.notes) {
        EXPECT_EQ(note.find("ran on"), std::string::npos) << note;
    }
}

TEST_F(Tasks, ATaskStartedOnAnInactiveObjectDoesNotStart) {
    TaskProbe& p = probe();
    p.gameObject().setActive(false);
    // Drops what was logged so far, so the count below covers only the refused start.
    clearLog();
    // The call merely creates the coroutine. Its body waits for startTask, which refuses it here,
    // so not even "begins" is noted.
    const TaskHandle handle = p.startTask(p.afterNextFrame());
    EXPECT_FALSE(engine().tasks().running(handle));
    EXPECT_TRUE(p.notes.empty()) << "its body must not run";
    EXPECT_EQ(logLines().size(), 1u) << logText();

    clearLog();
    p.startTask("counting");
    // Starting by name is refused as well, before the first step could raise the counter.
    EXPECT_EQ(p.named, 0);
    EXPECT_EQ(logLines().size(), 1u) << logText();
    EXPECT_EQ(engine().tasks().count(), 0u);
}

TEST_F(Tasks, DestroyingTheObjectEndsItsTasks) {
    TaskProbe& p = probe();
    const TaskHandle handle = p.startTask("counting");
    world().destroy(p.gameObject());
    runFrames(1);
    EXPECT_FALSE(engine().tasks().running(handle));
    // No running task may remain in the scheduler, even though counting would never finish by
    // itself.
    EXPECT_EQ(engine().tasks().count(), 0u);
}

}  // namespace
}  // namespace platform
