#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Physics.h"

namespace platform {

class EnemyAttack;
class GameObject;
class NavMeshAgent;

// The shooter kit's enemy soldier: stands, or patrols between way-points, until he sees the player (inside
// his view cone, in range, nothing in between) or hears a noise; then he hunts the player over the
// navigation mesh, stops once the player is in sight within cover range, and after his reaction time fires
// bursts whose shots hit less often the farther the player is. Each hit deals his attack's damage. A soldier
// with no navigation mesh under him holds his ground and still shoots.
class EnemySoldier : public Behaviour {
  public:
    enum class State { Idle, Patrolling, Hunting, Attacking };

    std::vector<Ref<GameObject>> wayPoints;
    float wayPointWait = 2;  // seconds at each way-point
    float patrolSpeed = 1.5f;
    float huntSpeed = 3.5f;
    float turnSpeed = 360;  // degrees a second, turning to face the player while he shoots

    float viewAngle = 120;  // the whole cone, degrees; an alerted soldier looks all round
    float sightRange = 30;
    float eyeHeight = 1.6f;
    float aimHeight = 0;  // where he aims, above the player's position
    int sightMask = Physics::kDefaultRaycastLayers;
    std::string playerTag = "Player";

    float coverRange = 15;
    float reactionTime = 0.6f;  // seconds of sight before the first shot
    int burstLength = 3;
    float shotInterval = 0.12f;
    float burstPause = 1.2f;
    // The chance that a shot hits, at point blank and at sight range, in a straight line between.
    float accuracyNear = 0.8f;
    float accuracyFar = 0.2f;
    float missSpread = 1.5f;     // how far beside the player a missed shot goes
    float shotNoiseRadius = 20;  // the soldiers within it hear his shots
    Ref<GameObject> muzzle;      // where shots leave; his eyes without one
    std::string muzzleFlash;     // templates of the short-lived shot effects; empty for none
    std::string tracer;
    float effectTime = 0.05f;

    State state = State::Idle;
    bool alerted = false;
    int shotsFired = 0;
    int shotsHit = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    // A noise he hears: unless he has the player in sight, he goes to look.
    void hearNoise(Vector3 position);
    // Told to hunt the player, he always knows where the player is.
    void huntPlayer(bool hunt);
    [[nodiscard]] bool huntsPlayer() const { return huntsPlayer_; }
    [[nodiscard]] bool seesPlayer() const { return seesPlayer_; }
    // Without a navigation mesh under him he does not move.
    [[nodiscard]] bool holdsGround() const { return holdsGround_; }

  private:
    GameObject* findPlayer();
    [[nodiscard]] Vector3 eye() const;
    [[nodiscard]] Vector3 aimPoint(const GameObject& player) const;
    [[nodiscard]] bool canSee(const GameObject& player) const;
    void patrol(float seconds);
    void hunt(float seconds, GameObject& player);
    void go(Vector3 destination, float speed);
    void halt();
    void face(Vector3 target, float seconds);
    void fire(float seconds, GameObject& player);
    void shoot(GameObject& player);
    void showShot(Vector3 from, Vector3 to);
    [[nodiscard]] float arrival() const;

    NavMeshAgent* agent_ = nullptr;  // components of his own object, which go with him
    EnemyAttack* attack_ = nullptr;
    Ref<GameObject> player_;
    float lookForPlayer_ = 0;  // seconds until the player is looked for again
    Vector3 lastKnown_;        // where he thinks the player is
    Vector3 goal_;             // where his legs are taking him
    Vector3 refusedGoal_;      // the last destination the mesh refused, so as not to ask again and again
    bool refused_ = false;
    bool moving_ = false;
    bool seesPlayer_ = false;
    bool huntsPlayer_ = false;
    bool holdsGround_ = false;
    float sighted_ = 0;   // seconds the player has been in sight without a break
    float nextShot_ = 0;  // seconds until the next shot may go
    int burstShots_ = 0;
    float waiting_ = 0;  // seconds left at a way-point
    std::size_t wayPoint_ = 0;
};

}  // namespace platform
