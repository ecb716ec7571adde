#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace platform {

// A straight line in the 3D view between two world points: a tracer, a laser sight.
class LineRenderer : public Behaviour {
  public:
    Vector3 start;
    Vector3 end;
    float width = 0.05f;
    Color color{1, 0.9f, 0.5f, 1};
};

}  // namespace platform
