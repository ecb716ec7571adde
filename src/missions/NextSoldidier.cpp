/*
 * Switches the referenced soldier object on when asked; with an empty reference the request does
 * nothing.
 */
#include "missions/NextSoldidier.h"

#include "platform/core/TypeRegistry.h"

using namespace platform;

void NextSoldidier::NextSoldierActive() {
    if (GameObject* soldier = NextSoldier.get()) {
        soldier->setActive(true);
    }
}

REGISTER_TYPE(NextSoldidier) {
    type.field("NextSoldier", &NextSoldidier::NextSoldier)
        .operation("NextSoldierActive", &NextSoldidier::NextSoldierActive);
}
