#include "platform/core/TemplateInstance.h"

#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// The first component of the type in the hierarchy under root, root first, then depth first.
void* findIn(GameObject& root, const TypeInfo& type) {
    for (const auto& component : root.components()) {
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
    GameObject* root = Runtime::templates().instantiate(templateName, transform().position(),
                                                        transform().rotation(), &transform());
    if (root == nullptr) {
        return;  // the templates have said why
    }
    instance = root;
    if (!instanceName.empty()) {
        root->setName(instanceName);
    }
    for (const TemplateSetting& setting : settings) {
        apply(*root, setting);
    }
}

void TemplateInstance::apply(GameObject& root, const TemplateSetting& setting) const {
    const auto dot = setting.field.find('.');
    const TypeInfo* type =
        dot == std::string::npos ? nullptr : TypeRegistry::find(setting.field.substr(0, dot));
    const FieldInfo* field = type != nullptr ? type->field(setting.field.substr(dot + 1)) : nullptr;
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
