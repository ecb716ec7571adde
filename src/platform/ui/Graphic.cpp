#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectProperties.h"
#include "platform/core/ValueTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// ".alpha": the see-through-ness of the object's image, else its text, else its raw image.
[[maybe_unused]] const bool alphaProperty = ObjectProperties::add("alpha", [](GameObject& object) {
    Graphic* graphic = object.getComponent<Image>();
    if (graphic == nullptr) {
        graphic = object.getComponent<Text>();
    }
    if (graphic == nullptr) {
        graphic = object.getComponent<RawImage>();
    }
    return graphic != nullptr ? std::optional<Location>(Location{&graphic->color.a, floatType()})
                              : std::nullopt;
});

// ".enabled": the object's image, else its first graphic, else its first behaviour.
[[maybe_unused]] const bool enabledProperty = ObjectProperties::add("enabled", [](GameObject& object) {
    Behaviour* behaviour = object.getComponent<Image>();
    if (behaviour == nullptr) {
        behaviour = object.getComponent<Graphic>();
    }
    if (behaviour == nullptr && !object.components().empty()) {
        behaviour = object.components().front().get();
    }
    return behaviour != nullptr ? std::optional<Location>(ObjectProperties::enabledOf(*behaviour))
                                : std::nullopt;
});

}  // namespace
}  // namespace platform
