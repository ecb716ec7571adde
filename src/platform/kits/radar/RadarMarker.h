#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace platform {

// The radar kit's marker on an object: shown on the radar while active.
class RadarMarker : public Behaviour {
  public:
    bool markerActive = true;
    std::string icon;  // the look the radar draws it with

    void setMarkerActive(bool active) { markerActive = active; }
};

}  // namespace platform
