#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// A score label some scenes carry; it does nothing by itself.
class scoretext : public platform::Behaviour {
  public:
    platform::Ref<platform::Text> ScoreText;
};
