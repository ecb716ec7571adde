#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/Task.h"
#include "platform/core/Vector3.h"

namespace platform {

class GameObject;
class Rigidbody;

// The shooter kit's character health: a soldier's (or any character's) hit points, and what taking a hit
// does. Hits reach it directly (explosions) or through a body part's location damage (shots). It dies once:
// its brain and legs stop, it plays its death, tells the scene (onDeath), its body stops blocking and is
// removed after a while.
class CharacterDamage : public Behaviour {
  public:
    // The physics layer of living enemy bodies, which explosions look for.
    static constexpr int kEnemyBodyLayer = 13;

    float hitPoints = 100;
    // The death: an animator trigger or an animation clip of that name, when the character has one; otherwise
    // the body topples over, away from the hit, in fallTime seconds.
    std::string deathTrigger;
    std::string deathClip;
    float fallTime = 0.6f;
    // Seconds from the death until the body is removed.
    float removeBodyDelay = 10;
    // Where the dead body's parts go from the enemy body layer.
    int deadLayer = 0;
    // Fired once, at the death.
    SceneEvent<> onDeath;
    // Hits that came through a head part (explosions never count), and whether the latest hit did.
    int headShots = 0;
    bool lastHitHeadShot = false;

    // Takes damage from an attacker at attackerPosition looking along attackDirection; hitBody is the body
    // part struck (may be empty) and bodyForce the push given to it on death.
    void ApplyDamage(float damage, Vector3 attackDirection, Vector3 attackerPosition,
                     Ref<GameObject> attacker, bool isPlayer, bool isExplosion, Ref<Rigidbody> hitBody = {},
                     float bodyForce = 0);
    // The same, for a hit through a body part that says whether it is a head.
    void applyHit(float damage, Vector3 attackDirection, Vector3 attackerPosition, bool isExplosion,
                  bool headShot, Ref<Rigidbody> hitBody, float bodyForce);
    [[nodiscard]] bool dead() const { return died_ || hitPoints <= 0; }

  private:
    void die(Vector3 attackDirection, Vector3 attackerPosition, Ref<Rigidbody> hitBody, float bodyForce);
    Task topple(Vector3 away);

    bool died_ = false;
};

}  // namespace platform
