/*
 * Counts a time down each frame, shows it on a label and fails the level when it runs out with
 * tasks still open. startTimer clears stop, which lets update take time off and keeps the label
 * task looping. The step writes minutes and seconds, and the label task reads them every 0.2 s.
 */
#include "level/Timer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "ads/AdManager.h"
#include "level/EnemyCounter.h"
#include "level/GamePlayUIControllerModified.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void Timer::awake() {
    _instance = this;
    stop = true;
}

void Timer::update() {
    if (!stop) {
        countdownStep();
    }
}

void Timer::startTimer(float from) {
    stop = false;
    timeLeft = from;
    countdownStep();
    // One label task is enough: a restart only moves where it counts from.
    stopTask(label_);
    label_ = startTask(updateLabel());
}

void Timer::countdownStep() {
    timeLeft -= Time::deltaTime();
    minutes = std::floor(timeLeft / 60);
    // The cap keeps the label's rounding from showing 60: with 119.7 s left, 59.7 becomes 59 and
    // the label reads 1:59, not 1:60.
    seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
    // Floor turns anything below zero into -1 or less, so exactly 0 s left does not yet count as
    // run out.
    if (minutes >= 0) {
        return;
    }
    minutes = 0;
    seconds = 0;
    if (RunOnce) {
        return;
    }
    // Set before the checks below, so later frames, which still arrive here with a negative time,
    // go no further.
    RunOnce = true;
    const EnemyCounter* counter = EnemyCounter::_instance.get();
    if (counter == nullptr || counter->TaskLeft == 0) {
        return;
    }
    if (GamePlayUIControllerModified* controller = GamePlayUIControllerModified::share.get()) {
        controller->TimeOut = true;
        controller->LevelFailMethod();
    }
    if (auto* ads = Singleton<Morvane::AdManager>::Instance()) {
        ads->RequestInterstitial();
    }
}

Task Timer::updateLabel() {
    while (!stop) {
        co_await WaitForSeconds{0.2f};
        if (Text* label = _TimerLabel.get()) {
            label->text = fmt::format("{}:{:02}", std::lround(minutes), std::lround(seconds));
        }
    }
}

REGISTER_TYPE(Timer) {
    type.field("_TimerLabel", &Timer::_TimerLabel)
        .instance("_instance", &Timer::_instance)
        .field("timeLeft", &Timer::timeLeft)
        .field("stop", &Timer::stop)
        .field("minutes", &Timer::minutes)
        .field("seconds", &Timer::seconds)
        .field("RunOnce", &Timer::RunOnce)
        .field("TimerPanel", &Timer::TimerPanel)
        .operation("startTimer", &Timer::startTimer);
}
