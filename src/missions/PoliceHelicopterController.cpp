/*
 * Shuttles a helicopter between two way-points and launches a weapon when a ray along its nose
 * meets the player. The field Player holds the current way-point, not the person: changeTarget()
 * swaps it on the timer set in start(), and update() turns the helicopter and moves it towards
 * that point. fixedUpdate() aims and fires on its own, whichever way-point is current. The "Heli"
 * tag, asked through snaps(), selects the switching period, the way of turning and whether the
 * cover point is relocated.
 */
#include "missions/PoliceHelicopterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {

constexpr float kSnappingPeriod = 20;
constexpr float kRayLength = 1000;

// Moves at most the given length and lands exactly on the goal when it is nearer, so it cannot
// overshoot. At Speed 7 and a 0.02 s frame the limit is 0.14: a gap of 10 shrinks to 9.86, a gap
// of 0.1 closes completely.
Vector3 moveTowards(Vector3 from, Vector3 to, float most) {
    const Vector3 gap = to - from;
    const float length = gap.length();
    if (length <= most || length == 0) {
        return to;
    }
    return from + gap / length * most;
}

// Along the shorter arc; close rotations are blended linearly, where the arc's sine vanishes.
Quaternion slerp(Quaternion from, Quaternion to, float t) {
    float cosine = from.dot(to);
    // A quaternion and its negative describe the same rotation. A negative dot product means the
    // blend would go the long way round, so one end is negated first.
    if (cosine < 0) {
        to = {-to.x, -to.y, -to.z, -to.w};
        cosine = -cosine;
    }
    float a = 1 - t;
    float b = t;
    if (cosine < 0.9995f) {
        // For rotations 90 degrees apart the cosine is 0.7071 and this angle 45 degrees, half the
        // turn; at t = 0.5 both weights come to about 0.541.
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        a = std::sin((1 - t) * angle) / sine;
        b = std::sin(t * angle) / sine;
    }
    // The linear weights give a result slightly shorter than unit length, so it is normalised
    // before it is used as a rotation.
    return Quaternion{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z,
                      a * from.w + b * to.w}
        .normalized();
}

}  // namespace

bool PoliceHelicopterController::snaps() const {
    return gameObject().compareTag("Heli");
}

void PoliceHelicopterController::start() {
    const float period = snaps() ? kSnappingPeriod : ChangeTargetTime;
    // Written as a negated comparison so that NaN is refused too; infinity is caught by the second
    // test.
    if (!(period > 0) || !std::isfinite(period)) {
        Log::error("helicopter \"{}\": switching period {} is not a positive time; it keeps its way-point",
                   gameObject().id(), period);
        return;
    }
    // The first switch comes after one full period. The string has to match the operation name
    // registered at the end.
    invokeRepeating("changeTarget", period, period);
}

void PoliceHelicopterController::update() {
    const GameObject* waypoint = Player.get();
    if (waypoint == nullptr) {
        return;
    }
    const bool attacking = Player == AttackPostion;
    // A way-point that is neither of the two points leaves the helicopter where it is, without
    // turning.
    if (!attacking && Player != CoverPostion) {
        return;
    }
    Transform& self = transform();
    const Vector3 goal = waypoint->transform().position();
    if (snaps()) {
        self.lookAt(goal);
    } else if (const GameObject* attack = AttackPostion.get()) {
        // The nose is turned to the attack point even while flying to cover, so it backs away
        // facing its target area.
        const Vector3 towards = attack->transform().position() - self.position();
        _direction = towards.length() < 0.00001f ? Vector3::zero() : towards / towards.length();
        _lookRotation = Quaternion::lookRotation(_direction);
        // Covers a share of the remaining turn each frame: RotationSpeed 1 and a 0.02 s frame give
        // 2 percent. The clamp keeps a long frame from turning past the goal.
        self.setRotation(
            slerp(self.rotation(), _lookRotation, std::clamp(Time::deltaTime() * RotationSpeed, 0.0f, 1.0f)));
    }
    const Vector3 position = self.position();
    // Height counts here although the step below is level. A way-point 28 away across the ground
    // and 21 lower is exactly 35 away, which is not under a MinDistance of 35, so the helicopter
    // still moves.
    if (distance(position, goal) < MinDistance) {
        return;
    }
    const Vector3 level{goal.x, position.y, goal.z};
    if (attacking && (level - position).dot(level - position) < 1e-10f) {
        return;
    }
    self.setPosition(moveTowards(position, level, Speed * Time::deltaTime()));
}

void PoliceHelicopterController::fixedUpdate() {
    const auto hit = Physics::raycast(transform().position(), transform().forward(), kRayLength);
    // Only the first collider on the ray is looked at, so anything standing in between holds fire.
    // The "Player" compared here is the tag of the person, unrelated to the field Player.
    const Collider* first = hit ? hit->collider.get() : nullptr;
    if (first == nullptr || !first->gameObject().compareTag("Player")) {
        return;
    }
    Log::log("Did Hit");
    const auto now = static_cast<float>(Time::time());
    // fireRate is a gap in seconds, not shots per second: with 0.5, a shot at 10.0 bars the next
    // until the time is past 10.5.
    if (now > lastShot + fireRate) {
        WeaponControl.call(&WeaponController::LaunchWeapon, SelectedWeapon);
        lastShot = now;
    }
}

void PoliceHelicopterController::stepTowards(const GameObject& waypoint) {
    const Vector3 position = transform().position();
    const Vector3 goal = waypoint.transform().position();
    transform().setPosition(moveTowards(position, {goal.x, position.y, goal.z}, Speed * Time::deltaTime()));
}

void PoliceHelicopterController::changeTarget() {
    GameObject* cover = CoverPostion.get();
    GameObject* attack = AttackPostion.get();
    if (Player.get() == nullptr) {
        return;
    }
    if (Player == AttackPostion) {
        Player = CoverPostion;
        // The step is taken towards the cover point's present place, before the code below
        // relocates it. It comes on top of the movement update() makes.
        if (cover != nullptr) {
            stepTowards(*cover);
        }
        if (snaps()) {
            return;
        }
        if (cover != nullptr && attack != nullptr) {
            // Across the ground the new cover point is the attack point plus the two offsets: an
            // attack x of 100 and Rand_x of 15 give 115.
            const Vector3 from = attack->transform().position();
            cover->transform().setPosition({from.x + static_cast<float>(Rand_x),
                                            from.y + cover->transform().position().y,
                                            from.z + static_cast<float>(Rand_z)});
        }
    } else if (Player == CoverPostion) {
        Player = AttackPostion;
        if (attack != nullptr) {
            stepTowards(*attack);
        }
        if (snaps()) {
            return;
        }
    } else {
        return;
    }
    if (cover != nullptr) {
        const Vector3 at = cover->transform().position();
        Log::log("CoverPostion.transform.position==({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z);
    }
}

REGISTER_TYPE(PoliceHelicopterController) {
    type.field("MinDistance", &PoliceHelicopterController::MinDistance)
        .field("Speed", &PoliceHelicopterController::Speed)
        .field("Player", &PoliceHelicopterController::Player)
        .field("CoverPostion", &PoliceHelicopterController::CoverPostion)
        .field("AttackPostion", &PoliceHelicopterController::AttackPostion)
        .field("WeaponControl", &PoliceHelicopterController::WeaponControl)
        .field("fireRate", &PoliceHelicopterController::fireRate)
        .field("lastShot", &PoliceHelicopterController::lastShot)
        .field("SelectedWeapon", &PoliceHelicopterController::SelectedWeapon)
        .field("RotationSpeed", &PoliceHelicopterController::RotationSpeed)
        .field("_lookRotation", &PoliceHelicopterController::_lookRotation)
        .field("_direction", &PoliceHelicopterController::_direction)
        .field("Rand_x", &PoliceHelicopterController::Rand_x)
        .field("Rand_z", &PoliceHelicopterController::Rand_z)
        .field("ChangeTargetTime", &PoliceHelicopterController::ChangeTargetTime)
        .operation("changeTarget", &PoliceHelicopterController::changeTarget);
}
