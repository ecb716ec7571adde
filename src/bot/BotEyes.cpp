/*
 * Answers questions about the screen in two ways. Buttons, drop-downs, texts and press points come
 * from a layout that layOut() makes on the first such question and keeps in nodes_, buttons_ and
 * dropdowns_ until beginFrame() clears the flag; without that call the answers go stale. showing()
 * and number() skip the layout and go through object(), which looks a widget up in the world and
 * remembers it while the scene lasts.
 */
#include "bot/BotEyes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

bool named(const GameObject& object, std::string_view idOrName) {
    return object.id() == idOrName || object.name() == idOrName;
}

// The widget's box on screen, cut to what of it shows; false when nothing does.
bool shownBox(const UiNode& node, UiBox& box) {
    // The corners are taken in no assumed order, so a turned widget still gets an upright box that
    // holds all of it.
    const auto corners = node.placement.corners();
    box = {corners[0], corners[0]};
    for (const Vector2& corner : corners) {
        box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
        box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
    }
    // Only what shows of it can be pressed: a scroll view's box cuts it.
    box.min = {std::max(box.min.x, node.clip.min.x), std::max(box.min.y, node.clip.min.y)};
    // A widget from x 250 to 300 in a clip that ends at 200 comes out as 250 to 200; min is then
    // not below max, and the test below reports that nothing shows.
    box.max = {std::min(box.max.x, node.clip.max.x), std::min(box.max.y, node.clip.max.y)};
    return box.min.x < box.max.x && box.min.y < box.max.y;
}

}  // namespace

void BotEyes::layOut() {
    if (laidOut_) {
        return;
    }
    laidOut_ = true;
    UiLayout::build(engine_.world(), Screen::width(), Screen::height(), nodes_);
    buttons_.clear();
    dropdowns_.clear();
    for (const UiNode& node : nodes_) {
        const Selectable* selectable = node.object->getComponent<Selectable>();
        if (selectable == nullptr || !selectable->accepting()) {
            continue;
        }
        // A widget with both components counts as a button; other kinds of selectable go in
        // neither list.
        const bool button = node.object->getComponent<Button>() != nullptr;
        if (!button && node.object->getComponent<Dropdown>() == nullptr) {
            continue;
        }
        UiBox box;
        if (shownBox(node, box)) {
            (button ? buttons_ : dropdowns_).push_back({node.object, (box.min + box.max) * 0.5f, box});
        }
    }
}

// The reference is to a list that the next layout refills, so copy what must outlast the frame.
const std::vector<BotEyes::Seen>& BotEyes::buttons() {
    layOut();
    return buttons_;
}

std::optional<BotEyes::Seen> BotEyes::button(std::string_view idOrName) {
    layOut();
    // The list is in draw order, so going backwards finds the topmost of several that share a
    // name.
    for (auto seen = buttons_.rbegin(); seen != buttons_.rend(); ++seen) {
        if (named(*seen->object, idOrName)) {
            return *seen;
        }
    }
    return std::nullopt;
}

bool BotEyes::shows(std::string_view idOrName) {
    layOut();
    // Asks all the nodes, so labels and buttons that take no press now count too.
    return std::ranges::any_of(nodes_,
                               [idOrName](const UiNode& node) { return named(*node.object, idOrName); });
}

std::optional<std::string> BotEyes::text(std::string_view idOrName) {
    layOut();
    for (const UiNode& node : nodes_) {
        // A match without a Text is passed over, and the search goes on to later nodes with the
        // same name.
        if (named(*node.object, idOrName)) {
            if (const Text* text = node.object->getComponent<Text>()) {
                return text->text;
            }
        }
    }
    return std::nullopt;
}

const std::string& BotEyes::scene() const {
    return engine_.scenes().activeScene().name;
}

GameObject* BotEyes::object(std::string_view idOrName) {
    // A new scene name empties the memory, remembered misses included.
    if (knownScene_ != scene()) {
        known_.clear();
        knownScene_ = scene();
    }
    if (auto known = known_.find(idOrName); known != known_.end()) {
        if (!known->second.found || !known->second.object.empty()) {
            return known->second.object.get();
        }
        // What was found has gone: its scene was loaded again, so everything is looked up anew.
        known_.clear();
    }
    // An id wins over a name when different objects match.
    GameObject* found = engine_.world().findById(idOrName);
    if (found == nullptr) {
        found = engine_.world().findByName(idOrName, true);
    }
    // A miss is stored too, so that asking every frame for a widget the scene lacks does not walk
    // the world each time.
    known_.insert_or_assign(std::string(idOrName), Known{found, found != nullptr});
    return found;
}

bool BotEyes::showing(std::string_view idOrName) {
    const GameObject* found = object(idOrName);
    if (found == nullptr || !found->activeInHierarchy()) {
        return false;
    }
    const Canvas* canvas = UiLayout::rootCanvasOf(*found);
    return canvas != nullptr && canvas->enabled();
}

std::optional<double> BotEyes::number(std::string_view idOrName) {
    // Past this check object() has a live object to give, so its result is used below without a
    // null test.
    if (!showing(idOrName)) {
        return std::nullopt;
    }
    const Text* label = object(idOrName)->getComponent<Text>();
    if (label == nullptr) {
        return std::nullopt;
    }
    const std::string& shown = label->text;
    double value = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
    // The whole label must be the number: "1500" reads as 1500, while "12/30" stops at the slash
    // and gives nothing. from_chars also accepts words such as "inf" and "nan", hence the finite
    // test.
    if (error != std::errc() || end != shown.data() + shown.size() || shown.empty() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<Vector2> BotEyes::pressPoint(const Seen& seen) {
    layOut();
    const auto reaches = [&](Vector2 point) {
        // The hit may be a child of the button, such as its label, so climb to the nearest
        // Selectable. If that is another widget, the press would go there and the point is no use.
        for (GameObject* hit = EventSystem::hitTest(nodes_, point); hit != nullptr;
             hit = hit->transform().parent() != nullptr ? &hit->transform().parent()->gameObject()
                                                        : nullptr) {
            if (hit->getComponent<Selectable>() != nullptr) {
                return hit == seen.object;
            }
        }
        return false;
    };
    if (reaches(seen.centre)) {
        return seen.centre;
    }
    // Shares of the box tried both ways, sixteen points in all. In a box from x 100 to 300 they
    // fall at 150, 250, 120 and 280.
    constexpr float kAcross[] = {0.25f, 0.75f, 0.1f, 0.9f};
    for (const float x : kAcross) {
        for (const float y : kAcross) {
            const Vector2 point{seen.box.min.x + (seen.box.max.x - seen.box.min.x) * x,
                                seen.box.min.y + (seen.box.max.y - seen.box.min.y) * y};
            if (reaches(point)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

std::optional<BotEyes::SeenDropdown> BotEyes::dropdown(std::string_view idOrName) {
    layOut();
    const auto seen = std::find_if(dropdowns_.rbegin(), dropdowns_.rend(),
                                   [idOrName](const Seen& each) { return named(*each.object, idOrName); });
    if (seen == dropdowns_.rend()) {
        return std::nullopt;
    }
    // layOut() puts nothing in this list without a Dropdown, so the pointer is not null.
    const Dropdown& widget = *seen->object->getComponent<Dropdown>();
    SeenDropdown result{*seen, widget.value(), false, {}};
    const EventSystem* events = EventSystem::current();
    result.open = events != nullptr && events->openDropdown() == &widget;
    UiPlacement placement;
    // When the placement cannot be had, options stays empty although open is true, so check its
    // size before indexing. Otherwise entry i is the centre of option i.
    if (result.open && UiLayout::placementOf(*seen->object, Screen::width(), Screen::height(), placement)) {
        const int count = static_cast<int>(widget.options.size());
        for (int index = 0; index < count; ++index) {
            result.options.push_back(
                EventSystem::optionPlacement(placement, index, count, Screen::height()).centre());
        }
    }
    return result;
}
