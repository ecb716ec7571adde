/*
 * Registers the four lists of the weapon catalogue as fields, each under its member's own name.
 */
#include "progress/player.h"

#include "platform/core/TypeRegistry.h"

REGISTER_TYPE(player) {
    type.field("playerNames", &player::playerNames)
        .field("playerPrice", &player::playerPrice)
        .field("playerImages", &player::playerImages)
        .field("weaponStats", &player::weaponStats);
}
