#pragma once

#include <span>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/LiveSet.h"

namespace platform {

// A straight line in the 3D view between two world points: a tracer, a laser sight. It is drawn as a band
// of the width that always faces the camera, lit by itself.
class LineRenderer : public Behaviour {
  public:
    Vector3 start;
    Vector3 end;
    float width = 0.05f;
    Color color{1, 0.9f, 0.5f, 1};

    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = delete;
    LineRenderer& operator=(const LineRenderer&) = delete;
    ~LineRenderer() override;

    void onEnable() override;
    void onDisable() override;

    // Every line enabled on an active object.
    [[nodiscard]] static std::span<LineRenderer* const> live() { return live_.items(); }

  private:
    friend class LiveSet<LineRenderer>;

    static inline LiveSet<LineRenderer> live_;
    std::ptrdiff_t liveSlot_ = -1;
};

}  // namespace platform
