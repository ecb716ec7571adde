#include "bot/BotHands.h"

#include "platform/input/InputState.h"
#include "platform/ui/EventSystem.h"

using platform::EventSystem;

void BotHands::setAxis(std::string_view name, float value) {
    axes_.insert_or_assign(std::string(name), value);
}

void BotHands::hold(std::string_view name, bool held) {
    held_.insert_or_assign(std::string(name), held);
}

void BotHands::tap(std::string_view name) {
    tapNow_.emplace_back(name);
}

void BotHands::click(platform::Vector2 at) {
    clickPending_ = true;
    clickAt_ = at;
}

void BotHands::releaseAll() {
    for (auto& [name, value] : axes_) {
        value = 0;
    }
    for (auto& [name, held] : held_) {
        held = false;
    }
}

void BotHands::feed(platform::InputState& frame) {
    // Last frame's taps and clicks go up first, so that a press never lasts longer than its frame.
    for (const std::string& name : releaseNext_) {
        frame.releaseButton(name);
    }
    releaseNext_.clear();
    for (const auto& [name, value] : axes_) {
        frame.setAxis(name, value);
    }
    for (const auto& [name, held] : held_) {
        auto [written, fresh] = written_.try_emplace(name, false);
        if (fresh || written->second != held) {
            held ? frame.pressButton(name) : frame.releaseButton(name);
            written->second = held;
        }
    }
    for (const std::string& name : tapNow_) {
        frame.pressButton(name);
        releaseNext_.push_back(name);
    }
    tapNow_.clear();
    if (clickPending_) {
        // A jump, not a movement: a tap on a button must not turn the view.
        frame.warpPointer(clickAt_);
        frame.pressButton(EventSystem::kPointerButton);
        releaseNext_.emplace_back(EventSystem::kPointerButton);
        clickPending_ = false;
    }
}
