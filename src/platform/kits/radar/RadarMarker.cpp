/*
 * Makes the marker's fields and its on/off switch known by name to the type registry.
 */
#include "platform/kits/radar/RadarMarker.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(RadarMarker) {
    type.field("markerActive", &RadarMarker::markerActive)
        .field("icon", &RadarMarker::icon)
        .operation("setMarkerActive", &RadarMarker::setMarkerActive);
}

}  // namespace platform
