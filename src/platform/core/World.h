#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/BehaviourList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

class TaskScheduler;
class DelayedCalls;

// Owns every live scene object and runs their behaviours' life cycles: creation, enable and disable,
// the per-frame calls in the order behaviours became live, and destruction at the end of the frame.
class World {
  public:
    World(TaskScheduler& tasks, DelayedCalls& delayedCalls);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Makes an active object in the current scene; behaviours added to it are created at once.
    GameObject& create(std::string name, Transform* parent = nullptr);
    // Takes objects read from a file: attaches them, then creates the behaviours of the active ones in
    // file order. None of them gets its first frame before all have been created.
    void adopt(std::vector<std::unique_ptr<GameObject>> objects, int sceneSerial);

    // Destruction happens at the end of the frame (or once the delay in scaled seconds is over); until then
    // the object is still found and still runs.
    void destroy(GameObject& object, float delay = 0);
    void destroy(Behaviour& behaviour);
    // At once: not from inside the object's own calls.
    void destroyImmediate(GameObject& object);
    // The object's root survives scene loads.
    void markPersistent(GameObject& object);
    // Destroys, at once, every object of a scene that is not persistent.
    void unloadScene(int sceneSerial);

    [[nodiscard]] int currentSceneSerial() const { return currentSceneSerial_; }
    void setCurrentSceneSerial(int serial) { currentSceneSerial_ = serial; }
    // A number no other object made at run time has had: objects made in code are "name#N", template
    // instances "id#N", and both draw from here so that their ids never meet.
    [[nodiscard]] int takeObjectNumber() { return nextObjectNumber_++; }

    // Finds, in creation order, among active objects unless inactive ones are asked for; active ones first.
    [[nodiscard]] GameObject* findById(std::string_view id) const;
    [[nodiscard]] GameObject* findByName(std::string_view name, bool includeInactive = false) const;
    [[nodiscard]] GameObject* findWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Active objects come first even when inactive ones are asked for.
    template <class T>
    [[nodiscard]] T* findObjectOfType(bool includeInactive = false) const {
        for (const bool active : {true, false}) {
            for (const auto& object : objects_) {
                if (object->activeInHierarchy() == active) {
                    if (T* found = object->getComponent<T>()) {
                        return found;
                    }
                }
            }
            if (!includeInactive) {
                break;
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const bool active : {true, false}) {
            for (const auto& object : objects_) {
                if (object->activeInHierarchy() == active) {
                    for (T* component : object->getComponents<T>()) {
                        found.push_back(component);
                    }
                }
            }
            if (!includeInactive) {
                break;
            }
        }
        return found;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Frame steps, called by the engine's frame loop.
    void fixedUpdate();
    void startPending();
    void update();
    void lateUpdate();
    void destroyMarked();
    void applicationPause(bool paused);

  private:
    friend class GameObject;
    friend class Behaviour;

    struct DelayedDestruction {
        Ref<GameObject> object;
        double due;
    };

    void changeActive(GameObject& object, bool active);
    void activateTree(GameObject& root);
    void deactivateTree(GameObject& root);
    void componentAttached(Behaviour& behaviour);
    void enabledChanged(Behaviour& behaviour);
    void createAndEnable(Behaviour& behaviour);
    void enable(Behaviour& behaviour);
    void disable(Behaviour& behaviour);
    void joinFrameLists(Behaviour& behaviour);
    void leaveFrameLists(Behaviour& behaviour);
    void end(Behaviour& behaviour);
    void destroyNow(GameObject& root);
    // Ends a subtree's behaviours and unlinks it; eraseEnded then frees every ended object at once.
    void endTree(GameObject& root);
    void eraseEnded();
    void destroyComponentNow(Behaviour& behaviour);
    static void collectTree(GameObject& root, std::vector<GameObject*>& tree);

    TaskScheduler& tasks_;
    DelayedCalls& delayedCalls_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    BehaviourList pendingStart_{0};
    BehaviourList fixedUpdate_{1};
    BehaviourList update_{2};
    BehaviourList lateUpdate_{3};
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Behaviour>> componentDestroyQueue_;
    std::vector<DelayedDestruction> delayedDestructions_;
    int currentSceneSerial_ = 0;
    int nextObjectNumber_ = 1;
};

}  // namespace platform
