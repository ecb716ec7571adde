/*
 * Places a copy of the named template under this object on awake, then writes the listed settings
 * into the copy. Templates::instantiate makes the copy; each setting then finds its type in the
 * registry, its component by searching the copy, and its field by name. A stack of names shared by
 * all instances keeps a template out of itself.
 */
#include "platform/core/TemplateInstance.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// The templates being placed right now, outermost first: a template that holds itself, however deep, would
// otherwise be placed for ever.
std::vector<std::string>& placing() {
    static std::vector<std::string> names;
    return names;
}

// The first component of the type in the hierarchy under root, root first, then depth first.
void* findIn(GameObject& root, const TypeInfo& type) {
    for (const auto& component : root.components()) {
        // A type without a cast matches nothing. The pointer returned is already of the wanted
        // type, as locate needs.
        if (void* found = type.cast ? type.cast(*component) : nullptr) {
            return found;
        }
    }
    for (Transform* child : root.transform().children()) {
        if (void* found = findIn(child->gameObject(), type)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

REGISTER_TYPE(TemplateSetting) {
    type.field("field", &TemplateSetting::field).field("value", &TemplateSetting::value);
}

REGISTER_TYPE(TemplateInstance) {
    type.field("templateName", &TemplateInstance::templateName)
        .field("settings", &TemplateInstance::settings)
        .field("instanceName", &TemplateInstance::instanceName)
        .field("instance", &TemplateInstance::instance);
}

void TemplateInstance::awake() {
    std::vector<std::string>& within = placing();
    // With A and B on the stack, another A is refused; two B side by side pass, as the first is
    // popped before the second starts.
    if (std::find(within.begin(), within.end(), templateName) != within.end()) {
        Log::error("template instance \"{}\": \"{}\" would hold a copy of itself; none is placed",
                   gameObject().id(), templateName);
        return;
    }
    within.push_back(templateName);
    GameObject* root = Runtime::templates().instantiate(
        templateName, transform().position(), transform().rotation(), &transform(), gameObject().id());
    within.pop_back();
    if (root == nullptr) {
        return;  // the templates have said why
    }
    instance = root;
    if (!instanceName.empty()) {
        root->setName(instanceName);
    }
    // Code that runs during instantiate still sees the template's own values. Of two settings for
    // one field, the later wins.
    for (const TemplateSetting& setting : settings) {
        apply(*root, setting);
    }
}

void TemplateInstance::apply(GameObject& root, const TemplateSetting& setting) const {
    const auto dot = setting.field.find('.');
    // Only the first dot splits: "Guard.speed" gives type "Guard" and field "speed". Without a dot
    // the type stays null and the field lookup is skipped.
    const TypeInfo* type =
        dot == std::string::npos ? nullptr : TypeRegistry::find(setting.field.substr(0, dot));
    const FieldInfo* field = type != nullptr ? type->field(setting.field.substr(dot + 1)) : nullptr;
    // A static field is turned down, since writing it would reach beyond this copy.
    void* component = field != nullptr && !field->isStatic ? findIn(root, *type) : nullptr;
    if (component == nullptr) {
        Log::error("template instance \"{}\": \"{}\" names no field of a component in its \"{}\"; not set",
                   gameObject().id(), setting.field, templateName);
        return;
    }
    std::string why;
    if (!field->locate(component).assign(setting.value, why)) {
        Log::error("template instance \"{}\": {} = {} refused: {}", gameObject().id(), setting.field,
                   setting.value, why);
    }
}

}  // namespace platform
