/*
 * Turns member pointers and plain functions into type-erased records in a TypeInfo, so that code
 * knowing only names, text and void pointers can read, set and call them. The constructor sets the
 * type's kind and the ways to reach an object of it; each later call appends one record and
 * returns the builder for chaining. valueType() supplies the parsing, formatting and JSON reading
 * for a value's type. The closures cast without checking, so the caller has to pass an object of
 * exactly T and arguments of the listed types.
 */
#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/ValueTypes.h"

namespace platform {

class GameObject;

// Describes a type to the registry, inside REGISTER_TYPE: its fields in declaration order, its public
// operations and its named tasks. Each line names the member once; everything else is derived from it.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info);

    // A data member.
    template <class F>
    TypeBuilder& field(std::string name, F T::*member);

    // A value read and written through a getter and a setter (for values the setter checks). A setter that
    // returns false has refused the value (and said why in the log).
    template <class Getter, class Setter>
    TypeBuilder& property(std::string name, Getter getter, Setter setter);

    // A static data member, or the static reference that holds the registered instance.
    template <class F>
    TypeBuilder& staticField(std::string name, F* address);
    template <class U>
    TypeBuilder& instance(std::string name, Ref<U>* registered);

    // A static value behind functions; a null setter makes it read-only. A setter that returns false has
    // refused the value (and said why in the log).
    template <class F>
    TypeBuilder& staticProperty(std::string name, F (*getter)(), void (*setter)(F) = nullptr) {
        // Wraps the setter as one that accepts whatever it is given. With a null setter the
        // function stays empty, which staticAccessor() takes as read-only.
        std::function<bool(F)> set;
        if (setter != nullptr) {
            set = [setter](F value) {
                setter(value);
                return true;
            };
        }
        return staticAccessor<F>(std::move(name), getter, std::move(set));
    }
    template <class F>
    TypeBuilder& staticProperty(std::string name, F (*getter)(), bool (*setter)(F)) {
        // A null pointer turns into an empty std::function here, so it too means read-only.
        return staticAccessor<F>(std::move(name), getter, setter);
    }

    template <class R, class... A>
    TypeBuilder& operation(std::string name, R (T::*function)(A...));
    // A pointer to a const member function is a type of its own and would not match the overload
    // above.
    template <class R, class... A>
    TypeBuilder& operation(std::string name, R (T::*function)(A...) const);
    template <class R, class... A>
    TypeBuilder& staticOperation(std::string name, R (*function)(A...));

    template <class... A>
    TypeBuilder& task(std::string name, Task (T::*function)(A...));

  private:
    template <class F>
    TypeBuilder& staticAccessor(std::string name, F (*getter)(), std::function<bool(F)> setter);

    // Sets through a setter that may refuse (returns bool) or not (returns nothing); true when it took it.
    template <class Setter, class F>
    static bool applySetter(const Setter& setter, T& self, const F& value) {
        // Only a result of exactly bool is an answer. A setter that returns something else, such
        // as a reference for chaining, counts as having accepted. std::invoke allows both member
        // functions and callables that take the object first.
        if constexpr (std::is_same_v<std::invoke_result_t<const Setter&, T&, const F&>, bool>) {
            return std::invoke(setter, self, value);
        } else {
            std::invoke(setter, self, value);
            return true;
        }
    }

    template <class... A>
    static std::vector<const ValueType*> parametersOf() {
        // Decayed, so that a parameter declared as const std::string& is listed as std::string,
        // the type callWith() looks for in the std::any. Without parameters the list is empty.
        return {valueType<std::decay_t<A>>()...};
    }

    // Calls with the type-erased arguments unpacked, and the result (if any) type-erased again.
    template <class R, class... A, class Call>
    static std::any callWith(Call&& call, std::span<std::any> arguments) {
        return [&]<std::size_t... I>(std::index_sequence<I...>)->std::any {
            if constexpr (std::is_void_v<R>) {
                call(*std::any_cast<std::decay_t<A>>(&arguments[I])...);
                return {};
            } else {
                // The result is copied out of any reference, so the std::any does not depend on
                // the object that returned it.
                return std::any(std::decay_t<R>(call(*std::any_cast<std::decay_t<A>>(&arguments[I])...)));
            }
        }
        (std::index_sequence_for<A...>{});
    }

    template <class R>
    static const ValueType* resultOf() {
        // A null type stands for an operation without a result, matching the empty std::any from
        // callWith().
        if constexpr (std::is_void_v<R>) {
            return nullptr;
        } else {
            return valueType<std::decay_t<R>>();
        }
    }

    // Held by reference, so the TypeInfo has to outlive the builder; the closures do not capture
    // the builder.
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T>::TypeBuilder(TypeInfo& info) : info_(info) {
    // True for Behaviour itself as well as for types derived from it.
    if constexpr (std::derived_from<T, Behaviour>) {
        info_.kind = TypeKind::Behaviour;
        // An abstract type, or one without a default constructor, can still be found and cast to,
        // but addTo stays unset because it cannot be created this way.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info_.addTo = [](GameObject& object) -> Behaviour& { return object.addComponent<T>(); };
        }
        info_.findOn = [](GameObject& object) -> void* { return object.getComponent<T>(); };
        // Converts to T* before the type is erased, since the closures below cast the void pointer
        // straight back to T* and the address of a base part may differ. A behaviour of another
        // type gives null.
        info_.cast = [](Behaviour& behaviour) -> void* { return dynamic_cast<T*>(&behaviour); };
    } else if constexpr (std::is_same_v<T, GameObject>) {
        info_.kind = TypeKind::Object;
        info_.findOn = [](GameObject& object) -> void* { return &object; };
    } else {
        info_.kind = TypeKind::Record;
    }
}

// Both closures keep the member pointer and apply it to whichever object they are given. Text
// access gets the member's own address and JSON is read straight into it, so no setter is
// involved; a value that needs checking belongs in property().
template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, F T::*member) {
    const ValueType* type = valueType<F>();
    info_.fields.push_back(
        FieldInfo{std::move(name), type, false,
                  [member, type](void* object) {
                      return Location{&(static_cast<T*>(object)->*member), type};
                  },
                  [member, type](void* object, const simdjson::dom::element& in, SceneReader& reader) {
                      type->read(in, &(static_cast<T*>(object)->*member), reader);
                  }});
    return *this;
}

template <class T>
template <class Getter, class Setter>
TypeBuilder<T>& TypeBuilder<T>::property(std::string name, Getter getter, Setter setter) {
    using F = std::decay_t<std::invoke_result_t<Getter, const T&>>;
    // F is the getter's result without const or reference, and the getter must be callable on a
    // const object.
    const ValueType* type = valueType<F>();
    info_.fields.push_back(
        FieldInfo{std::move(name), type, false,
                  [getter, setter, type](void* object) {
                      T* self = static_cast<T*>(object);
                      Location at;
                      // Captures the object's address, so the Location must not be used after the
                      // object is gone.
                      at.read = [self, getter, type] {
                          const F value = std::invoke(getter, *self);
                          return type->format(&value);
                      };
                      at.write = [self, setter, type](std::string_view text, std::string& why) {
                          // Parsed into a local first, so text that does not parse leaves the
                          // object untouched and the setter uncalled.
                          F value{};
                          if (!type->parse(text, &value, why)) {
                              return false;
                          }
                          if (!applySetter(setter, *self, value)) {
                              // Tells the caller that the value was refused; the reason is left to
                              // the setter's own log line.
                              why = "\"" + std::string(text) + "\" refused (see the log)";
                              return false;
                          }
                          return true;
                      };
                      return at;
                  },
                  [setter, type](void* object, const simdjson::dom::element& in, SceneReader& reader) {
                      F value{};
                      type->read(in, &value, reader);
                      // The setter is skipped once the reader has failed, as the value may then be
                      // no more than its default. A refusal becomes a reader error.
                      if (!reader.failed() && !applySetter(setter, *static_cast<T*>(object), value)) {
                          reader.error("the value is refused");
                      }
                  }});
    return *this;
}

// Works like field() but on a fixed address, so the object pointer is ignored and the variable has
// to live as long as the TypeInfo is used.
template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::staticField(std::string name, F* address) {
    const ValueType* type = valueType<F>();
    info_.fields.push_back(
        FieldInfo{std::move(name), type, true,
                  [address, type](void* /*object*/) {
                      return Location{address, type};
                  },
                  [address, type](void* /*object*/, const simdjson::dom::element& in, SceneReader& reader) {
                      type->read(in, address, reader);
                  }});
    return *this;
}

// Adds the reference as a static field and also a hook that yields the behaviour. The hook reads
// the reference at each call, so it follows later changes; U may be another type than T. A second
// call replaces the hook but adds another field.
template <class T>
template <class U>
TypeBuilder<T>& TypeBuilder<T>::instance(std::string name, Ref<U>* registered) {
    static_assert(std::derived_from<U, Behaviour>, "a registered instance is a behaviour");
    staticField(std::move(name), registered);
    info_.registered = [registered]() -> Behaviour* { return registered->get(); };
    return *this;
}

// Common end of both staticProperty() overloads, where an empty setter means read-only for text
// and JSON alike.
template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::staticAccessor(std::string name, F (*getter)(),
                                               std::function<bool(F)> setter) {
    const ValueType* type = valueType<F>();
    info_.fields.push_back(
        FieldInfo{std::move(name), type, true,
                  [getter, setter, type](void* /*object*/) {
                      Location at;
                      at.read = [getter, type] {
                          const F value = getter();
                          return type->format(&value);
                      };
                      if (!setter) {
                          // at.write stays empty here, so readOnly has to be checked before
                          // writing.
                          at.readOnly = true;
                          return at;
                      }
                      at.write = [setter, type](std::string_view text, std::string& why) {
                          F value{};
                          if (!type->parse(text, &value, why)) {
                              return false;
                          }
                          if (!setter(value)) {
                              why = "\"" + std::string(text) + "\" refused (see the log)";
                              return false;
                          }
                          return true;
                      };
                      return at;
                  },
                  [setter, type](void* /*object*/, const simdjson::dom::element& in, SceneReader& reader) {
                      F value{};
                      type->read(in, &value, reader);
                      // Reading needs no setter, so this is reported only after the value has been
                      // read, whether or not that worked.
                      if (!setter) {
                          reader.error("read-only");
                      } else if (!reader.failed() && !setter(value)) {
                          reader.error("the value is refused");
                      }
                  }});
    return *this;
}

template <class T>
template <class R, class... A>
TypeBuilder<T>& TypeBuilder<T>::operation(std::string name, R (T::*function)(A...)) {
    info_.operations.push_back(OperationInfo{std::move(name), parametersOf<A...>(), resultOf<R>(), false,
                                             [function](void* self, std::span<std::any> arguments) {
                                                 // The arguments arrive as lvalues, hence auto&. The
                                                 // explicit R keeps a returned reference a reference
                                                 // until callWith() copies what it refers to.
                                                 return callWith<R, A...>(
                                                     [self, function](auto&... values) -> R {
                                                         return (static_cast<T*>(self)->*function)(values...);
                                                     },
                                                     arguments);
                                             }});
    return *this;
}

template <class T>
template <class R, class... A>
TypeBuilder<T>& TypeBuilder<T>::operation(std::string name, R (T::*function)(A...) const) {
    info_.operations.push_back(OperationInfo{std::move(name), parametersOf<A...>(), resultOf<R>(), false,
                                             [function](void* self, std::span<std::any> arguments) {
                                                 return callWith<R, A...>(
                                                     [self, function](auto&... values) -> R {
                                                         return (static_cast<const T*>(self)->*function)(
                                                             values...);
                                                     },
                                                     arguments);
                                             }});
    return *this;
}

// The true marks the record as static, so it can be called without an object; the self pointer is
// ignored.
template <class T>
template <class R, class... A>
TypeBuilder<T>& TypeBuilder<T>::staticOperation(std::string name, R (*function)(A...)) {
    info_.operations.push_back(
        OperationInfo{std::move(name), parametersOf<A...>(), resultOf<R>(), true,
                      [function](void* /*self*/, std::span<std::any> arguments) {
                          return callWith<R, A...>(
                              [function](auto&... values) -> R { return function(values...); }, arguments);
                      }});
    return *this;
}

// Calling the closure only creates the Task and returns it; running it is up to the caller, for
// instance through TaskScheduler::start(). By-value parameters are copied into the coroutine's
// frame and outlast the argument span, while a reference parameter would still point into it, so
// task functions should take their parameters by value.
template <class T>
template <class... A>
TypeBuilder<T>& TypeBuilder<T>::task(std::string name, Task (T::*function)(A...)) {
    static_assert(std::derived_from<T, Behaviour>, "tasks belong to behaviours");
    info_.tasks.push_back(TaskInfo{
        std::move(name), parametersOf<A...>(), [function](void* self, std::span<std::any> arguments) {
            return [&]<std::size_t... I>(std::index_sequence<I...>) {
                return (static_cast<T*>(self)->*function)(*std::any_cast<std::decay_t<A>>(&arguments[I])...);
            }
            (std::index_sequence_for<A...>{});
        }});
    return *this;
}

}  // namespace platform
