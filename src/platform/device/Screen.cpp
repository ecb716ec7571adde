/*
 * Holds the display size and the sleep time-out in static members, so there is one set for the
 * whole process. Each setter checks its complete request before writing, which means a refused
 * call leaves the previous values readable.
 */
#include "platform/device/Screen.h"

#include "platform/core/PlatformServices.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {

void Screen::setSleepTimeout(int timeout) {
    // The special values are -1 and -2, so one lower bound admits both along with 0 and up; -3 is
    // refused.
    if (timeout < kSystemSetting) {
        Log::error("screen: sleep time-out {} refused: seconds, {} (never sleep) or {} (system setting)",
                   timeout, kNeverSleep, kSystemSetting);
        return;
    }
    sleepTimeout_ = timeout;
}

void Screen::setSize(int width, int height) {
    // Both sides are tested before either is stored: 800x0 changes neither.
    if (width <= 0 || height <= 0) {
        Log::error("screen: size {}x{} refused", width, height);
        return;
    }
    width_ = width;
    height_ = height;
}

void Screen::reset() {
    sleepTimeout_ = kSystemSetting;
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
}

namespace {

// Every engine starts from the start values.
const bool resetWithEngine = PlatformServices::add({"screen", &Screen::reset, nullptr});

}  // namespace

REGISTER_TYPE(Screen) {
    type.staticProperty("sleepTimeout", &Screen::sleepTimeout, &Screen::setSleepTimeout)
        .staticProperty("width", &Screen::width)
        .staticProperty("height", &Screen::height);
}

}  // namespace platform
