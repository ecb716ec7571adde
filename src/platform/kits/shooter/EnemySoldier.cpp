/*
 * Runs an enemy soldier frame by frame. update() finds the player, tests sight and hands the frame
 * to patrol() or hunt(); hunt() walks him towards lastKnown_, or stops him, turns him and lets him
 * fire. Sight and noise both work by setting alerted and lastKnown_, and walking goes through go()
 * and halt(), which remember what the agent was last told. start() settles whether he can walk and
 * needs the agent that awake() looked up. fire() times the bursts, shoot() rolls each shot and
 * showShot() draws it.
 */
#include "platform/kits/shooter/EnemySoldier.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/EnemyAttack.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"

namespace platform {
namespace {

// How far the goal may move before the legs are given a new one: asking the mesh every frame for a player
// who shifts a few centimetres is wasted work.
constexpr float kNewGoal = 0.75f;
// How long a missing player is not looked for again.
constexpr float kLookAgain = 1;
// Near enough to a way-point, or to where the player was thought to be, beyond the legs' stopping distance.
constexpr float kThere = 0.5f;

// Height is left out, so a way-point placed above or below the soldier's own origin can still be
// reached.
float flatDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float degrees(float radians) {
    return radians * 180 / std::numbers::pi_v<float>;
}

}  // namespace

REGISTER_ENUM(EnemySoldier::State, {{"Idle", EnemySoldier::State::Idle},
                                    {"Patrolling", EnemySoldier::State::Patrolling},
                                    {"Hunting", EnemySoldier::State::Hunting},
                                    {"Attacking", EnemySoldier::State::Attacking}});

// The settings are registered together with the state, alerted and the shot counters; working
// fields such as lastKnown_ and nextShot_ are not.
REGISTER_TYPE(EnemySoldier) {
    type.field("wayPoints", &EnemySoldier::wayPoints)
        .field("wayPointWait", &EnemySoldier::wayPointWait)
        .field("patrolSpeed", &EnemySoldier::patrolSpeed)
        .field("huntSpeed", &EnemySoldier::huntSpeed)
        .field("turnSpeed", &EnemySoldier::turnSpeed)
        .field("viewAngle", &EnemySoldier::viewAngle)
        .field("sightRange", &EnemySoldier::sightRange)
        .field("eyeHeight", &EnemySoldier::eyeHeight)
        .field("aimHeight", &EnemySoldier::aimHeight)
        .field("sightMask", &EnemySoldier::sightMask)
        .field("playerTag", &EnemySoldier::playerTag)
        .field("coverRange", &EnemySoldier::coverRange)
        .field("reactionTime", &EnemySoldier::reactionTime)
        .field("burstLength", &EnemySoldier::burstLength)
        .field("shotInterval", &EnemySoldier::shotInterval)
        .field("burstPause", &EnemySoldier::burstPause)
        .field("accuracyNear", &EnemySoldier::accuracyNear)
        .field("accuracyFar", &EnemySoldier::accuracyFar)
        .field("missSpread", &EnemySoldier::missSpread)
        .field("shotNoiseRadius", &EnemySoldier::shotNoiseRadius)
        .field("muzzle", &EnemySoldier::muzzle)
        .field("muzzleFlash", &EnemySoldier::muzzleFlash)
        .field("tracer", &EnemySoldier::tracer)
        .field("effectTime", &EnemySoldier::effectTime)
        .field("state", &EnemySoldier::state)
        .field("alerted", &EnemySoldier::alerted)
        .field("shotsFired", &EnemySoldier::shotsFired)
        .field("shotsHit", &EnemySoldier::shotsHit)
        .operation("hearNoise", &EnemySoldier::hearNoise)
        .operation("huntPlayer", &EnemySoldier::huntPlayer)
        .operation("seesPlayer", &EnemySoldier::seesPlayer)
        .operation("holdsGround", &EnemySoldier::holdsGround);
}

void EnemySoldier::awake() {
    agent_ = gameObject().getComponent<NavMeshAgent>();
    attack_ = gameObject().getComponent<EnemyAttack>();
}

void EnemySoldier::onEnable() {
    NPCRegistry::add(gameObject(), NPCRegistry::Side::Hostile, this);
    // onDisable() took him out of the registry, so a hunt order kept in huntsPlayer_ has to be
    // entered again with him.
    if (huntsPlayer_) {
        NPCRegistry::setHuntPlayer(gameObject(), true);
    }
}

void EnemySoldier::onDisable() {
    NPCRegistry::remove(gameObject());
    // Clears moving_ as well, so that once enabled again he gives the agent a new destination and
    // does not take the old walk to be still under way.
    halt();
}

void EnemySoldier::start() {
    findPlayer();
    Navigation& navigation = Navigation::current();
    // Has to come before isOnNavMesh(), which can only be answered once there is a mesh.
    navigation.ensureMesh();
    if (agent_ != nullptr && agent_->isOnNavMesh()) {
        return;
    }
    // Decided once, here: go() then refuses to walk, patrol() idles, and hunt() shoots from where
    // he stands.
    holdsGround_ = true;
    // Off a mesh that exists, the agent has said so itself.
    if (agent_ == nullptr) {
        Log::error("soldier \"{}\": no navigation agent; he holds his ground and still shoots",
                   gameObject().id());
    } else if (navigation.mesh() == nullptr) {
        Log::error("soldier \"{}\": no navigation mesh under him; he holds his ground and still shoots",
                   gameObject().id());
    }
}

GameObject* EnemySoldier::findPlayer() {
    if (GameObject* player = player_.get()) {
        return player;
    }
    // Counts down only while there is no player. It starts at 0, so the first call searches at
    // once; after a failed search the next comes a second later.
    lookForPlayer_ -= Time::deltaTime();
    if (lookForPlayer_ > 0 || gameObject().world() == nullptr) {
        return nullptr;
    }
    lookForPlayer_ = kLookAgain;
    player_ = gameObject().world()->findWithTag(playerTag);
    return player_.get();
}

Vector3 EnemySoldier::eye() const {
    return transform().position() + Vector3::up() * eyeHeight;
}

Vector3 EnemySoldier::aimPoint(const GameObject& player) const {
    return player.transform().position() + Vector3::up() * aimHeight;
}

bool EnemySoldier::canSee(const GameObject& player) const {
    const Vector3 from = eye();
    const Vector3 to = aimPoint(player) - from;
    const float reach = to.length();
    // Written as a negated <= so that a NaN distance counts as out of sight too.
    if (!(reach <= sightRange)) {
        return false;
    }
    if (!alerted) {
        const Vector3 flat = Vector3{to.x, 0, to.z}.normalized();
        Vector3 ahead = transform().forward();
        ahead = Vector3{ahead.x, 0, ahead.z}.normalized();
        // Only the flat angle counts, half the cone to each side: with viewAngle 120, a player 50
        // degrees to the left is seen and one at 70 is not. The clamp keeps a dot product rounded
        // just past 1 from making acos return NaN.
        if (flat != Vector3::zero() && ahead != Vector3::zero() &&
            degrees(std::acos(std::clamp(flat.dot(ahead), -1.0f, 1.0f))) > viewAngle / 2) {
            return false;
        }
    }
    if (reach < 1e-3f) {
        return true;
    }
    for (const RaycastHit& hit : Physics::raycastAll(from, to, reach, sightMask)) {
        const Collider* collider = hit.collider.get();
        const GameObject* object = hit.gameObject.get();
        // Triggers do not block sight, nor do his own colliders, which the ray may start inside.
        if (collider == nullptr || object == nullptr || collider->isTrigger() ||
            object->transform().isChildOf(transform())) {
            continue;
        }
        // The first hit that counts decides: any part of the player is sight, anything else is
        // cover.
        return object->transform().isChildOf(player.transform());
    }
    // Nothing at all in the way is sight as well, so a player without a collider in sightMask can
    // still be seen.
    return true;
}

void EnemySoldier::update() {
    const float seconds = Time::deltaTime();
    GameObject* player = findPlayer();
    seesPlayer_ = player != nullptr && canSee(*player);
    if (seesPlayer_) {
        alerted = true;
        lastKnown_ = player->transform().position();
    }
    // An alerted soldier also patrols while there is no player; alerted stays set, so he hunts
    // again as soon as one is found.
    if (!alerted || player == nullptr) {
        sighted_ = 0;
        patrol(seconds);
        return;
    }
    hunt(seconds, *player);
}

void EnemySoldier::patrol(float seconds) {
    // The empty list has to be ruled out before the modulo below, which would divide by 0.
    if (wayPoints.empty() || holdsGround_) {
        state = State::Idle;
        halt();
        return;
    }
    state = State::Patrolling;
    if (waiting_ > 0) {
        waiting_ -= seconds;
        return;
    }
    // Wraps the route, after 3 points back to point 0, and keeps the index valid if the list has
    // been shortened.
    wayPoint_ %= wayPoints.size();
    const GameObject* point = wayPoints[wayPoint_].get();
    if (point == nullptr) {
        // A missing point costs one frame; moving on without a loop means a list of nothing but
        // missing points cannot hang the frame.
        ++wayPoint_;
        return;
    }
    const Vector3 there = point->transform().position();
    if (flatDistance(transform().position(), there) <= arrival()) {
        halt();
        waiting_ = wayPointWait;
        ++wayPoint_;
        return;
    }
    go(there, patrolSpeed);
}

void EnemySoldier::hunt(float seconds, GameObject& player) {
    const Vector3 here = transform().position();
    const Vector3 target = player.transform().position();
    if (!target.isFinite()) {
        halt();  // nowhere to go; the mesh would refuse it every frame
        return;
    }
    // Any break in sight starts the reaction time over. Time in sight beyond coverRange counts
    // too, so a soldier who closes in with the player in view may fire as soon as he stops.
    sighted_ = seesPlayer_ ? sighted_ + seconds : 0;
    // A soldier who cannot walk attacks at any distance he can see, since coming closer is not
    // open to him.
    if (seesPlayer_ && (holdsGround_ || flatDistance(here, target) <= coverRange)) {
        state = State::Attacking;
        halt();
        face(target, seconds);
        if (sighted_ >= reactionTime) {
            fire(seconds, player);
        }
        return;
    }
    state = State::Hunting;
    // Breaking off drops any pause still running and the shots counted so far, so the next attack
    // opens with a full burst.
    nextShot_ = 0;
    burstShots_ = 0;
    // Nothing where he thought the player was: he tracks the player down.
    if (huntsPlayer_ || (!seesPlayer_ && flatDistance(here, lastKnown_) <= arrival())) {
        lastKnown_ = target;
    }
    if (holdsGround_) {
        face(lastKnown_, seconds);
        return;
    }
    go(lastKnown_, huntSpeed);
}

float EnemySoldier::arrival() const {
    // The agent may halt its stopping distance short of the goal, so that is added: a stopping
    // distance of 1 makes 1.5 near enough.
    return (agent_ != nullptr ? agent_->stoppingDistance() : 0) + kThere;
}

void EnemySoldier::go(Vector3 destination, float speed) {
    if (agent_ == nullptr || holdsGround_) {
        return;
    }
    // Set before the early returns below, so that going from patrol to hunt changes his pace even
    // if the goal stays put.
    if (agent_->speed() != speed) {
        agent_->setSpeed(speed);
    }
    // A goal that has shifted by 0.5 since the last order is left alone, one that has shifted by 1
    // is sent. The distance is taken from the goal last sent, so small shifts add up until they
    // count.
    if (moving_ && distance(destination, goal_) <= kNewGoal) {
        return;
    }
    if (refused_ && distance(destination, refusedGoal_) <= kNewGoal) {
        return;
    }
    if (agent_->setDestination(destination)) {
        goal_ = destination;
        moving_ = true;
        refused_ = false;
    } else {
        // goal_ and moving_ keep their values on a refusal. The same place is asked for again only
        // after the destination has moved by more than kNewGoal or another one was accepted.
        refusedGoal_ = destination;
        refused_ = true;
    }
}

void EnemySoldier::halt() {
    // hunt() and patrol() call this every frame while he stands, and moving_ limits the agent's
    // stop to the first of those calls.
    if (moving_ && agent_ != nullptr) {
        agent_->stop();
    }
    moving_ = false;
}

void EnemySoldier::face(Vector3 target, float seconds) {
    const Vector3 to = target - transform().position();
    // With the target straight above or below there is no heading to work out.
    if (std::hypot(to.x, to.z) < 1e-3f) {
        return;
    }
    const float wanted = degrees(std::atan2(to.x, to.z));
    const float current = transform().eulerAngles().y;
    // Picks the shorter way round: from 350 to 10 degrees the difference of -340 becomes +20. At
    // turnSpeed 360 a frame of 0.05 s allows 18 of them.
    const float turn = std::remainder(wanted - current, 360.0f);
    const float step = turnSpeed * seconds;
    // Pitch and roll are set to 0, so he stays upright however high the target is.
    transform().setEulerAngles({0, current + std::clamp(turn, -step, step), 0});
}

void EnemySoldier::fire(float seconds, GameObject& player) {
    nextShot_ -= seconds;
    if (nextShot_ > 0) {
        return;
    }
    const auto* target = player.getComponent<FPSPlayer>();
    if (target != nullptr && target->hitPoints <= 0) {
        return;  // nothing left to shoot at
    }
    shoot(player);
    if (++burstShots_ >= std::max(burstLength, 1)) {
        burstShots_ = 0;
        nextShot_ += burstPause;
    } else {
        // Added to what is left, not assigned, so a late frame does not slow the rate. With an
        // interval of 0.12 and frames of 0.05 s, a shot at -0.05 leaves 0.07, and the next goes
        // two frames later at -0.03.
        nextShot_ += shotInterval;
    }
}

void EnemySoldier::shoot(GameObject& player) {
    const GameObject* gun = muzzle.get();
    const Vector3 from = gun != nullptr ? gun->transform().position() : eye();
    const Vector3 aim = aimPoint(player);
    // With the defaults, a player 15 away at a sightRange of 30 gives a share of 0.5 and so a
    // chance of 0.5, halfway between 0.8 and 0.2. A sightRange of 0 counts as farthest.
    const float share = sightRange > 0 ? std::clamp(distance(from, aim) / sightRange, 0.0f, 1.0f) : 1.0f;
    const float chance = accuracyNear + (accuracyFar - accuracyNear) * share;
    Random& random = Runtime::random();
    const bool hit = chance >= 1 || random.value() < chance;
    Vector3 end = aim;
    if (!hit) {
        const Vector3 beside = (aim - from).cross(Vector3::up()).normalized();
        // Sideways by up to missSpread, up or down by half of that: 1.5 and 0.75 by default. The
        // end point only places the tracer; the roll above has already settled the damage.
        end = aim + beside * random.range(-missSpread, missSpread) +
              Vector3::up() * random.range(-missSpread, missSpread) * 0.5f;
    }
    ++shotsFired;
    if (hit) {
        ++shotsHit;
        if (auto* target = player.getComponent<FPSPlayer>()) {
            target->ApplyDamage(attack_ != nullptr ? attack_->damage : 0);
        }
    }
    showShot(from, end);
    if (shotNoiseRadius > 0) {
        // Should this reach the shooter himself it changes nothing, as he fires only with the
        // player in sight and hearNoise() then returns early.
        NPCRegistry::alert(from, shotNoiseRadius);
    }
}

void EnemySoldier::showShot(Vector3 from, Vector3 to) {
    World* world = gameObject().world();
    if (world == nullptr || !Runtime::running()) {
        return;
    }
    // A template that cannot be made is said once (by the templates) and not tried again.
    if (!muzzleFlash.empty()) {
        if (GameObject* flash = Runtime::templates().instantiate(muzzleFlash, from, transform().rotation())) {
            // Handed to the world for removal after effectTime, so nothing here has to keep track
            // of it.
            world->destroy(*flash, effectTime);
        } else {
            muzzleFlash.clear();
        }
    }
    if (!tracer.empty()) {
        if (GameObject* line = Runtime::templates().instantiate(tracer, from, Quaternion::identity())) {
            if (auto* drawn = line->getComponent<LineRenderer>()) {
                drawn->start = from;
                drawn->end = to;
            }
            world->destroy(*line, effectTime);
        } else {
            tracer.clear();
        }
    }
}

void EnemySoldier::hearNoise(Vector3 position) {
    // Sight outranks sound: a noise must not replace the position of a player he is looking at. A
    // disabled soldier, such as a dead one, stays deaf.
    if (!isActiveAndEnabled() || seesPlayer_ || !position.isFinite()) {
        return;
    }
    alerted = true;
    lastKnown_ = position;
}

void EnemySoldier::huntPlayer(bool hunt) {
    // Only the flag is kept; hunt() reads it each frame and replaces lastKnown_ with the player's
    // real position. Taking the order back leaves him alerted.
    huntsPlayer_ = hunt;
    if (hunt) {
        alerted = true;
    }
}

}  // namespace platform
