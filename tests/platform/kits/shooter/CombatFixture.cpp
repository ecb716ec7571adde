/*
 * Registers EventProbe so that scenes can create it and call count.
 */
#include "CombatFixture.h"

namespace platform::testing {

REGISTER_TYPE(EventProbe) {
    type.field("calls", &EventProbe::calls).operation("count", &EventProbe::count);
}

}  // namespace platform::testing
