#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A picture drawn from a whole texture, named here by the texture's asset name.
class RawImage : public Graphic {
  public:
    std::string texture;
};

}  // namespace platform
