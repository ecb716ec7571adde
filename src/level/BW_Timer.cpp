/*
 * Adds up frame time while the shared pause flag is clear and writes the total to the label as
 * text. start first takes the level's reference time from the settings, and givingStars later
 * measures the total against it. The pause flag and the reference time are static, so they are
 * shared by successive timers, while the counter belongs to each one.
 */
#include "level/BW_Timer.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "level/PerLevel.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/DisplayNumber.h"
#include "progress/PrefKeys.h"

using namespace platform;

// Keeps a single live timer: a second one destroys itself and returns before it can take over the
// instance reference.
void BW_Timer::awake() {
    if (instance && instance.get() != this) {
        Engine::current().world().destroy(*this);
        return;
    }
    instance = this;
}

void BW_Timer::start() {
    if (BRINDLEWICK* settings = mgameEmpire.get()) {
        // Without settings or an entry for the level, maxTime keeps the value it already has.
        if (const int* seconds = perLevelEntry(settings->levelTimes, Prefs::getInt(PrefKeys::LevelNumber),
                                               "BRINDLEWICK.levelTimes")) {
            maxTime = static_cast<float>(*seconds);
        }
    }
}

void BW_Timer::update() {
    if (isTimerPaused) {
        return;
    }
    timeCounter += Time::deltaTime();
    Log::log("time left is {}", displayNumber(maxTime));
    if (Text* text = timeText.get()) {
        text->text = timeFormater(timeCounter);
    }
}

// With a reference time of 120, more than 60 seconds gives 3 stars and more than 30 gives 2. The
// comparisons are strict, so exactly 60 gives 2 and exactly 30 gives 1.
int BW_Timer::givingStars() const {
    int stars = 1;
    if (timeCounter > maxTime * 50 / 100) {
        stars = 3;
    } else if (timeCounter > maxTime * 25 / 100) {
        stars = 2;
    }
    Log::log("Star Received=={}", stars);
    return stars;
}

// Also leaves the result in str. For example, 125.4 becomes 125400 ms, then 125 whole seconds, and
// reads "02:05"; 3725 seconds is 62 minutes and 5 seconds and also reads "02:05".
std::string BW_Timer::timeFormater(float time) {
    // As a duration to the nearest millisecond, then its minutes and seconds components.
    const auto milliseconds = static_cast<std::int64_t>(std::llround(static_cast<double>(time) * 1000));
    const std::int64_t totalSeconds = milliseconds / 1000;
    const std::int64_t minutes = (totalSeconds / 60) % 60;
    const std::int64_t secondsPart = totalSeconds % 60;
    str = fmt::format("{:02}:{:02}", minutes, secondsPart);
    return str;
}

REGISTER_TYPE(BW_Timer) {
    type.instance("instance", &BW_Timer::instance)
        .staticField("isTimerPaused", &BW_Timer::isTimerPaused)
        .field("mgameEmpire", &BW_Timer::mgameEmpire)
        .field("timeText", &BW_Timer::timeText)
        .staticField("maxTime", &BW_Timer::maxTime)
        .field("timeCounter", &BW_Timer::timeCounter)
        .field("str", &BW_Timer::str)
        .operation("givingStars", &BW_Timer::givingStars)
        .operation("timeFormater", &BW_Timer::timeFormater);
}
