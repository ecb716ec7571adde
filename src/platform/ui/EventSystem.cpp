/*
 * Turns each frame's pointer reading into clicks, page drags and drags across colliders. process()
 * handles the press first, then movement, then the release, so a press and release read in one
 * frame still make a click. press() lays out the screens and remembers what was hit; release()
 * lays them out again and compares. Whatever is remembered between frames sits in a Ref and is
 * looked up again before use, while the node list with its plain pointers is emptied at the end of
 * the frame's work.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSampler.h"
#include "platform/input/InputState.h"
#include "platform/kits/scrollview/HorizontalScrollSnap.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDrag.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

// An enabled image's answer is final: with raycastTarget off, a text or button on the same object
// does not catch the pointer either. A disabled image is ignored and the other components are
// asked.
bool catchesPointer(const GameObject& object) {
    // A picture decides for itself: one that lets the pointer through (a fade, say) passes it to what is
    // beneath.
    if (const Image* image = object.getComponent<Image>(); image != nullptr && image->enabled()) {
        return image->raycastTarget;
    }
    // The casts give the braced list one element type, without which the loop could not deduce it.
    for (const Behaviour* found : {static_cast<const Behaviour*>(object.getComponent<Text>()),
                                   static_cast<const Behaviour*>(object.getComponent<RawImage>()),
                                   static_cast<const Behaviour*>(object.getComponent<Selectable>()),
                                   static_cast<const Behaviour*>(object.getComponent<HorizontalScrollSnap>()),
                                   static_cast<const Behaviour*>(object.getComponent<BoxCollider2D>())}) {
        if (found != nullptr && found->enabled()) {
            return true;
        }
    }
    return false;
}

// The selectable a press on the object reaches: its own, or its nearest ancestor's (a button's label).
GameObject* selectableOf(GameObject* object) {
    // The walk stops at the first selectable even if it refuses presses, so a toggle that is not
    // interactable inside a button does not pass its press on to the button.
    for (Transform* at = &object->transform(); at != nullptr; at = at->parent()) {
        if (at->gameObject().getComponent<Selectable>() != nullptr) {
            return &at->gameObject();
        }
    }
    return nullptr;
}

template <class T>
GameObject* nearestWith(GameObject* object) {
    for (Transform* at = &object->transform(); at != nullptr; at = at->parent()) {
        if (at->gameObject().getComponent<T>() != nullptr) {
            return &at->gameObject();
        }
    }
    return nullptr;
}

// Either kind of collider will do, so this asks the same test PointerDrag::drag() applies instead
// of looking for one component type.
GameObject* nearestWithCollider(GameObject* object) {
    for (Transform* at = &object->transform(); at != nullptr; at = at->parent()) {
        if (PointerDrag::hasCollider(at->gameObject())) {
            return &at->gameObject();
        }
    }
    return nullptr;
}

bool accepting(const GameObject& object) {
    const Selectable* selectable = object.getComponent<Selectable>();
    return selectable != nullptr && selectable->accepting();
}

}  // namespace

EventSystem* EventSystem::current() {
    InputSampler* sampler = InputSampler::current();
    return sampler != nullptr ? sampler->find<EventSystem>() : nullptr;
}

// A list whose object has gone inactive reads as closed although open_ still refers to it; the
// next press clears the reference.
Dropdown* EventSystem::openDropdown() const {
    GameObject* object = open_.get();
    return object != nullptr && object->activeInHierarchy() ? object->getComponent<Dropdown>() : nullptr;
}

// Nodes come in drawing order, so walking from the back meets the topmost first. The clip test
// keeps pages scrolled out of their view from being hit, and a node that does not catch the
// pointer lets the search go on beneath it.
GameObject* EventSystem::hitTest(const std::vector<UiNode>& nodes, Vector2 point) {
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        if (node->clip.contains(point) && node->placement.contains(point) && catchesPointer(*node->object)) {
            return node->object;
        }
    }
    return nullptr;
}

UiPlacement EventSystem::optionPlacement(const UiPlacement& dropdown, int index, int count,
                                         int screenHeight) {
    const float rowHeight = dropdown.height();
    UiPlacement below = dropdown;
    // With a drop-down from -20 to 20 and 3 options, the list reaches down to -140: row 0 spans
    // -60 to -20 and row 2 spans -140 to -100. Flipped above, row 0 spans 20 to 60.
    below.yMin = dropdown.yMin - rowHeight * static_cast<float>(count);
    // Compared in screen pixels, where y grows downwards. The test uses the whole list and not the
    // one row, so all rows land on the same side.
    const bool fitsBelow = below.toScreen({below.xMin, below.yMin}).y <= static_cast<float>(screenHeight);
    const float step = rowHeight * static_cast<float>(index + 1) * (fitsBelow ? -1.0f : 1.0f);
    UiPlacement row = dropdown;
    row.yMin += step;
    row.yMax += step;
    return row;
}

void EventSystem::afterSample() {
    InputSampler* sampler = InputSampler::current();
    if (sampler == nullptr || !Runtime::running()) {
        return;
    }
    process(sampler->state(), Runtime::world(), Screen::width(), Screen::height());
}

void EventSystem::process(const InputState& frame, World& world, int width, int height) {
    const InputState::ButtonReading pointer = frame.button(kPointerButton);
    const Vector2 at = frame.pointerPosition();
    // An unusable position skips the whole frame, a release included. The held state stays, so the
    // next frame with a good position finds the button no longer held and releases then.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        return;
    }
    if (pointer.down) {
        press(at, world, width, height);
    }
    if (held_) {
        if (GameObject* view = scrollView_.get()) {
            // The distance counts in any direction and must exceed the threshold: a move of (6, 8)
            // is exactly 10 and still a click, while 11 straight down already starts a drag.
            if (!scrolling_ && std::hypot(at.x - pressedAt_.x, at.y - pressedAt_.y) > kDragThreshold) {
                // From here the press drags the pages, and no longer clicks what it began on.
                scrolling_ = true;
                pressed_ = nullptr;
                view->getComponent<HorizontalScrollSnap>()->BeginDrag();
            }
        }
        // From the frame after the press, as the pointer's jump to where it pressed is no drag.
        GameObject* object = dragged_.get();
        if (pointer.held && !pointer.down && object != nullptr && object->activeInHierarchy()) {
            if (auto* source = InputSampler::current() != nullptr
                                   ? InputSampler::current()->find<PointerDrag>()
                                   : nullptr) {
                source->heldAcross(*object);
            }
        }
    }
    if (held_ && scrolling_) {
        // Dragging left brings later pages in; the whole way from the press, so no pixel is lost to the
        // threshold.
        if (GameObject* view = scrollView_.get()) {
            auto* snap = view->getComponent<HorizontalScrollSnap>();
            UiPlacement placement;
            if (UiLayout::placementOf(*view, width, height, placement) && snap->pageWidth > 0) {
                // The page width is in canvas units, the pointer in pixels. A page of 800 units at
                // scale 0.5 is 400 pixels, so moving 100 pixels left calls Drag(0.25).
                const float pixelsPerPage = snap->pageWidth * placement.scaleX();
                const float moved = at.x - pressedAt_.x;
                if (pixelsPerPage > 0 && moved != 0) {
                    snap->Drag(-moved / pixelsPerPage);
                }
            }
            // The next frame then measures only its own step. Overwriting the press position is
            // harmless to the threshold, which is not tested again once scrolling.
            pressedAt_.x = at.x;
        }
    }
    // The second condition ends a press whose up reading was never seen, so held_ cannot stay set
    // after the button is let go.
    if (pointer.up || (held_ && !pointer.held && !pointer.down)) {
        release(at, world, width, height);
    }
    // The layout holds plain pointers: it is rebuilt whenever it is needed, never kept across frames.
    nodes_.clear();
}

void EventSystem::press(Vector2 at, World& world, int width, int height) {
    held_ = true;
    scrolling_ = false;
    pressedAt_ = at;
    pressed_ = nullptr;
    scrollView_ = nullptr;
    dragged_ = nullptr;
    // An open list catches the press first: an option chooses, anywhere else closes it.
    if (open_) {
        // Must come before open_ is cleared, as it reads open_. Returning afterwards leaves
        // pressed_ empty, so the press that closes a list does not also click the widget beneath
        // it.
        chooseOption(at, width, height);
        open_ = nullptr;
        return;
    }
    UiLayout::build(world, width, height, nodes_);
    GameObject* hit = hitTest(nodes_, at);
    if (hit == nullptr) {
        return;
    }
    if (GameObject* selectable = selectableOf(hit); selectable != nullptr && accepting(*selectable)) {
        pressed_ = selectable;
    }
    // Found independently of the selectable: a button inside a scroll view sets both, and the
    // movement that follows decides whether the press clicks or scrolls.
    scrollView_ = nearestWith<HorizontalScrollSnap>(hit);
    dragged_ = nearestWithCollider(hit);
}

bool EventSystem::chooseOption(Vector2 at, int width, int height) {
    GameObject* object = open_.get();
    Dropdown* dropdown = openDropdown();
    UiPlacement placement;
    // The order matters: openDropdown() is null whenever open_ is empty, so object is dereferenced
    // only when it exists.
    if (dropdown == nullptr || !dropdown->accepting() ||
        !UiLayout::placementOf(*object, width, height, placement)) {
        return false;
    }
    const int count = static_cast<int>(dropdown->options.size());
    for (int index = 0; index < count; ++index) {
        if (optionPlacement(placement, index, count, height).contains(at)) {
            dropdown->setValue(index);
            return true;
        }
    }
    return false;
}

void EventSystem::release(Vector2 at, World& world, int width, int height) {
    held_ = false;
    if (scrolling_) {
        scrolling_ = false;
        if (GameObject* view = scrollView_.get()) {
            view->getComponent<HorizontalScrollSnap>()->Release();
        }
    }
    // Taken out and cleared before anything is clicked, so a click handler that asks for pressed()
    // already sees the press as over.
    GameObject* pressed = pressed_.get();
    pressed_ = nullptr;
    scrollView_ = nullptr;
    dragged_ = nullptr;
    if (pressed == nullptr || !accepting(*pressed)) {
        return;
    }
    // A click is a press and a release on the same selectable; the screens may have changed since the press.
    UiLayout::build(world, width, height, nodes_);
    GameObject* hit = hitTest(nodes_, at);
    if (hit == nullptr || selectableOf(hit) != pressed) {
        return;
    }
    if (auto* button = pressed->getComponent<Button>()) {
        button->click();
    } else if (auto* toggle = pressed->getComponent<Toggle>()) {
        toggle->click();
    } else if (pressed->getComponent<Dropdown>() != nullptr) {
        // The list opens on the release, so it takes a second press to choose an option.
        open_ = pressed;
    }
}

}  // namespace platform
