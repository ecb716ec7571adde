#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A text label.
class Text : public Graphic {
  public:
    std::string text;
};

}  // namespace platform
