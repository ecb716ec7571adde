#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

class GameObject;

// The mesh-exploding kit's shared shattering service: replaces an object by fragment bodies that fly
// apart and are cleared a few seconds later.
class MeshExploder : public Behaviour {
  public:
    void shatter(GameObject& object);

    // The scene's shattering service, when there is one.
    [[nodiscard]] static MeshExploder* current();
};

}  // namespace platform
