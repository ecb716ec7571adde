#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"

// The one live behaviour of type T, found on first use and found again once its object has gone. Never
// creates one.
template <class T>
class Singleton : public platform::Behaviour {
  public:
    static inline platform::Ref<T> instance;

    // The cached instance, or the first active T in the loaded scenes; nullptr when there is none.
    [[nodiscard]] static T* Instance() {
        if (instance.empty() && platform::Engine::running()) {
            instance = platform::Engine::current().world().template findObjectOfType<T>();
        }
        return instance.get();
    }

  protected:
    // Keeps the first T the engine lists across scene loads and removes every other one. Does not cache.
    void awake() override {
        platform::World& world = platform::Engine::current().world();
        world.markPersistent(gameObject());
        bool first = true;
        for (T* other : world.template findObjectsOfType<T>()) {
            if (!first) {
                world.destroy(other->gameObject());
            }
            first = false;
        }
    }
};
