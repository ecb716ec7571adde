#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector2.h"

namespace platform {

// A widget's rectangle within its parent's, in canvas units with y up. The anchors are fractions of the
// parent's rectangle: equal anchors pin a point (the centre unless set), apart they stretch the widget with
// the parent, sizeDelta then being what it adds to the stretched size. The pivot, a fraction of the widget's
// own rectangle, is the point anchoredPosition places and the widget turns about. The object's transform adds
// its local position, z rotation and scale on top, which is how scroll strips slide and the wheel turns.
class RectTransform : public Behaviour {
  public:
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition;
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
};

}  // namespace platform
