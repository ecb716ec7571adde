#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace platform {

class GameObject;

// The shooter kit's register of characters: every soldier (and friendly character) in play, with its side
// and whether it hunts the player.
class NPCRegistry : public Behaviour {
  public:
    // Whether the object (or the character it is a part of) is a living character hostile to the player.
    [[nodiscard]] static bool isHostile(const GameObject& object);
    // Whether the object is a friendly character (a hostage, say), which the aim leaves alone.
    [[nodiscard]] static bool isFriendly(const GameObject& object);
    // Makes the character on object hunt the player (true) or leaves it to its own ways (false).
    static void setHuntPlayer(GameObject& object, bool hunt);
    // A noise (a shot, an explosion) at a position, heard by the hostile characters within the radius.
    static void alert(Vector3 position, float radius);
};

}  // namespace platform
