#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace platform {

class GameObject;
class Transform;
class TypeInfo;
class World;

// A component of a scene object with the engine's life cycle. Derived classes override the calls they need;
// only those that override a per-frame call are visited in that step of the frame.
class Behaviour : public Object {
  public:
    Behaviour() = default;
    ~Behaviour() override = default;

    // When the behaviour is created: its object is made, or its scene loads, or it is first activated.
    virtual void awake() {}
    virtual void onEnable() {}
    // Before the behaviour's first frame.
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    // While the pointer drags across the object's collider, once a frame at the input step.
    virtual void onMouseDrag() {}

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;

    [[nodiscard]] const TypeInfo* type() const { return type_; }
    [[nodiscard]] std::string_view typeName() const;

    // Timed tasks. A task started by name is one of the type's registered tasks, and can be stopped by name.
    TaskHandle startTask(Task task);
    TaskHandle startTask(std::string_view name);
    void stopTask(TaskHandle handle);
    void stopTask(std::string_view name);
    void stopAllTasks();

    // Delayed calls of the type's registered operations, in scaled seconds. They go on while the behaviour is
    // disabled or its object inactive, and end with the behaviour.
    void invoke(std::string_view operation, float delay);
    void invokeRepeating(std::string_view operation, float delay, float rate);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    [[nodiscard]] bool isInvoking(std::string_view operation) const;

    // Which per-frame calls a type overrides.
    enum FrameCall : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    template <class T>
    static constexpr std::uint8_t frameCallsOf() {
        std::uint8_t calls = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Behaviour::fixedUpdate)>) {
            calls |= kFixedUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::update), decltype(&Behaviour::update)>) {
            calls |= kUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Behaviour::lateUpdate)>) {
            calls |= kLateUpdate;
        }
        return calls;
    }

  private:
    friend class GameObject;
    friend class World;
    friend class BehaviourList;
    friend class TaskScheduler;

    GameObject* owner_ = nullptr;  // the object owns its behaviours, so it outlives them
    const TypeInfo* type_ = nullptr;
    std::array<std::int32_t, 4> listSlots_{-1, -1, -1, -1};  // positions in the world's frame lists
    std::uint32_t firstTask_ = 0;  // the scheduler's slot of this behaviour's newest task; 0 for none
    std::uint8_t frameCalls_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable has run and onDisable has not
    bool destroyed_ = false;
};

}  // namespace platform
