/*
 * Turns the JSON bindings of a scene event into calls on behaviours and other types that objects
 * have. read resolves the type, operation and argument of each entry at once, but leaves its
 * target object to a callback that the SceneReader runs after all objects of the file are made.
 * call then goes through the bindings in file order each time the event fires. Problems in the
 * file go to the reader, whose own read gives no scene if there are any; problems at firing time
 * are logged and skip just that binding.
 */
#include "platform/core/SceneEvent.h"

#include <simdjson.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

// Replaces earlier bindings. An entry with a problem is reported and the loop goes on, so that one
// load reports the problems of the later entries too.
void SceneEventBindings::read(const simdjson::dom::element& in, SceneReader& reader,
                              const ValueType* eventArgument) {
    bindings_.clear();
    simdjson::dom::array entries;
    if (in.get(entries)) {
        reader.error("expected an array of bindings, got " + values::jsonKind(in));
        return;
    }
    // Sized first: each binding's target is bound later through its address.
    bindings_.resize(entries.size());
    std::size_t i = 0;
    std::vector<std::string_view> unknown;
    for (const simdjson::dom::element entry : entries) {
        // Puts the entry's index into the field path of the messages, as in onClick[2] for the
        // third entry of a field onClick.
        SceneReader::FieldScope scope(reader, "[" + std::to_string(i) + "]");
        Binding& binding = bindings_[i++];
        simdjson::dom::object fields;
        simdjson::dom::element targetEntry;
        simdjson::dom::element argEntry;
        std::string_view callText;
        std::string_view targetText;
        bool hasTarget = false;
        bool hasCall = false;
        bool hasArg = false;
        // simdjson's get returns an error code, so a true result means failure, here and below.
        bool wellFormed = !entry.get(fields);
        unknown.clear();
        if (wellFormed) {
            for (const auto field : fields) {
                if (field.key == "target") {
                    targetEntry = field.value;
                    hasTarget = true;
                } else if (field.key == "call") {
                    hasCall = !field.value.get(callText);
                } else if (field.key == "arg") {
                    argEntry = field.value;
                    hasArg = true;
                } else {
                    unknown.push_back(field.key);
                }
            }
            // "call" must be a string, and "target" too if it is given. The value of "arg" is
            // checked later, by the parameter's own type.
            wellFormed = hasCall && (!hasTarget || !targetEntry.get(targetText));
        }
        if (!wellFormed) {
            reader.error(
                "expected {\"target\": object id, \"call\": \"Type.Operation\"} and an optional "
                "\"arg\"; \"target\" may be left out for a behaviour's own instance");
            continue;
        }
        for (std::string_view key : unknown) {
            reader.error("unknown entry \"" + std::string(key) + "\"");
        }
        const std::string call(callText);
        // Split at the first dot: "Door.Open" gives type "Door" and operation "Open". Without a
        // dot the type stays null, so the substr calls below can rely on a dot being there.
        const auto dot = call.find('.');
        binding.type = dot == std::string::npos ? nullptr : TypeRegistry::find(call.substr(0, dot));
        if (binding.type == nullptr || !binding.type->findOn) {
            reader.error("\"" + call + "\" does not name a type that objects have, and an operation");
            continue;
        }
        binding.operation = binding.type->operation(call.substr(dot + 1));
        if (binding.operation == nullptr) {
            reader.error(binding.type->name + " has no operation \"" + call.substr(dot + 1) + "\"");
            continue;
        }
        // A given "arg" needs exactly one parameter. Without it, the operation must either take
        // the event's own argument type or have no parameters.
        const auto& parameters = binding.operation->parameters;
        if (hasArg) {
            if (parameters.size() != 1) {
                reader.error("\"" + call + "\" takes " + std::to_string(parameters.size()) +
                             " arguments, not 1");
                continue;
            }
            // The value is made inside the binding first, then filled in through its address. Like
            // the target, it relies on bindings_ not being resized afterwards.
            binding.argument = parameters[0]->make();
            SceneReader::FieldScope argument(reader, ".arg");
            parameters[0]->read(argEntry, parameters[0]->address(binding.argument), reader);
        } else if (parameters.size() == 1 && parameters[0] == eventArgument) {
            // Types are compared by pointer. eventArgument is null for an event that carries
            // nothing, so such an operation then needs an "arg".
            binding.passesEventArgument = true;
        } else if (!parameters.empty()) {
            reader.error("\"" + call + "\" needs an \"arg\"");
            continue;
        }
        if (!hasTarget) {
            // Found when the event fires: a persistent instance outlives the copy this scene brought along.
            if (binding.type->kind != TypeKind::Behaviour) {
                reader.error("\"" + call +
                             "\" needs a \"target\": only a behaviour has an instance of its own");
            }
            continue;
        }
        binding.targetId = targetText;
        const TypeInfo* type = binding.type;
        // Deferred because the target may be listed later in the file than this event. The
        // callback holds a reference to the binding, so bindings_ must keep its storage until the
        // reader has bound its references.
        reader.deferReference(binding.targetId, [&binding, type](GameObject& target, std::string& why) {
            binding.target = target;
            if (type->findOn(target) == nullptr) {
                // The reader adds the object, component and field to this text when it reports the
                // failure.
                why = "object \"" + target.id() + "\" has no " + type->name;
                return false;
            }
            return true;
        });
    }
}

void SceneEventBindings::call(const std::any* eventArgument) const {
    for (const Binding& binding : bindings_) {
        if (binding.operation == nullptr) {
            continue;
        }
        void* self = nullptr;
        if (binding.targetId.empty()) {
            // Runtime::world() requires a running engine, so without one the instance counts as
            // missing.
            Behaviour* instance = Runtime::running() ? binding.type->findInstance(Runtime::world()) : nullptr;
            if (instance == nullptr) {
                Log::error("event: no {} to call {} on", binding.type->name, binding.operation->name);
                continue;
            }
            // The operation takes an untyped pointer to the binding's own type, so the behaviour
            // is cast to that type first.
            self = binding.type->cast(*instance);
        } else {
            GameObject* target = binding.target.get();
            if (target == nullptr) {
                continue;  // the target has been destroyed: nothing to call
            }
            // Looked up at each firing, since the object may have lost the component after the
            // scene was loaded.
            self = binding.type->findOn(*target);
            if (self == nullptr) {
                Log::error("event: object \"{}\" no longer has {}", target->id(), binding.type->name);
                continue;
            }
        }
        std::vector<std::any> arguments;
        // A fixed argument comes first; the event's own is used only where read found that the
        // types match. An operation without parameters gets an empty list.
        if (binding.argument.has_value()) {
            arguments.push_back(binding.argument);
        } else if (binding.passesEventArgument && eventArgument != nullptr) {
            arguments.push_back(*eventArgument);
        }
        binding.operation->invoke(self, arguments);
    }
}

std::string SceneEventBindings::describe() const {
    std::string text = "[";
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& binding = bindings_[i];
        // Gives, for example, [door1:Door.Open, Menu.Close], where the second has no target. A
        // type or operation that was not found shows as a question mark.
        text += (i == 0 ? "" : ", ") + (binding.targetId.empty() ? "" : binding.targetId + ":") +
                (binding.type ? binding.type->name : "?") + "." +
                (binding.operation ? binding.operation->name : "?");
    }
    return text + "]";
}

}  // namespace platform
