#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A sprite on a canvas. The fill amount is how much of it shows (progress bars, timers), always 0..1.
class Image : public Graphic {
  public:
    std::string sprite;
    bool raycastTarget = true;
    // Touches on parts of the sprite less opaque than this pass through.
    float alphaHitTestMinimumThreshold = 0;

    // Whether a touch on a pixel of this opacity hits the image rather than passing through.
    [[nodiscard]] bool hitByTouchAt(float pixelAlpha) const {
        return raycastTarget && pixelAlpha >= alphaHitTestMinimumThreshold;
    }

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1, so a bar that is pushed past either end stops exactly there.
    void setFillAmount(float amount);

  private:
    float fillAmount_ = 1;
};

}  // namespace platform
