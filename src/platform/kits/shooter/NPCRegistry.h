#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

class EnemySoldier;
class GameObject;

// The shooter kit's register of characters: every soldier (and friendly character) in play, with its side
// and whether it hunts the player. The register is the kit's own, shared by every scene; a scene may carry
// one as a behaviour so that its objects can find it and bind to its operations.
class NPCRegistry : public Behaviour {
  public:
    enum class Side { Hostile, Friendly };

    struct Character {
        Ref<GameObject> object;
        Side side = Side::Hostile;
        bool huntPlayer = false;
        Ref<EnemySoldier> soldier;  // the brain that hears noises and hunts, if the character has one
    };

    // A character comes into play; adding it again only updates its side and brain.
    static void add(GameObject& object, Side side, EnemySoldier* soldier = nullptr);
    static void remove(const GameObject& object);

    // Whether the object (or the character it is a part of) is a living character hostile to the player.
    [[nodiscard]] static bool isHostile(const GameObject& object);
    // Whether the object is a friendly character (a hostage, say), which the aim leaves alone.
    [[nodiscard]] static bool isFriendly(const GameObject& object);
    // Makes the character on object hunt the player (true) or leaves it to its own ways (false).
    static void setHuntPlayer(GameObject& object, bool hunt);
    [[nodiscard]] static bool huntsPlayer(const GameObject& object);
    // Every hostile character hunts the player (an alarm raised).
    static void huntPlayerAll();
    // A noise (a shot, an explosion) at a position: the hostile characters within the radius are alerted
    // and come to look. A position or radius that is not a finite number is refused with one error line.
    static void alert(Vector3 position, float radius);

    // The characters in play, in the order they came.
    [[nodiscard]] static std::vector<Ref<GameObject>> characters();

  private:
    // The character the object is, or is a part of; nullptr when it is none.
    static Character* characterOf(const GameObject& object);
    static std::vector<Character>& live();
};

}  // namespace platform
