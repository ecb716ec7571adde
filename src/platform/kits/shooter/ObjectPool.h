#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

class GameObject;

// One numbered slot of the pool and the template its objects are made from.
struct ObjectPoolSlot {
    int slot = 0;
    std::string templateName;
};

// The shooter kit's object pool: numbered slots of reusable objects (projectiles, effects), each made
// from its template and handed out and taken back rather than made and destroyed every time.
class ObjectPool : public Behaviour {
  public:
    std::vector<ObjectPoolSlot> slots;

    void awake() override;
    void onDestroy() override;

    // An object of the slot at the position and rotation, made active; empty when the slot does not exist.
    Ref<GameObject> spawn(int slot, Vector3 position, Quaternion rotation);
    // Takes an object back into its slot (inactive until handed out again).
    void recycle(int slot, Ref<GameObject> object);

    // Objects the slot has made so far, handed out or waiting.
    [[nodiscard]] int madeCount(int slot) const;

    // The scene's pool, when there is one.
    [[nodiscard]] static ObjectPool* current();

  private:
    struct Kept {
        int slot = 0;
        Ref<GameObject> object;
    };

    [[nodiscard]] const ObjectPoolSlot* find(int slot) const;

    static inline Ref<ObjectPool> current_;
    std::vector<Kept> kept_;  // in the order made, so reuse is the same from run to run
};

}  // namespace platform
