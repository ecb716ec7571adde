#pragma once

#include <string>

#include "platform/core/Behaviour.h"

// A button's way to a web page: the address comes with the button's binding.
class openlink : public platform::Behaviour {
  public:
    void openlinkMethod(const std::string& URL);
};
