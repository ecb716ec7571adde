#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace platform {

// What an object looks like in the 3D view: a simple shape (or a named mesh) with a colour. A zero size
// takes the size of the object's collider.
class MeshRenderer : public Behaviour {
  public:
    std::string shape = "box";  // box, sphere, capsule, cylinder, or a mesh name
    Vector3 size;
    Color color{0.6f, 0.6f, 0.6f, 1};
    bool emissive = false;  // lit by itself: flashes, fire, tracers
};

}  // namespace platform
