#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/Behaviour.h"

namespace platform {

// An animation controller's parameters. The state machine that reads them belongs to the animation assets,
// which a window build draws; headless the parameters are the whole of it. A parameter not yet set reads as 0
// or false; a trigger stays set until it is reset.
class Animator : public Behaviour {
  public:
    void setInteger(const std::string& name, int value) { integers_[name] = value; }
    [[nodiscard]] int getInteger(const std::string& name) const { return read(integers_, name); }
    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    [[nodiscard]] float getFloat(const std::string& name) const { return read(floats_, name); }
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    [[nodiscard]] bool getBool(const std::string& name) const { return read(bools_, name); }

    void setTrigger(const std::string& name) { triggers_[name] = true; }
    void resetTrigger(const std::string& name) { triggers_[name] = false; }
    [[nodiscard]] bool isTriggerSet(const std::string& name) const { return read(triggers_, name); }

  private:
    template <class T>
    using Parameters = std::map<std::string, T, std::less<>>;

    template <class T>
    static T read(const Parameters<T>& parameters, const std::string& name) {
        auto found = parameters.find(name);
        return found == parameters.end() ? T{} : found->second;
    }

    Parameters<int> integers_;
    Parameters<float> floats_;
    Parameters<bool> bools_;
    Parameters<bool> triggers_;
};

}  // namespace platform
