/*
 * Checks how the world destroys, finds and keeps objects. Ordinary destruction marks an object and
 * removes it at the end of a frame, or after a scaled delay, while the immediate form removes it
 * before returning; both take its children along. References held in Ref turn empty once their
 * target is gone, and the tests use this, with counters kept outside the instances, to see what
 * happened. The last tests cover search order and which objects outlive a scene load.
 */
#include <string>

#include "EngineFixture.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

class ObjectProbe : public Behaviour {
  public:
    // Static, because the tests read these after the probe that wrote them has been deleted.
    static inline int destroyed = 0;
    static inline int lateUpdatesOfTheLastDestroyed = 0;
    int lateUpdates = 0;
    Ref<GameObject> buddy;

    void lateUpdate() override { ++lateUpdates; }
    void onDestroy() override {
        ++destroyed;
        // Copies the instance's count out while it still exists.
        lateUpdatesOfTheLastDestroyed = lateUpdates;
    }
    int answer() const { return 42; }
};

REGISTER_TYPE(ObjectProbe) {
    type.field("buddy", &ObjectProbe::buddy);
}

class Objects : public testing::EngineFixture {
  protected:
    // The count carries over from test to test unless it is reset here.
    Objects() { ObjectProbe::destroyed = 0; }
    // With no parent given, the object becomes a root.
    ObjectProbe& makeProbe(const std::string& name, Transform* parent = nullptr) {
        return world().create(name, parent).addComponent<ObjectProbe>();
    }
};

TEST_F(Objects, DestroyTakesEffectAtTheEndOfTheFrame) {
    ObjectProbe& victim = makeProbe("victim");
    // A copy, since the object's own id is gone by the time it is looked up again.
    const std::string id = victim.gameObject().id();
    const Ref<GameObject> object = victim.gameObject();
    const Ref<ObjectProbe> behaviour = victim;
    runFrames(1);

    world().destroy(victim.gameObject());
    // Using victim is still valid here, as the object is only marked; after the next frame the
    // references must be used instead.
    EXPECT_TRUE(victim.gameObject().markedForDestruction());
    EXPECT_EQ(find(id), &victim.gameObject()) << "still found until the end of the frame";
    EXPECT_EQ(ObjectProbe::destroyed, 0);
    runFrames(1);

    EXPECT_EQ(ObjectProbe::destroyed, 1);
    EXPECT_EQ(find(id), nullptr);
    EXPECT_TRUE(object.empty());
    EXPECT_TRUE(behaviour.empty());
    // An empty handle yields a zero value in place of the 42 that a live probe would return.
    EXPECT_EQ(behaviour.call(&ObjectProbe::answer), 0) << "a call through an empty handle does nothing";
    // Had this call run, destroyed would rise to 2.
    behaviour.call(&ObjectProbe::onDestroy);
    EXPECT_EQ(ObjectProbe::destroyed, 1);
}

// Destroys its target from update, and looks for it again late in the same frame.
class Destroyer : public Behaviour {
  public:
    Ref<GameObject> target;
    bool foundLate = false;
    void update() override {
        // Null once the target is gone, so later frames don't destroy it again.
        if (GameObject* object = target.get()) {
            Engine::current().world().destroy(*object);
        }
    }
    void lateUpdate() override {
        // Late calls follow the updates of the same frame, so both the reference and the search by
        // name are tried after the object was marked.
        foundLate = !target.empty() && Engine::current().world().findByName("victim");
    }
};

TEST_F(Objects, AnObjectMarkedDuringAFrameStillRunsToItsEnd) {
    // Made before the destroyer, so the victim's own turn in the frame isn't what keeps it from
    // being marked.
    ObjectProbe& victim = makeProbe("victim");
    auto& destroyer = world().create("destroyer").addComponent<Destroyer>();
    destroyer.target = victim.gameObject();
    const Ref<ObjectProbe> reference = victim;
    runFrames(1);
    EXPECT_TRUE(destroyer.foundLate);
    EXPECT_EQ(ObjectProbe::lateUpdatesOfTheLastDestroyed, 1) << "its late call of that frame ran";
    EXPECT_TRUE(reference.empty());
}

TEST_F(Objects, DestroyWithADelayWaitsThatManyScaledSeconds) {
    ObjectProbe& victim = makeProbe("victim");
    const Ref<ObjectProbe> reference = victim;
    world().destroy(victim.gameObject(), 0.1f);
    // 0.08 s of the 0.1 s pass here. Ten frames at scale zero add nothing, and two more reach 0.12
    // s.
    runFrames(4);
    EXPECT_FALSE(reference.empty()) << "gone before its delay";
    Time::setTimeScale(0);
    runFrames(10);
    EXPECT_FALSE(reference.empty()) << "a delay is in scaled time";
    Time::setTimeScale(1);
    runFrames(2);
    EXPECT_TRUE(reference.empty());
}

TEST_F(Objects, DestroyImmediateRemovesAtOnceWithItsChildren) {
    ObjectProbe& parent = makeProbe("parent");
    ObjectProbe& child = makeProbe("child", &parent.transform());
    ObjectProbe& grandchild = makeProbe("grandchild", &child.transform());
    // Each Ref is taken before the destruction; the plain C++ references to the probes dangle
    // after it.
    const Ref<ObjectProbe> references[] = {parent, child, grandchild};
    world().destroyImmediate(parent.gameObject());
    for (const auto& reference : references) {
        EXPECT_TRUE(reference.empty());
    }
    EXPECT_EQ(ObjectProbe::destroyed, 3);
    EXPECT_TRUE(world().objects().empty());
    // Runs the emptied world on, so that anything still scheduled for the removed objects would be
    // reached.
    runFrames(2);
}

TEST_F(Objects, DestroyingAParentTakesItsChildrenAtTheEndOfTheFrame) {
    ObjectProbe& parent = makeProbe("parent");
    ObjectProbe& child = makeProbe("child", &parent.transform());
    ObjectProbe& bystander = makeProbe("bystander");
    const Ref<ObjectProbe> childReference = child;
    const Ref<ObjectProbe> bystanderReference = bystander;
    // The child itself is never passed to destroy; it goes because its parent does.
    world().destroy(parent.gameObject());
    runFrames(1);
    EXPECT_TRUE(childReference.empty());
    EXPECT_FALSE(bystanderReference.empty());
}

TEST_F(Objects, DestroyingAChildLeavesItsParent) {
    ObjectProbe& parent = makeProbe("parent");
    ObjectProbe& child = makeProbe("child", &parent.transform());
    world().destroy(child.gameObject());
    runFrames(1);
    // Removal also takes the child out of its parent's list, so no stale entry is left there.
    EXPECT_EQ(parent.transform().childCount(), 0u);
    EXPECT_EQ(ObjectProbe::destroyed, 1);
}

TEST_F(Objects, FindByIdNameTagAndTypeActiveFirst) {
    // The inactive twin is made first, so a search in order of creation alone would find the wrong
    // one.
    GameObject& hiddenTwin = world().create("twin");
    hiddenTwin.setTag("Enemy");
    hiddenTwin.addComponent<ObjectProbe>();
    hiddenTwin.setActive(false);
    GameObject& shownTwin = world().create("twin");
    shownTwin.setTag("Enemy");
    shownTwin.addComponent<ObjectProbe>();

    EXPECT_EQ(find(hiddenTwin.id()), &hiddenTwin) << "ids find inactive objects too";
    EXPECT_EQ(world().findByName("twin"), &shownTwin);
    // The flag admits inactive objects but doesn't change the preference for active ones.
    EXPECT_EQ(world().findByName("twin", true), &shownTwin) << "active first, even when inactive ones count";
    EXPECT_EQ(world().findWithTag("Enemy"), &shownTwin);
    EXPECT_EQ(world().findAllWithTag("Enemy"), std::vector<GameObject*>{&shownTwin});
    EXPECT_EQ(world().findObjectOfType<ObjectProbe>(), shownTwin.getComponent<ObjectProbe>());
    EXPECT_EQ(world().findObjectOfType<ObjectProbe>(true), shownTwin.getComponent<ObjectProbe>())
        << "active first, even when inactive ones count";
    // With the flag both twins are listed, the active one in front; without it, as below, the
    // inactive one is left out.
    const auto all = world().findObjectsOfType<ObjectProbe>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], shownTwin.getComponent<ObjectProbe>());
    EXPECT_EQ(world().findObjectsOfType<ObjectProbe>().size(), 1u);

    EXPECT_EQ(world().findByName("nobody", true), nullptr);
    EXPECT_EQ(world().findWithTag("Nobody"), nullptr);
    EXPECT_EQ(find("nobody"), nullptr);
}

TEST_F(Objects, PersistentObjectsSurviveSceneLoadsAndTheRestGo) {
    writeBuildOrder({"first", "second", "third"});
    writeScene("first", R"({"objects": [
        {"id": "keeper", "components": [{"type": "ObjectProbe"}]},
        {"id": "keeperChild", "parent": "keeper"},
        {"id": "local", "components": [{"type": "ObjectProbe", "buddy": "keeper"}]}
    ]})");
    writeScene("second", R"({"objects": [{"id": "visitor"}]})");
    writeScene("third", R"({"objects": [{"id": "latecomer"}]})");
    ASSERT_TRUE(scenes().loadNow("first")) << logText();
    world().markPersistent(*find("keeperChild"));  // marks its root
    // Objects made by code go with the scene that was active at the time, just like those from its
    // file.
    world().create("madeInFirst");
    // Allows a check that the very same object survives, not a new one with the same id.
    const Ref<GameObject> keeper = *find("keeper");

    // Two loads in a row, so persistence must last beyond the first change of scene.
    for (const char* next : {"second", "third"}) {
        // The load is carried out during the following frame, so the new scene is checked after
        // it.
        scenes().loadScene(next);
        runFrames(1);
        EXPECT_EQ(scenes().activeScene().name, next);
        EXPECT_EQ(find("keeper"), keeper.get()) << "after loading " << next;
        EXPECT_NE(find("keeperChild"), nullptr) << "after loading " << next;
    }
    // Its buddy field pointed to the persistent keeper, but such a reference doesn't keep its
    // holder alive.
    EXPECT_EQ(find("local"), nullptr);
    EXPECT_EQ(find("visitor"), nullptr);
    EXPECT_NE(find("latecomer"), nullptr);
    EXPECT_EQ(world().findByName("madeInFirst", true), nullptr);
    // The keeper, its child and the latecomer are left.
    EXPECT_EQ(world().objects().size(), 3u);
}

}  // namespace
}  // namespace platform
