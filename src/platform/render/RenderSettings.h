#pragma once

#include <span>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/LiveSet.h"

namespace platform {

// A scene's light and air: the sky behind everything, one directional light (a sun), the ambient light
// that fills the shade, and distance fog. The first live one is used; a scene without one gets these.
class RenderSettings : public Behaviour {
  public:
    Color backgroundColor{0.56f, 0.68f, 0.8f, 1};
    Color ambientColor{0.38f, 0.4f, 0.45f, 1};
    Color lightColor{1, 0.95f, 0.86f, 1};
    Vector3 lightDirection{-0.35f, -1, 0.45f};  // the way the light travels
    bool fog = true;
    Color fogColor{0.62f, 0.7f, 0.78f, 1};
    float fogStart = 60;  // metres from the eye where fog begins, and where it hides everything
    float fogEnd = 450;

    RenderSettings() = default;
    RenderSettings(const RenderSettings&) = delete;
    RenderSettings& operator=(const RenderSettings&) = delete;
    ~RenderSettings() override;

    void onEnable() override;
    void onDisable() override;

    // The first live settings, or the defaults above when the scenes have none.
    [[nodiscard]] static const RenderSettings& current();

  private:
    friend class LiveSet<RenderSettings>;

    static inline LiveSet<RenderSettings> live_;
    std::ptrdiff_t liveSlot_ = -1;
};

}  // namespace platform
