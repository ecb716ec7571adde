/*
 * Assigns the stats held by the referenced catalogue to the player weapons once, in awake(), and
 * leaves them untouched if either side is missing.
 */
#include "missions/WeaponCatalogue.h"

#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

using namespace platform;

REGISTER_TYPE(WeaponCatalogue) {
    type.field("catalogue", &WeaponCatalogue::catalogue)
        .field("playerWeapons", &WeaponCatalogue::playerWeapons);
}

void WeaponCatalogue::awake() {
    // A reference that is set wins; the world is searched only when it is empty.
    PlayerWeapons* weapons =
        playerWeapons ? playerWeapons.get() : Engine::current().world().findObjectOfType<PlayerWeapons>(true);
    const player* figures = catalogue.get();
    if (weapons == nullptr || figures == nullptr) {
        // When both are missing, the message names the catalogue.
        Log::error("WeaponCatalogue: no {} to hand the figures to",
                   figures == nullptr ? "catalogue" : "player weapons");
        return;
    }
    weapons->catalogue = figures->weaponStats;
}
