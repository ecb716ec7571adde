/*
 * Registers the label's fields and lets an object's "text" be reached directly by name.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectProperties.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(Text) {
    type.field("text", &Text::text)
        .field<Color>("color", &Text::color)
        .property("enabled", &Text::enabled, &Text::setEnabled);
}

namespace {

[[maybe_unused]] const bool textProperty = ObjectProperties::add("text", [](GameObject& object) {
    Text* label = object.getComponent<Text>();
    // The location is the string's own address, valid only while the label lives; without a label
    // it is empty.
    return label != nullptr ? std::optional<Location>(Location{&label->text, stringType()}) : std::nullopt;
});

}  // namespace
}  // namespace platform
