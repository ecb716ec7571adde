#pragma once

#include <string>

namespace platform {

// A number as a player reads it on a label or in a line built from one: a whole value in plain digits
// (2500, 100000), any other in the shortest form that reads back as the same value (2.5, 0.1), and never with
// an exponent below 10^15. The console keeps its own value form.
std::string displayNumber(float value);
std::string displayNumber(double value);
std::string displayNumber(int value);
std::string displayNumber(long long value);

}  // namespace platform
