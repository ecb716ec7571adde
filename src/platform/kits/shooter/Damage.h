#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

class Behaviour;
class GameObject;
class Rigidbody;

// Who dealt a hit and how, for the receivers that want it (characters push their bodies, count head shots).
struct DamageContext {
    Vector3 attackDirection;
    Vector3 attackerPosition;
    Ref<GameObject> attacker;
    bool isPlayer = false;
    bool isExplosion = false;
    Ref<Rigidbody> hitBody;
    float bodyForce = 0;
};

// What took a hit.
enum class DamageReceiver { None, Location, Character, Explosive, Operation };

struct DamageResult {
    DamageReceiver receiver = DamageReceiver::None;
    // The hit went through a body part marked as a head.
    bool headShot = false;

    explicit operator bool() const { return receiver != DamageReceiver::None; }
};

// What would take a hit, and the behaviour that would: a hit location, a character, an explosive object, or
// the behaviour whose "ApplyDamage" operation takes it.
struct DamageTarget {
    DamageReceiver receiver = DamageReceiver::None;
    Behaviour* behaviour = nullptr;

    explicit operator bool() const { return behaviour != nullptr; }
};

// How a shot or a blast reaches what it struck: on the struck object, or its nearest ancestor that has one,
// the first of a hit location, a character, an explosive object, or any behaviour whose type offers an
// "ApplyDamage" operation taking one float (so game classes take hits without the kit knowing them).
class Damage {
  public:
    static DamageResult apply(GameObject& hitObject, float amount, const DamageContext& context);
    // The receiver apply() would hand a hit on the object to, without handing it: for callers that hurt
    // each receiver once however many of its colliders they reach.
    static DamageTarget find(GameObject& hitObject);
    static DamageResult apply(const DamageTarget& target, float amount, const DamageContext& context);
};

}  // namespace platform
