#include "bot/BotEyes.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

bool named(const GameObject& object, std::string_view idOrName) {
    return object.id() == idOrName || object.name() == idOrName;
}

}  // namespace

void BotEyes::layOut() {
    if (laidOut_) {
        return;
    }
    laidOut_ = true;
    UiLayout::build(engine_.world(), Screen::width(), Screen::height(), nodes_);
    buttons_.clear();
    for (const UiNode& node : nodes_) {
        const Button* button = node.object->getComponent<Button>();
        if (button == nullptr || !button->accepting()) {
            continue;
        }
        const auto corners = node.placement.corners();
        UiBox box{corners[0], corners[0]};
        for (const Vector2& corner : corners) {
            box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
            box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
        }
        // Only what shows of it can be pressed: a scroll view's box cuts it.
        box.min = {std::max(box.min.x, node.clip.min.x), std::max(box.min.y, node.clip.min.y)};
        box.max = {std::min(box.max.x, node.clip.max.x), std::min(box.max.y, node.clip.max.y)};
        if (box.min.x >= box.max.x || box.min.y >= box.max.y) {
            continue;
        }
        buttons_.push_back({node.object, (box.min + box.max) * 0.5f, box});
    }
}

const std::vector<BotEyes::Seen>& BotEyes::buttons() {
    layOut();
    return buttons_;
}

std::optional<BotEyes::Seen> BotEyes::button(std::string_view idOrName) {
    layOut();
    for (auto seen = buttons_.rbegin(); seen != buttons_.rend(); ++seen) {
        if (named(*seen->object, idOrName)) {
            return *seen;
        }
    }
    return std::nullopt;
}

bool BotEyes::shows(std::string_view idOrName) {
    layOut();
    return std::ranges::any_of(nodes_,
                               [idOrName](const UiNode& node) { return named(*node.object, idOrName); });
}

std::optional<std::string> BotEyes::text(std::string_view idOrName) {
    layOut();
    for (const UiNode& node : nodes_) {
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
