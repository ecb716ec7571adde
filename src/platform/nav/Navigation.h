#pragma once

namespace platform {

class Navigation {
  public:
    void update(float seconds);
};

}  // namespace platform
