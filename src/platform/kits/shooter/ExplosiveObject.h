#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneEvent.h"

namespace platform {

// The shooter kit's explosive object (a barrel, a rocket's warhead): hit points that, once spent, make it
// go off, once: it makes its explosion (a template, by name; none for a warhead whose rocket makes its own),
// tells the scene (onExplode) and, when asked to (a barrel, not a pooled rocket), removes its object.
class ExplosiveObject : public Behaviour {
  public:
    float hitPoints = 30;
    std::string explosionTemplate;
    bool removeWhenSpent = false;
    SceneEvent<> onExplode;

    void ApplyDamage(float damage);
    [[nodiscard]] bool exploded() const { return exploded_; }

  private:
    bool exploded_ = false;
};

}  // namespace platform
