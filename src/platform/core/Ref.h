#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

namespace platform {

// A safe reference to a scene object or behaviour. It reads as empty once its target is destroyed, and
// calling through an empty reference does nothing.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): "no target", as a plain pointer reads
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->objectId() : ObjectId{}) {}  // NOLINT
    Ref(T& target) : id_(static_cast<const Object&>(target).objectId()) {}                         // NOLINT

    template <class U>
    requires(std::derived_from<U, T> && !std::same_as<U, T>) Ref(const Ref<U>& other)
        : Ref(other.get()) {}  // NOLINT: a reference to a derived type is one to its base

    [[nodiscard]] T* get() const { return static_cast<T*>(Object::find(id_)); }
    explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] bool empty() const { return get() == nullptr; }
    [[nodiscard]] ObjectId id() const { return id_; }

    // Calls a member function on the target if it is there; otherwise returns the result type's default.
    template <class F, class... Args>
    auto call(F&& member, Args&&... args) const {
        using Result = std::invoke_result_t<F, T&, Args...>;
        if (T* target = get()) {
            return std::invoke(std::forward<F>(member), *target, std::forward<Args>(args)...);
        }
        if constexpr (!std::is_void_v<Result>) {
            return Result{};
        }
    }

    // Same target, whatever the static type each side was written with.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() != nullptr ? id_ == other.id() : other.get() == nullptr;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    ObjectId id_;
};

}  // namespace platform
