#pragma once

#include "platform/core/Behaviour.h"

// A marker component some scenes carry; it does nothing.
class RandomWarSound : public platform::Behaviour {};
