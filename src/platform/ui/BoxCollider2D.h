#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector2.h"

namespace platform {

// A flat box that touches are tested against: its size and its centre's offset from the object.
class BoxCollider2D : public Behaviour {
  public:
    Vector2 size{1, 1};
    Vector2 offset;
};

}  // namespace platform
