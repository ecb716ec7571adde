/*
 * Gives the render modes and the canvas fields their registered names; the strings are matched to
 * enumerators one by one, so a new mode needs its own entry.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_ENUM(RenderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                           {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                           {"WorldSpace", RenderMode::WorldSpace}});

REGISTER_TYPE(Canvas) {
    type.field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .property("enabled", &Canvas::enabled, &Canvas::setEnabled);
}

}  // namespace platform
