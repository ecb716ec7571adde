/*
 * Checks the transform hierarchy: how local and world poses convert into each other, what
 * re-parenting keeps or refuses, and how rotations and moves are applied. Most tests hang objects
 * under one parent that is moved, turned and scaled at once, so that a step left out or done in
 * the wrong order gives a visibly wrong number. Expected values are worked out by hand or through
 * the parent's own conversions. Refused calls are checked twice, by the state that stays and by
 * the number of log lines.
 */
#include "EngineFixture.h"
#include "platform/core/Quaternion.h"

namespace platform {
namespace {

void expectNear(Vector3 actual, Vector3 expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Measures the angle between the two instead of comparing components, because q and -q are the
// same rotation and their components differ in every sign.
void expectSameRotation(Quaternion actual, Quaternion expected, const char* what) {
    EXPECT_LT(angleBetween(actual, expected), 0.05f) << what;
}

class Transforms : public testing::EngineFixture {
  protected:
    // A parent at (1, 2, 3), turned 90 degrees about y (its right is world -z) and scaled by 2.
    Transform& parent() {
        Transform& made = world().create("parent").transform();
        made.setPosition({1, 2, 3});
        made.setEulerAngles({0, 90, 0});
        made.setLocalScale({2, 2, 2});
        return made;
    }
    Transform& child(Transform& parent) { return world().create("child", &parent).transform(); }
};

TEST_F(Transforms, PoseComposesThroughParents) {
    Transform& p = parent();
    Transform& c = child(p);
    c.setLocalPosition({1, 0, 0});
    c.setLocalEulerAngles({0, 30, 0});
    c.setLocalScale({1, 3, 1});

    // The local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and then added to (1, 2,
    // 3).
    expectNear(c.position(), {1, 2, 1}, "two units along the parent's right, which is world -z");
    // Adding the angles, 90 + 30, holds here because both turns are about y.
    expectNear(c.eulerAngles(), {0, 120, 0}, "rotations add up");
    expectNear(c.lossyScale(), {2, 6, 2}, "scales multiply");
    expectNear(c.forward(), Quaternion::euler({0, 120, 0}) * Vector3::forward(), "forward");

    Transform& grandchild = child(c);
    grandchild.setLocalPosition({0, 1, 0});
    // The scales along y multiply to 2 * 3 = 6, so the height is 2 + 6 = 8.
    expectNear(grandchild.position(), {1, 8, 1}, "one unit up a child scaled 6 in the world");
}

TEST_F(Transforms, WorldSettersUnderAParentRoundTrip) {
    Transform& p = parent();
    Transform& c = child(p);
    c.setPosition({5, -1, 2});
    expectNear(c.position(), {5, -1, 2}, "world position");
    expectNear(c.localPosition(), p.inverseTransformPoint({5, -1, 2}), "local position");
    c.setEulerAngles({10, 20, 30});
    expectNear(c.eulerAngles(), {10, 20, 30}, "world Euler angles");
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one, in that order.
    expectSameRotation(c.localRotation(),
                       Quaternion::euler({0, 90, 0}).inverse() * Quaternion::euler({10, 20, 30}),
                       "local rotation");
    expectNear(p.inverseTransformPoint(p.transformPoint({0.5f, 7, -3})), {0.5f, 7, -3},
               "inverse of transformPoint");
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform& p = parent();
    Transform& kept = world().create("kept").transform();
    kept.setPosition({4, 5, 6});
    kept.setEulerAngles({0, 45, 0});
    ASSERT_TRUE(kept.setParent(&p));
    expectNear(kept.position(), {4, 5, 6}, "world position kept");
    expectNear(kept.eulerAngles(), {0, 45, 0}, "world rotation kept");
    expectNear(kept.lossyScale(), {1, 1, 1}, "world scale kept");
    // A world scale of 1 under a parent scaled by 2 needs a local scale of 1 / 2.
    expectNear(kept.localScale(), {0.5f, 0.5f, 0.5f}, "local scale made up for the parent");

    Transform& moved = world().create("moved").transform();
    moved.setPosition({4, 5, 6});
    ASSERT_TRUE(moved.setParent(&p, false));
    expectNear(moved.localPosition(), {4, 5, 6}, "local position kept");
    // Scaling gives (8, 10, 12), the turn gives (12, 10, -8), and the parent's position makes it
    // (13, 12, -5).
    expectNear(moved.position(), p.transformPoint({4, 5, 6}), "so the world position moves");

    ASSERT_TRUE(kept.setParent(nullptr));
    expectNear(kept.position(), {4, 5, 6}, "back at the root, still in place");
    EXPECT_EQ(p.childCount(), 1u);
    // Taking out the first child moves the next one down to index 0.
    EXPECT_EQ(&p.child(0), &moved);
}

TEST_F(Transforms, SetParentRefusesACycle) {
    Transform& a = world().create("a").transform();
    Transform& b = child(a);
    Transform& c = child(b);
    // A grandchild, a child and the object itself: each would make a its own ancestor, and a walk
    // up to the root would never end.
    for (Transform* bad : {&c, &b, &a}) {
        clearLog();
        EXPECT_FALSE(a.setParent(bad)) << bad->gameObject().name();
        EXPECT_EQ(logLines().size(), 1u) << logText();
    }
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_EQ(&c.root(), &a);
    EXPECT_TRUE(c.isChildOf(a));
}

TEST_F(Transforms, MovingUnderAnInactiveParentDeactivates) {
    GameObject& hidden = world().create("hidden");
    hidden.setActive(false);
    GameObject& mover = world().create("mover");
    mover.transform().setParent(&hidden.transform());
    EXPECT_FALSE(mover.activeInHierarchy());
    // The object's own flag is untouched by its parent's, so moving it back to the root makes it
    // active again without a call to setActive.
    EXPECT_TRUE(mover.activeSelf());
    mover.transform().setParent(nullptr);
    EXPECT_TRUE(mover.activeInHierarchy());
}

TEST_F(Transforms, LookAtFacesTheTarget) {
    Transform& p = parent();
    Transform& looker = child(p);
    looker.setPosition({0, 0, 0});
    looker.lookAt({3, 4, 0});
    // The target is 5 units away, so forward should be (0.6, 0.8, 0), whatever the parent's turn
    // and scale.
    expectNear(looker.forward(), Vector3{3, 4, 0}.normalized(), "forward points at the target");
    EXPECT_NEAR(looker.right().y, 0, 1e-4f) << "no roll: right stays level";
    const Quaternion before = looker.rotation();
    // From its own position to itself there is no direction, and normalizing a zero vector would
    // spoil the rotation, so the old one has to stay.
    looker.lookAt(looker.position());
    expectSameRotation(looker.rotation(), before, "looking at its own position changes nothing");
}

TEST_F(Transforms, RotateAndTranslateInWorldOrOwnSpace) {
    Transform& own = world().create("own").transform();
    Transform& global = world().create("global").transform();
    for (Transform* t : {&own, &global}) {
        t->setEulerAngles({0, 90, 0});  // facing +x
    }
    // Both face +x, where their own right is world -z. The same axis and angle therefore tip one
    // downwards and only spin the other about the line it faces along.
    own.rotate(Vector3::right(), 90, Space::Self);
    global.rotate(Vector3::right(), 90, Space::World);
    expectNear(own.forward(), {0, -1, 0}, "pitched about its own right: faces down");
    expectNear(global.forward(), {1, 0, 0}, "turned about world x, which it faces along");

    // Undoes the pitch from above, so that the roll starts from facing +x again.
    own.setEulerAngles({0, 90, 0});
    own.rotate({0, 0, 90}, Space::Self);
    expectNear(own.forward(), {1, 0, 0}, "a roll leaves forward alone");
    expectNear(own.up(), {0, 0, 1}, "a roll about its forward");

    Transform& walker = world().create("walker").transform();
    walker.setEulerAngles({0, 90, 0});
    // With no space given, the move follows the object's own axes: its forward is world +x.
    walker.translate({0, 0, 2});
    expectNear(walker.position(), {2, 0, 0}, "two steps forward in its own space");
    walker.translate({0, 0, 2}, Space::World);
    expectNear(walker.position(), {2, 0, 2}, "two along world z");
}

TEST_F(Transforms, EulerAnglesReadBackAsSet) {
    Transform& p = parent();
    Transform& c = child(p);
    // Angles read back between 0 and 360, so 250 does not return as -110. A pitch of 300 equals
    // -60 and stays within a quarter turn of level; a pitch of 120 could come back as a different
    // triple for the same rotation.
    const Vector3 angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 250, 0}, {10, 20, 30}, {300, 45, 90}};
    for (const Vector3& degrees : angles) {
        c.setEulerAngles(degrees);
        expectNear(c.eulerAngles(), degrees, "world", 2e-3f);
        c.setLocalEulerAngles(degrees);
        expectNear(c.localEulerAngles(), degrees, "local", 2e-3f);
    }
}

TEST_F(Transforms, NonFiniteValuesAreRefused) {
    Transform& t = world().create("t").transform();
    t.setPosition({1, 2, 3});
    t.setLocalScale({1, 1, 1});
    clearLog();
    // One bad component refuses the whole vector: y and z stay 2 and 3 instead of becoming 0.
    t.setPosition({NAN, 0, 0});
    t.setLocalScale({0, INFINITY, 0});
    expectNear(t.position(), {1, 2, 3}, "position kept");
    expectNear(t.localScale(), {1, 1, 1}, "scale kept");
    EXPECT_EQ(logLines().size(), 2u) << logText();
}

}  // namespace
}  // namespace platform
