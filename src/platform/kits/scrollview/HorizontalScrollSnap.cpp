/*
 * Keeps one number, scrollPosition, as the truth about where the strip stands, and moves the strip
 * to match. Drag changes it by fractions of a page, while start, Release and GoToScreen set it to
 * a whole page and keep currentPage equal to it. Each of them ends in place(), which turns pages
 * into a local x offset. During a drag currentPage still names the page last settled on.
 */
#include "platform/kits/scrollview/HorizontalScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {

REGISTER_TYPE(HorizontalScrollSnap) {
    type.field("pages", &HorizontalScrollSnap::pages)
        .field("content", &HorizontalScrollSnap::content)
        .field("pageWidth", &HorizontalScrollSnap::pageWidth)
        .field("StartingScreen", &HorizontalScrollSnap::StartingScreen)
        .field("currentPage", &HorizontalScrollSnap::currentPage)
        .field("scrollPosition", &HorizontalScrollSnap::scrollPosition)
        .field("dragging", &HorizontalScrollSnap::dragging)
        .operation("BeginDrag", &HorizontalScrollSnap::BeginDrag)
        .operation("Drag", &HorizontalScrollSnap::Drag)
        .operation("Release", &HorizontalScrollSnap::Release)
        .operation("NextScreen", &HorizontalScrollSnap::NextScreen)
        .operation("PreviousScreen", &HorizontalScrollSnap::PreviousScreen)
        .operation("GoToScreen", &HorizontalScrollSnap::GoToScreen);
}

int HorizontalScrollSnap::lastPage() const {
    // The floor of 0 keeps the range 0..lastPage() valid for std::clamp even with no pages, where
    // size - 1 would give -1.
    return std::max(0, static_cast<int>(pages.size()) - 1);
}

void HorizontalScrollSnap::start() {
    currentPage = std::clamp(StartingScreen, 0, lastPage());
    scrollPosition = static_cast<float>(currentPage);
    place();
}

void HorizontalScrollSnap::BeginDrag() {
    dragging = true;
}

void HorizontalScrollSnap::Drag(float pagesMoved) {
    // A NaN would pass through the clamp below and stay in scrollPosition through every later
    // drag.
    if (!std::isfinite(pagesMoved)) {
        Log::error("scroll view: a drag of {} pages is not a movement", pagesMoved);
        return;
    }
    scrollPosition = std::clamp(scrollPosition + pagesMoved, 0.0f, static_cast<float>(lastPage()));
    place();
}

void HorizontalScrollSnap::Release() {
    dragging = false;
    // lround takes halves away from zero, so 1.4 settles on page 1 and 1.5 on page 2.
    currentPage = std::clamp(static_cast<int>(std::lround(scrollPosition)), 0, lastPage());
    scrollPosition = static_cast<float>(currentPage);
    place();
}

void HorizontalScrollSnap::NextScreen() {
    // Clamped before the call, so that pressing on at the last page stays there without
    // GoToScreen's error line.
    GoToScreen(std::min(currentPage + 1, lastPage()));
}

void HorizontalScrollSnap::PreviousScreen() {
    GoToScreen(std::max(currentPage - 1, 0));
}

void HorizontalScrollSnap::GoToScreen(int page) {
    if (page < 0 || page > lastPage()) {
        Log::error("scroll view: no page {} of {}", page, pages.size());
        return;
    }
    currentPage = page;
    scrollPosition = static_cast<float>(page);
    place();
}

void HorizontalScrollSnap::place() {
    if (GameObject* strip = content.get()) {
        Vector3 position = strip->transform().localPosition();
        // Later pages lie to the right, so the strip moves left: position 1.5 at width 1920 gives
        // x = -2880. The y and z read above are kept.
        position.x = -scrollPosition * pageWidth;
        strip->transform().setLocalPosition(position);
    }
}

}  // namespace platform
