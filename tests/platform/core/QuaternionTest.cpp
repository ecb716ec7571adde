/*
 * Pins what Quaternion promises about angles and directions: the round trip through euler() and
 * eulerAngles(), the order in which the three turns combine, and where lookRotation() points.
 * Directions and angles are compared within 1e-3, since they go through trigonometry. Signs of
 * zero and the shortcuts in euler() are compared exactly, because a tolerance would hide the
 * differences those tests look for.
 */
#include "platform/core/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

void expectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST(Quaternion, EulerAnglesRoundTripInEditorOrder) {
    // Every angle lies in [0, 360) and no pitch x is between 90 and 270, so the angles read back
    // can be compared one by one. A pitch of 100 could as well come back as 80, with the other two
    // turned by 180.
    const Vector3 cases[] = {{0, 0, 0},    {30, 0, 0},    {0, 45, 0},    {0, 0, 60},
                             {10, 20, 30}, {350, 170, 5}, {80, 300, 200}};
    for (const Vector3& degrees : cases) {
        expectNear(Quaternion::euler(degrees).eulerAngles(), degrees, "round trip");
    }
}

TEST(Quaternion, EulerAnglesHaveNoNegativeZero) {
    // Printed, a negative zero reads "-0".
    const Vector3 cases[] = {{0, 0, 0}, {0, 90, 0}, {90, 0, 0}, {0, 0, 45}, {0, 180, 0}};
    for (const Vector3& degrees : cases) {
        const Vector3 angles = Quaternion::euler(degrees).eulerAngles();
        // The sign bit has to be asked for: -0.0f == 0.0f holds, so a plain comparison would pass.
        EXPECT_FALSE(std::signbit(angles.x) || std::signbit(angles.y) || std::signbit(angles.z))
            << angles.x << ", " << angles.y << ", " << angles.z << " from " << degrees.x << ", " << degrees.y
            << ", " << degrees.z;
    }
}

TEST(Quaternion, EulerGivesTheSameBitsAsComposingTurnsAboutEachAxis) {
    // Scenes are compared to dumps of what they read: the shortcuts for zero angles must change no bit,
    // and a negative zero keeps its sign through them.
    const Vector3 cases[] = {{0, 0, 0},   {-0.0f, 0, 0},  {0, -0.0f, 0},  {0, 0, -0.0f}, {0, 90, 0},
                             {0, -90, 0}, {30, 0, -0.0f}, {-0.0f, 45, 0}, {10, 20, 30},  {350, -170, 5}};
    for (const Vector3& degrees : cases) {
        // The rightmost turn acts first: roll about z, then pitch about x, then yaw about y.
        const Quaternion composed = Quaternion::angleAxis(degrees.y, Vector3::up()) *
                                    Quaternion::angleAxis(degrees.x, Vector3::right()) *
                                    Quaternion::angleAxis(degrees.z, Vector3::forward());
        const Quaternion fast = Quaternion::euler(degrees);
        const float got[] = {fast.x, fast.y, fast.z, fast.w};
        const float want[] = {composed.x, composed.y, composed.z, composed.w};
        for (int i = 0; i < 4; ++i) {
            // EXPECT_EQ below takes 0 and -0 as equal, so the sign is compared on its own.
            EXPECT_EQ(std::signbit(got[i]), std::signbit(want[i]))
                << "part " << i << " from " << degrees.x << ", " << degrees.y << ", " << degrees.z;
            EXPECT_EQ(got[i], want[i])
                << "part " << i << " from " << degrees.x << ", " << degrees.y << ", " << degrees.z;
        }
    }
}

TEST(Quaternion, YawThenPitchTurnsForwardAsExpected) {
    // A yaw of 90 degrees faces +x; a pitch of 90 degrees faces down.
    expectNear(Quaternion::euler({0, 90, 0}) * Vector3::forward(), {1, 0, 0}, "yaw");
    expectNear(Quaternion::euler({90, 0, 0}) * Vector3::forward(), {0, -1, 0}, "pitch");
    // Roll is applied first, so it does not move forward.
    expectNear(Quaternion::euler({0, 0, 90}) * Vector3::forward(), {0, 0, 1}, "roll");
}

TEST(Quaternion, LookRotationFacesTheDirection) {
    // (1, 1, 1) is not of unit length, hence normalized() on the expected side.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0}};
    for (const Vector3& direction : directions) {
        expectNear(Quaternion::lookRotation(direction) * Vector3::forward(), direction.normalized(),
                   "forward");
    }
    // A zero vector has no direction to face and gives the identity, not NaN.
    EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
}

}  // namespace
}  // namespace platform
