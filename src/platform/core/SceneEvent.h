#pragma once

#include <any>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/ValueTypes.h"

namespace platform {

class GameObject;
struct OperationInfo;
class TypeInfo;

// The bindings of a scene event, whatever its argument: each names a target object, a type on it and an
// operation, with a fixed argument from the file or the event's own argument. A binding without a target
// calls the type's instance as found when the event fires (TypeInfo::findInstance).
class SceneEventBindings {
  public:
    struct Binding {
        Ref<GameObject> target;
        const TypeInfo* type = nullptr;
        const OperationInfo* operation = nullptr;
        std::any argument;  // the fixed argument, if the file gives one
        bool passesEventArgument = false;
        std::string targetId;  // empty: no target, the type's instance
    };

    // Reads [{"target": id, "call": "Type.Operation", "arg": value}, ...]; "arg" is left out for operations
    // without arguments and for those that take the event's own argument, "target" for a behaviour's
    // instance.
    void read(const simdjson::dom::element& in, SceneReader& reader, const ValueType* eventArgument);
    void call(const std::any* eventArgument) const;
    [[nodiscard]] std::string describe() const;
    [[nodiscard]] const std::vector<Binding>& bindings() const { return bindings_; }

  private:
    std::vector<Binding> bindings_;
};

// A button click, a toggle or drop-down change, or another event that scenes bind operations to. Code may
// add listeners as well; listeners run after the scene's bindings.
template <class... Args>
class SceneEvent {
    static_assert(sizeof...(Args) <= 1, "scene events carry at most one argument");

  public:
    void addListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    void invoke(Args... arguments) const {
        if constexpr (sizeof...(Args) == 0) {
            bindings_.call(nullptr);
        } else {
            const std::any argument(arguments...);
            bindings_.call(&argument);
        }
        // A copy, so that a listener may add or remove listeners.
        const auto listeners = listeners_;
        for (const auto& listener : listeners) {
            listener(arguments...);
        }
    }

    [[nodiscard]] SceneEventBindings& bindings() { return bindings_; }
    [[nodiscard]] const SceneEventBindings& bindings() const { return bindings_; }

  private:
    SceneEventBindings bindings_;
    std::vector<std::function<void(Args...)>> listeners_;
};

namespace values {

template <class... Args>
class SceneEventValueType final : public TypedValueType<SceneEvent<Args...>> {
  public:
    [[nodiscard]] std::string describe() const override { return "a list of event bindings"; }
    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override {
        const ValueType* argument = nullptr;
        if constexpr (sizeof...(Args) == 1) {
            argument = valueType<Args...>();
        }
        static_cast<SceneEvent<Args...>*>(value)->bindings().read(in, reader, argument);
    }
    [[nodiscard]] std::string format(const void* value) const override {
        return static_cast<const SceneEvent<Args...>*>(value)->bindings().describe();
    }
    bool parse(std::string_view /*text*/, void* /*value*/, std::string& why) const override {
        why = "event bindings come from the scene file";
        return false;
    }
};

}  // namespace values

template <class... Args>
struct ValueTraits<SceneEvent<Args...>, void> {
    static const ValueType* get() {
        static const values::SceneEventValueType<Args...> type;
        return &type;
    }
};

}  // namespace platform
