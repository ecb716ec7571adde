/*
 * Registers a level's number and its list of objectives by name.
 */
#include "level/LevelDetails.h"

#include "platform/core/TypeRegistry.h"

REGISTER_TYPE(LevelDetails) {
    type.field("levelNo", &LevelDetails::levelNo).field("objectiveTasks", &LevelDetails::objectiveTasks);
}
