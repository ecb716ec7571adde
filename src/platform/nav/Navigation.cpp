#include "platform/nav/Navigation.h"

namespace platform {

void Navigation::update(float /*seconds*/) {}

}  // namespace platform
