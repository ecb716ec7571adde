#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector2.h"

namespace platform {

// A widget's rectangle: its size and where it sits relative to its anchors, in canvas units.
class RectTransform : public Behaviour {
  public:
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition;
};

}  // namespace platform
