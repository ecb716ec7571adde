#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"
#include "platform/input/Touch.h"

namespace platform::testing {

// Fingers on the screen, as a window would report them: what is told reaches the next frame.
class FingerFeed : public InputSource {
  public:
    // Added to the running engine's input; it lives as long as the engine.
    static FingerFeed& attach() {
        return Engine::current().input().addSource(std::make_unique<FingerFeed>());
    }

    void down(int finger, Vector2 at) { tell(finger, at, TouchPhase::Began); }
    void move(int finger, Vector2 at) { tell(finger, at, TouchPhase::Moved); }
    void up(int finger) { tell(finger, where_[finger], TouchPhase::Ended); }
    // An axis value as a broken source might hand it over (the console refuses what is not finite).
    void axis(std::string name, float value) { axes_.emplace_back(std::move(name), value); }

    void feed(InputState& frame) override {
        for (const Touch& touch : pending_) {
            frame.setTouch(touch);
        }
        for (const auto& [name, value] : axes_) {
            frame.setAxis(name, value);
        }
        pending_.clear();
        axes_.clear();
    }

  private:
    void tell(int finger, Vector2 at, TouchPhase phase) {
        where_[finger] = at;
        pending_.push_back({finger, at, phase});
    }

    std::vector<Touch> pending_;
    std::vector<std::pair<std::string, float>> axes_;
    std::map<int, Vector2> where_;
};

}  // namespace platform::testing
