/*
 * Registers the level data and publishes the most recently loaded asset through the static
 * instance.
 */
#include "progress/BRINDLEWICK.h"

#include "platform/core/TypeRegistry.h"

REGISTER_TYPE(BRINDLEWICK) {
    type.staticField("instance", &BRINDLEWICK::instance)
        .field("levelTimes", &BRINDLEWICK::levelTimes)
        .field("levelObjectives", &BRINDLEWICK::levelObjectives);
}

void BRINDLEWICK::loaded() {
    instance = this;
}
