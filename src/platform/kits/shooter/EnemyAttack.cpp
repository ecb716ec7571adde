/*
 * Each time the component is enabled, a stored integer picks which entry of bandDamage overwrites
 * damage.
 */
#include "platform/kits/shooter/EnemyAttack.h"

#include <cstddef>

#include "platform/core/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

namespace platform {

REGISTER_TYPE(EnemyAttack) {
    type.field("damage", &EnemyAttack::damage)
        .field("difficultyKey", &EnemyAttack::difficultyKey)
        .field("bandDamage", &EnemyAttack::bandDamage);
}

void EnemyAttack::onEnable() {
    if (difficultyKey.empty()) {
        return;
    }
    const int band = Prefs::getInt(difficultyKey);
    // With three entries, bands 0 to 2 replace damage; -1 or 3 leaves whatever value it already
    // holds.
    if (band >= 0 && static_cast<std::size_t>(band) < bandDamage.size()) {
        damage = bandDamage[static_cast<std::size_t>(band)];
    }
}

}  // namespace platform
