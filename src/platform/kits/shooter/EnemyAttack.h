#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {

// The shooter kit's enemy attack: the damage of each shot a soldier fires. When the soldier becomes active
// the damage follows the band stored under difficultyKey: bandDamage holds it per band, and a band past
// its end (or no key) keeps the damage configured on the soldier. The key name is set on the component,
// so the kit knows nothing of the game's keys.
class EnemyAttack : public Behaviour {
  public:
    float damage = 0;
    std::string difficultyKey;
    std::vector<float> bandDamage;

    void onEnable() override;
};

}  // namespace platform
