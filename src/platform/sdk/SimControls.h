#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// What a control of the simulated phone answers: a value ("ok" when there is nothing to tell), or why it
// refused.
struct SimAnswer {
    std::string text;
    bool failed = false;

    static SimAnswer ok() { return {"ok"}; }
    static SimAnswer value(std::string text) { return {std::move(text)}; }
    static SimAnswer error(std::string_view why) { return {std::string(why), true}; }
};

using SimControl = std::function<SimAnswer(std::span<const std::string> words)>;

// The simulated phone's controls of its ad networks, consent and review, by their first word; each is given
// the words after it. The console offers them as `sim WORD ...`.
const std::map<std::string, SimControl, std::less<>>& simControls();

}  // namespace platform
