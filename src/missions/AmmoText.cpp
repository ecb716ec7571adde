/*
 * Writes the two ammunition counts into the text component on its own object. The counts are plain
 * fields set from outside, and the label changes when updateAmo is called.
 */
#include "missions/AmmoText.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

using platform::Text;

REGISTER_TYPE(AmmoText) {
    type.field("ammoGui", &AmmoText::ammoGui)
        .field("ammoGui2", &AmmoText::ammoGui2)
        .field("showMags", &AmmoText::showMags)
        .field("oldAmmo", &AmmoText::oldAmmo)
        .field("oldAmmo2", &AmmoText::oldAmmo2)
        .field("textColor", &AmmoText::textColor)
        .field("uiTextComponent", &AmmoText::uiTextComponent)
        .operation("updateAmo", &AmmoText::updateAmo);
}

void AmmoText::start() {
    uiTextComponent = gameObject().getComponent<Text>();
}

void AmmoText::onEnable() {
    // Looked up here as well as in start, because updateAmo below writes through this reference.
    uiTextComponent = gameObject().getComponent<Text>();
    oldAmmo = -512;
    oldAmmo2 = -512;
    updateAmo();
}

void AmmoText::updateAmo() {
    if (Text* label = uiTextComponent.get()) {
        // With counts 30 and 90 the label reads "30 / 90", or just "90" when showMags is off.
        label->text =
            showMags ? std::to_string(ammoGui) + " / " + std::to_string(ammoGui2) : std::to_string(ammoGui2);
    }
    oldAmmo = ammoGui;
    oldAmmo2 = ammoGui2;
}
