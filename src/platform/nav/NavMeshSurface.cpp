#include "platform/nav/NavMeshSurface.h"

#include "platform/core/TypeRegistry.h"
#include "platform/nav/Navigation.h"

namespace platform {

void NavMeshSurface::onEnable() {
    // Built later, when something first needs it: the rest of the scene may still be in the making.
    Navigation::current().requestBuild(*this);
}

void NavMeshSurface::start() {
    Navigation::current().ensureMesh();
}

void NavMeshSurface::onDisable() {
    Navigation::current().surfaceGone(*this);
}

REGISTER_TYPE(NavMeshSettings) {
    type.field("cellSize", &NavMeshSettings::cellSize)
        .field("cellHeight", &NavMeshSettings::cellHeight)
        .field("agentRadius", &NavMeshSettings::agentRadius)
        .field("agentHeight", &NavMeshSettings::agentHeight)
        .field("agentClimb", &NavMeshSettings::agentClimb)
        .field("agentSlope", &NavMeshSettings::agentSlope);
}

REGISTER_TYPE(NavMeshSurface) {
    type.field("settings", &NavMeshSurface::settings).field("layerMask", &NavMeshSurface::layerMask);
}

}  // namespace platform
