/*
 * Builds the release date from Year, Month and Day at start, then shows or hides AdsPanl by
 * comparing it with the device's local time. Nothing here repeats the check by itself, so a date
 * that arrives later counts only when ShowAdsForTimeCheck is called again.
 */
#include "frontend/TimeAds.h"

#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

using namespace platform;

void TimeAds::start() {
    releaseDate = LocalDateTime{.year = Year, .month = Month, .day = Day};
    // An invalid date is kept unconverted, for ShowAdsForTimeCheck to detect and report.
    if (releaseDate.valid()) {
        releaseDate = LocalDateTime::fromSecondsSinceEpoch(releaseDate.secondsSinceEpoch());
    }
    ShowAdsForTimeCheck();
}

void TimeAds::ShowAdsForTimeCheck() {
    if (!releaseDate.valid()) {
        // A date that does not exist can never have come: the panel stays hidden.
        Log::error("TimeAds \"{}\": {}-{}-{} is no date; the panel stays hidden", gameObject().id(), Year,
                   Month, Day);
        AdsPanl.call(&GameObject::setActive, false);
        return;
    }
    // An equal time already counts as released.
    const bool released = releaseDate.secondsSinceEpoch() <= Device::localNow().secondsSinceEpoch();
    AdsPanl.call(&GameObject::setActive, released);
}

REGISTER_TYPE(TimeAds) {
    type.field("Day", &TimeAds::Day)
        .field("Month", &TimeAds::Month)
        .field("Year", &TimeAds::Year)
        .field("releaseDate", &TimeAds::releaseDate)
        .field("AdsPanl", &TimeAds::AdsPanl)
        .operation("ShowAdsForTimeCheck", &TimeAds::ShowAdsForTimeCheck);
}
