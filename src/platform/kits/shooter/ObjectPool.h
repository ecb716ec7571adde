#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

class GameObject;

// The shooter kit's object pool: numbered slots of reusable objects (projectiles, effects), each made
// from its template and handed out and taken back rather than made and destroyed every time.
class ObjectPool : public Behaviour {
  public:
    // An object of the slot at the position and rotation, made active; empty when the slot does not exist.
    Ref<GameObject> spawn(int slot, Vector3 position, Quaternion rotation);
    // Takes an object back into its slot (inactive until handed out again).
    void recycle(int slot, Ref<GameObject> object);

    // The scene's pool, when there is one.
    [[nodiscard]] static ObjectPool* current();
};

}  // namespace platform
