#pragma once

#include <any>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Location.h"
#include "platform/core/Task.h"

namespace simdjson::dom {
class element;
}

namespace platform {

class Behaviour;
class GameObject;
class SceneReader;
class ValueType;
class World;

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    bool isStatic = false;
    std::function<Location(void* object)> locate;
    std::function<void(void* object, const simdjson::dom::element& in, SceneReader& reader)> load;
};

struct OperationInfo {
    std::string name;
    std::vector<const ValueType*> parameters;
    const ValueType* result = nullptr;  // none for operations that return nothing
    bool isStatic = false;
    std::function<std::any(void* self, std::span<std::any> arguments)> invoke;
};

struct TaskInfo {
    std::string name;
    std::vector<const ValueType*> parameters;
    std::function<Task(void* self, std::span<std::any> arguments)> make;
};

enum class TypeKind { Behaviour, Record, Object, Static };

// What the engine knows of one type: its fields in declaration order, its public operations and its named
// tasks. Scene files, scene-event bindings and the console all go through it.
class TypeInfo {
  public:
    std::string name;
    TypeKind kind = TypeKind::Static;
    std::type_index cppType = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<TaskInfo> tasks;
    // Reads the static field that holds the registered instance, where the type has one.
    std::function<Behaviour*()> registered;
    // Behaviours: adds one to an object (before it is attached, when loading).
    std::function<Behaviour&(GameObject&)> addTo;
    // The first instance of this type on an object: the object itself for GameObject, else a component.
    std::function<void*(GameObject&)> findOn;
    // Whether a behaviour is of this type (or derived from it), and that behaviour as this type.
    std::function<void*(Behaviour&)> cast;

    [[nodiscard]] const FieldInfo* field(std::string_view fieldName) const;
    [[nodiscard]] const OperationInfo* operation(std::string_view operationName) const;
    [[nodiscard]] const TaskInfo* task(std::string_view taskName) const;
    // The registered instance (a behaviour), if the type has one and it is set.
    [[nodiscard]] void* registeredInstance() const;
    // The behaviour that stands for this type when no object is named: the registered instance where the
    // type has one, else the first active one in the world; nullptr when there is none.
    [[nodiscard]] Behaviour* findInstance(const World& world) const;
};

}  // namespace platform
