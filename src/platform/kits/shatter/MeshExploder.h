#pragma once

#include <cstddef>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;

// The mesh-exploding kit's shared shattering service: replaces an object by fragment bodies that fly
// apart and are cleared a few seconds later.
class MeshExploder : public Behaviour {
  public:
    int fragmentsPerAxis = 3;  // each shape breaks into this many pieces along each of its axes
    float fragmentLifetime = 3;
    float fragmentSpeed = 6;  // how fast pieces leave the centre
    float fragmentMass = 0.2f;
    int fragmentLayer = 0;

    void awake() override;

    // Hides the object at once (its looks, colliders and bodies) and removes it with its fragments; the
    // number of fragments made.
    std::size_t shatter(GameObject& object);

    // The scene's shattering service, when there is one.
    [[nodiscard]] static MeshExploder* current();

  private:
    static inline Ref<MeshExploder> current_;
};

}  // namespace platform
