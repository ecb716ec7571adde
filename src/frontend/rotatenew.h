#pragma once

#include "platform/core/Behaviour.h"

// A marker component some scenes carry; it does nothing.
class rotatenew : public platform::Behaviour {};
