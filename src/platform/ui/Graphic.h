#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace platform {

// Something a canvas draws: text, an image or a raw image. Its colour's alpha is how see-through it is.
class Graphic : public Behaviour {
  public:
    Color color;
};

}  // namespace platform
