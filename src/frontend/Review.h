#pragma once

#include "ads/Singleton.h"
#include "platform/core/Task.h"
#include "platform/sdk/ReviewManager.h"

// The store's in-app review flow, started from a control. The flow reports nothing back: the service decides
// whether anything is shown.
class Review : public Singleton<Review> {
  public:
    // A fresh client for every flow.
    platform::ReviewManager _reviewManager;

    void ShowInAppReview();

    platform::Task ProcessInAppReview();
};
