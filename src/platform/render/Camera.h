#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4.h"

namespace platform {

// A view into the scene. Headless nothing is drawn, but the game reads its lens and where it looks.
class Camera : public Behaviour {
  public:
    float fieldOfView = 60;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // Width over height: the screen's, unless set.
    [[nodiscard]] float aspect() const;
    void setAspect(float aspect);
    void resetAspect() { aspect_ = 0; }
    [[nodiscard]] bool aspectSet() const { return aspect_ > 0; }

    // World to clip space for a view of this width over height (the set aspect wins). The lens is taken as
    // it is sound: a field of view outside (0, 180) or clip planes out of order fall back to usable ones.
    [[nodiscard]] Matrix4 viewProjection(float viewAspect) const;

    [[nodiscard]] Vector3 forward() const;

    // The first enabled camera on an active object tagged "MainCamera"; nullptr when there is none.
    [[nodiscard]] static Camera* main();

  private:
    float aspect_ = 0;  // 0: follow the screen
};

}  // namespace platform
