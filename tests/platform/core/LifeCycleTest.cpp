#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

std::vector<std::string>& calls() {
    static std::vector<std::string> all;
    return all;
}

// Writes "object:call" for every call it gets. The driver also makes things happen in the frames it is
// given: a task, a delayed call, an object made during update, a late activation and a destruction.
class LifeCycleProbe : public Behaviour {
  public:
    bool driver = false;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override {
        note("start");
        if (driver) {
            startTask(journey());
            note("startTask returned");
            invoke("ping", 0.01f);
        }
    }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override {
        note("update");
        if (!driver) {
            return;
        }
        World& world = Engine::current().world();
        if (Time::frameCount() == 1) {
            world.create("C").addComponent<LifeCycleProbe>();
        } else if (Time::frameCount() == 2) {
            world.findByName("B", true)->setActive(true);
        } else if (Time::frameCount() == 3) {
            world.destroy(*world.findByName("C"));
        }
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void ping() { note("ping"); }

  private:
    void note(std::string_view call) { calls().push_back(gameObject().name() + ":" + std::string(call)); }

    Task journey() {
        note("task begins");
        co_await NextFrame{};
        note("task after next frame");
        co_await EndOfFrame{};
        note("task at end of frame");
    }
};

REGISTER_TYPE(LifeCycleProbe) {
    type.field("driver", &LifeCycleProbe::driver).operation("ping", &LifeCycleProbe::ping);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

class LifeCycle : public testing::EngineFixture {};

TEST_F(LifeCycle, ThreeFramesOfASmallSceneRunInTheEngineOrder) {
    writeScene("life", R"({"objects": [
        {"id": "A", "name": "A", "components": [{"type": "LifeCycleProbe", "driver": true}]},
        {"id": "B", "name": "B", "active": false, "components": [{"type": "LifeCycleProbe"}]}
    ]})");
    calls().clear();
    ASSERT_TRUE(scenes().loadNow("life")) << logText();
    for (int frame = 1; frame <= 3; ++frame) {
        calls().push_back("-- frame " + std::to_string(frame));
        runFrames(1, 0.02);
    }

    const std::vector<std::string> expected = {
        // Loading: creation and enable of the active objects only.
        "A:awake", "A:onEnable",
        // Frame 1: nobody has started, so no fixed step reaches anyone; the task's first step runs inside
        // startTask; C, made during update, is created and enabled at once but starts next frame.
        "-- frame 1", "A:start", "A:task begins", "A:startTask returned", "A:update", "C:awake", "C:onEnable",
        "A:lateUpdate",
        // Frame 2: B is activated during A's update, so it is created then and starts next frame; the task
        // resumes after update, the delayed call made at 0.02 s for 0.01 s later is due by 0.04 s, end of
        // frame comes after lateUpdate.
        "-- frame 2", "A:fixedUpdate", "C:start", "A:update", "B:awake", "B:onEnable", "C:update",
        "A:task after next frame", "A:ping", "A:lateUpdate", "C:lateUpdate", "A:task at end of frame",
        // Frame 3: C is marked during update, runs to the end of the frame and goes last.
        "-- frame 3", "A:fixedUpdate", "C:fixedUpdate", "B:start", "A:update", "C:update", "B:update",
        "A:lateUpdate", "C:lateUpdate", "B:lateUpdate", "C:onDisable", "C:onDestroy"};
    EXPECT_EQ(joined(calls()), joined(expected));
    EXPECT_EQ(logText(), "");
}

}  // namespace
}  // namespace platform
