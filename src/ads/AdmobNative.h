#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace Morvane {

// The view on a native ad panel: each time the panel is shown it fills its widgets from the ad manager's
// native ad of its size and registers them with the ad.
class AdmobNative : public platform::Behaviour {
  public:
    enum class NativeAdTYpe { Native_Small = 0, Native_Med = 1, Native_Large = 2 };

    platform::Ref<platform::RawImage> adIcon;
    platform::Ref<platform::RawImage> BodyImage;
    platform::Ref<platform::RawImage> adChoices;
    platform::Ref<platform::Text> adHeadline;
    platform::Ref<platform::Text> adCallToAction;
    platform::Ref<platform::Text> adAdvertiser;
    NativeAdTYpe _Type = NativeAdTYpe::Native_Small;
    // The first panel view created.
    static inline platform::Ref<AdmobNative> Instance;

    void awake() override;
    void onEnable() override;
};

}  // namespace Morvane
