#include "AutoplayEntry.h"

#include <iostream>

#include "bot/Autoplay.h"
#include "bot/AutoplayRange.h"
#include "platform/log/Log.h"

namespace autoplay {

bool rangeIsValid(const std::string& range, std::string& why) {
    return AutoplayRange::parse(range, why).has_value();
}

int run(platform::Engine& engine, const std::filesystem::path& assetDirectory, const std::string& range,
        std::ostream& out) {
    std::string why;
    const auto levels = AutoplayRange::parse(range, why);
    auto play = levels ? Autoplay::start(engine, assetDirectory, *levels, out, why) : nullptr;
    if (!play) {
        std::cerr << "strikeforce: --autoplay: " << why << '\n';
        platform::Log::error("autoplay: cannot start: {}", why);
        return 2;
    }
    return play->runToEnd();
}

}  // namespace autoplay
