#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/device/LocalDateTime.h"

// Keeps a panel shipped in the build hidden until its release date on the device's calendar.
class TimeAds : public platform::Behaviour {
  public:
    int Day = 0;
    int Month = 0;
    int Year = 0;
    platform::LocalDateTime releaseDate;
    platform::ObjectRef AdsPanl;

    void start() override;

    void ShowAdsForTimeCheck();
};
