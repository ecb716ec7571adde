#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

// One field of a placed template's copy, set as the console would set it: "Type.field" names the first
// component of that type in the copy, the value is written as the console writes values.
struct TemplateSetting {
    std::string field;
    std::string value;
};

// Places a copy of a template where this object stands, as its child, when the object is created: so that
// a scene or another template can hold templates (a yard of soldiers) and set what differs per copy (each
// soldier's way-points) without writing the template out again.
class TemplateInstance : public Behaviour {
  public:
    std::string templateName;
    std::vector<TemplateSetting> settings;
    // The name the copy's root takes (the template's own when empty), so that each copy can be told apart.
    std::string instanceName;
    // The copy made; none until then, or when the template could not be used.
    ObjectRef instance;

    void awake() override;

  private:
    void apply(GameObject& root, const TemplateSetting& setting) const;
};

}  // namespace platform
