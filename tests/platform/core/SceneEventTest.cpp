/*
 * Follows a binding written without a target from the scene file to the object it calls. Small
 * behaviours are registered by name, a scene file binds their operations to the events of
 * EventButton, and invoking an event should then raise a counter on the right copy alone. The
 * registered instance comes first, then the first active copy; with neither, a line is logged. The
 * static Instance carries over from one scene load to the next, so the order of loads and frames
 * matters.
 */
#include <string>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// A service that keeps the first copy marked "keep" across scene loads, registers it as its instance and
// removes every later one, the way the game's single-instance services do.
class EventKeeper : public Behaviour {
  public:
    // Shared by all copies, which is how a later one finds out in awake() that it is not the
    // first.
    static inline Ref<EventKeeper> Instance;

    bool keep = false;
    int pokes = 0;
    int heard = -1;

    // Only a copy with keep set competes for the instance: the first registers itself and is made
    // persistent, a later one destroys its own object and returns before it can overwrite
    // Instance. The field keep must therefore be set from the file before awake() runs.
    void awake() override {
        if (!keep) {
            return;
        }
        World& world = Engine::current().world();
        if (Instance.get() != nullptr) {
            world.destroy(gameObject());
            return;
        }
        Instance = *this;
        world.markPersistent(gameObject());
    }
    void poke() { ++pokes; }
    void hear(int value) { heard = value; }
};

// The names given here are what scene files write, as in EventKeeper.poke; instance() is what lets
// a binding without a target find the static.
REGISTER_TYPE(EventKeeper) {
    type.field("keep", &EventKeeper::keep)
        .instance("Instance", &EventKeeper::Instance)
        .operation("poke", &EventKeeper::poke)
        .operation("hear", &EventKeeper::hear);
}

// No registered instance: a targetless binding reaches the first active one.
class EventPlain : public Behaviour {
  public:
    int pokes = 0;
    void poke() { ++pokes; }
};

REGISTER_TYPE(EventPlain) {
    type.operation("poke", &EventPlain::poke);
}

class EventButton : public Behaviour {
  public:
    SceneEvent<> clicked;
    SceneEvent<int> changed;
};

REGISTER_TYPE(EventButton) {
    type.field("clicked", &EventButton::clicked).field("changed", &EventButton::changed);
}

class SceneEvents : public testing::EngineFixture {
  protected:
    // Looks the button up by its id at each call, since loading a scene replaces the objects and a
    // reference kept from before would mean the old one.
    EventButton& button() {
        GameObject* object = find("button");
        EXPECT_NE(object, nullptr) << logText();
        return *object->getComponent<EventButton>();
    }
};

TEST_F(SceneEvents, ATargetlessBindingReachesTheKeptInstanceAfterTheScenesOwnCopyWasRemoved) {
    writeScene("menu", R"({"objects": [
        {"id": "keeper", "components": [{"type": "EventKeeper", "keep": true}]},
        {"id": "button", "components": [{"type": "EventButton",
            "clicked": [{"call": "EventKeeper.poke"}],
            "changed": [{"call": "EventKeeper.hear"}]}]}
    ]})");
    writeScene("other", R"({"objects": [{"id": "plain"}]})");
    ASSERT_TRUE(scenes().loadNow("menu")) << logText();
    runFrames(1);
    EventKeeper* kept = EventKeeper::Instance.get();
    ASSERT_NE(kept, nullptr);
    const TypeInfo* type = TypeRegistry::find("EventButton");
    EXPECT_EQ(type->field("clicked")->locate(&button()).text(), "[EventKeeper.poke]");
    button().clicked.invoke();
    EXPECT_EQ(kept->pokes, 1);

    // Going through another scene makes menu load afresh: its file brings a second keeper, whose
    // awake() finds Instance taken. A frame is run after the load, before the keepers are counted.
    ASSERT_TRUE(scenes().loadNow("other")) << logText();
    runFrames(1);
    ASSERT_TRUE(scenes().loadNow("menu")) << logText();
    runFrames(1);
    ASSERT_EQ(world().findObjectsOfType<EventKeeper>().size(), 1u) << "the scene's own copy stayed";
    ASSERT_EQ(EventKeeper::Instance.get(), kept);

    clearLog();
    button().clicked.invoke();
    // The argument has to travel from the event to the operation; 7 differs from the initial -1 of
    // heard.
    button().changed.invoke(7);
    EXPECT_EQ(kept->pokes, 2);
    EXPECT_EQ(kept->heard, 7);
    EXPECT_EQ(logText(), "");
}

TEST_F(SceneEvents, ATargetlessBindingPrefersTheRegisteredInstanceElseTheFirstActiveOne) {
    // The object early stands first but does not register, as its keep is false, so the instance
    // must beat file order. EventPlain has no instance: hidden is skipped as inactive, and first
    // wins over second.
    writeScene("many", R"({"objects": [
        {"id": "early", "components": [{"type": "EventKeeper"}]},
        {"id": "late", "components": [{"type": "EventKeeper", "keep": true}]},
        {"id": "hidden", "active": false, "components": [{"type": "EventPlain"}]},
        {"id": "first", "components": [{"type": "EventPlain"}]},
        {"id": "second", "components": [{"type": "EventPlain"}]},
        {"id": "button", "components": [{"type": "EventButton",
            "clicked": [{"call": "EventKeeper.poke"}, {"call": "EventPlain.poke"}]}]}
    ]})");
    ASSERT_TRUE(scenes().loadNow("many")) << logText();
    button().clicked.invoke();

    EXPECT_EQ(find("early")->getComponent<EventKeeper>()->pokes, 0);
    EXPECT_EQ(find("late")->getComponent<EventKeeper>()->pokes, 1);
    EXPECT_EQ(find("hidden")->getComponent<EventPlain>()->pokes, 0);
    EXPECT_EQ(find("first")->getComponent<EventPlain>()->pokes, 1);
    EXPECT_EQ(find("second")->getComponent<EventPlain>()->pokes, 0);
}

TEST_F(SceneEvents, WithNoInstanceATargetlessBindingLogsOneLineCallsNothingAndTheOthersStillRun) {
    writeScene("lonely", R"({"objects": [
        {"id": "hidden", "active": false, "components": [{"type": "EventPlain"}]},
        {"id": "keeper", "components": [{"type": "EventKeeper"}]},
        {"id": "button", "components": [{"type": "EventButton",
            "clicked": [{"call": "EventPlain.poke"}, {"target": "keeper", "call": "EventKeeper.poke"}]}]}
    ]})");
    ASSERT_TRUE(scenes().loadNow("lonely")) << logText();
    clearLog();
    button().clicked.invoke();

    const auto lines = logLines();
    // Stops the test on any other count, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << logText();
    EXPECT_NE(lines[0].find("EventPlain"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("poke"), std::string::npos) << lines[0];
    EXPECT_EQ(find("keeper")->getComponent<EventKeeper>()->pokes, 1) << "the next binding did not run";
    EXPECT_EQ(find("hidden")->getComponent<EventPlain>()->pokes, 0) << "an inactive copy was called";
}

}  // namespace
}  // namespace platform
