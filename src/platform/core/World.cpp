/*
 * Owns the game objects and carries their behaviours from awake and onEnable through start and the
 * frame calls to onDisable and onDestroy. Creation, activation and enabling meet in
 * createAndEnable; a newly live behaviour waits in pendingStart_ until startPending starts it and
 * puts it in the frame lists. Ordinary destruction only queues, and destroyMarked later ends the
 * objects and frees them. Callbacks can re-enter the world at almost any point, so flags are set
 * before a callback runs and read again after it.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/DelayedCalls.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/Time.h"

namespace platform {

World::World(TaskScheduler& tasks, DelayedCalls& delayedCalls) : tasks_(tasks), delayedCalls_(delayedCalls) {}

World::~World() {
    // Objects go without their life-cycle calls: the program is ending. Lists hold no owners.
    pendingStart_.clear();
    fixedUpdate_.clear();
    update_.clear();
    lateUpdate_.clear();
    for (auto& object : objects_) {
        for (const auto& component : object->components_) {
            tasks_.stopAll(*component);
        }
    }
    // Links are cut across all objects before the first is freed, so none can reach a freed
    // neighbour through its transform.
    for (auto& object : objects_) {
        object->transform_.parent_ = nullptr;
        object->transform_.children_.clear();
    }
    objects_.clear();
}

GameObject& World::create(std::string name, Transform* parent) {
    auto made = std::make_unique<GameObject>(std::move(name));
    GameObject& object = *made;
    // The number keeps ids of equally named objects apart: a "Door" given number 12 becomes
    // "Door#12".
    object.setId(object.name() + "#" + std::to_string(takeObjectNumber()));
    object.world_ = this;
    object.sceneSerial_ = currentSceneSerial_;
    objects_.push_back(std::move(made));
    if (parent != nullptr) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        // A child belongs to its parent's scene, even when another scene is the current one.
        object.sceneSerial_ = parent->gameObject().sceneSerial_;
    }
    object.activeInHierarchy_ = parent == nullptr || parent->gameObject().activeInHierarchy_;
    return object;
}

void World::adopt(std::vector<std::unique_ptr<GameObject>> objects, int sceneSerial) {
    std::vector<GameObject*> adopted;
    adopted.reserve(objects.size());
    for (auto& object : objects) {
        object->world_ = this;
        object->sceneSerial_ = sceneSerial;
        adopted.push_back(object.get());
        objects_.push_back(std::move(object));
    }
    // Flags first, so that every creation call sees the whole scene as it will be. A file may list a child
    // before its parent, so each chain is walked up to an object already settled (one of the world's own,
    // or one settled earlier here) and settled on the way back down: deep hierarchies stay linear.
    std::unordered_set<const GameObject*> unsettled(adopted.begin(), adopted.end());
    std::vector<GameObject*> chain;
    for (GameObject* object : adopted) {
        chain.clear();
        GameObject* at = object;
        while (at != nullptr && unsettled.contains(at)) {
            chain.push_back(at);
            const Transform* parent = at->transform_.parent_;
            at = parent != nullptr ? &parent->gameObject() : nullptr;
        }
        // If a file lists C, then its parent B, then the root A, the walk from C collects C, B, A
        // and settles A first. With only B switched off, A becomes active and B and C inactive;
        // the later turns of B and A find an empty chain.
        bool active = at == nullptr || at->activeInHierarchy_;
        for (auto below = chain.rbegin(); below != chain.rend(); ++below) {
            active = active && (*below)->activeSelf_;
            (*below)->activeInHierarchy_ = active;
            unsettled.erase(*below);
        }
    }
    for (GameObject* object : adopted) {
        // Indexed, with the size and flag read on each turn: a callback may attach components,
        // which can move the vector's storage, or deactivate the object, which ends the loop.
        for (std::size_t i = 0; i < object->components_.size() && object->activeInHierarchy_; ++i) {
            createAndEnable(*object->components_[i]);
        }
    }
}

// On an inactive object nothing happens yet; awake then waits until activateTree reaches the
// component.
void World::componentAttached(Behaviour& behaviour) {
    if (behaviour.owner_->activeInHierarchy_) {
        createAndEnable(behaviour);
    }
}

void World::createAndEnable(Behaviour& behaviour) {
    if (behaviour.destroyed_) {
        return;
    }
    if (!behaviour.awoken_) {
        // Set before the call, so that a nested createAndEnable from within awake cannot run awake
        // twice.
        behaviour.awoken_ = true;
        behaviour.awake();
    }
    // Tested after awake, which may itself have switched off the behaviour or its object.
    if (behaviour.enabled_ && behaviour.owner_->activeInHierarchy_) {
        enable(behaviour);
    }
}

void World::enable(Behaviour& behaviour) {
    if (behaviour.live_) {
        return;
    }
    behaviour.live_ = true;
    behaviour.onEnable();
    // onEnable may have disabled the behaviour again, and it must not be listed then. One that has
    // started before rejoins the frame lists directly, so start runs once in its life.
    if (behaviour.live_) {
        if (behaviour.started_) {
            joinFrameLists(behaviour);
        } else {
            pendingStart_.add(behaviour);
        }
    }
}

// Leaves running tasks alone; deactivateTree and end stop those themselves. The flag and lists are
// settled before onDisable, so a nested disable returns at once.
void World::disable(Behaviour& behaviour) {
    if (!behaviour.live_) {
        return;
    }
    behaviour.live_ = false;
    pendingStart_.remove(behaviour);
    leaveFrameLists(behaviour);
    behaviour.onDisable();
}

// frameCalls_ is a bit mask: with kUpdate and kLateUpdate set, the behaviour joins two lists and
// fixedUpdate never visits it.
void World::joinFrameLists(Behaviour& behaviour) {
    if ((behaviour.frameCalls_ & Behaviour::kFixedUpdate) != 0) {
        fixedUpdate_.add(behaviour);
    }
    if ((behaviour.frameCalls_ & Behaviour::kUpdate) != 0) {
        update_.add(behaviour);
    }
    if ((behaviour.frameCalls_ & Behaviour::kLateUpdate) != 0) {
        lateUpdate_.add(behaviour);
    }
}

// Also reached for behaviours still waiting for start, so remove has to accept one that is in none
// of the lists.
void World::leaveFrameLists(Behaviour& behaviour) {
    fixedUpdate_.remove(behaviour);
    update_.remove(behaviour);
    lateUpdate_.remove(behaviour);
}

void World::enabledChanged(Behaviour& behaviour) {
    if (!behaviour.owner_->activeInHierarchy_ || behaviour.owner_->world_ != this) {
        return;
    }
    if (behaviour.enabled_) {
        // Not enable directly: a component switched on for the first time may still need awake,
        // and a destroyed one must stay off.
        createAndEnable(behaviour);
    } else {
        disable(behaviour);
    }
}

// Parents come before their children, an order activateTree depends on. The recursion goes as deep
// as the hierarchy.
void World::collectTree(GameObject& root, std::vector<GameObject*>& tree) {
    tree.push_back(&root);
    for (Transform* child : root.transform_.children_) {
        collectTree(child->gameObject(), tree);
    }
}

// activeSelf_ must already hold the new value, because activateTree reads it. Under an inactive
// parent nothing changes now; the object's own flag counts once the parent is activated.
void World::changeActive(GameObject& object, bool active) {
    const Transform* parent = object.transform_.parent_;
    const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy_;
    if (!parentActive) {
        return;
    }
    if (active) {
        activateTree(object);
    } else {
        deactivateTree(object);
    }
}

void World::activateTree(GameObject& root) {
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    std::vector<GameObject*> woken;
    // Each parent's flag is settled before its children read it, so a child with activeSelf_ off
    // keeps its whole subtree inactive. The callbacks wait for the second loop and see final
    // flags.
    for (GameObject* object : tree) {
        const Transform* parent = object->transform_.parent_;
        const bool shouldBeActive =
            object->activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
        if (shouldBeActive && !object->activeInHierarchy_) {
            object->activeInHierarchy_ = true;
            woken.push_back(object);
        }
    }
    for (GameObject* object : woken) {
        for (std::size_t i = 0; i < object->components_.size() && object->activeInHierarchy_; ++i) {
            createAndEnable(*object->components_[i]);
        }
    }
}

void World::deactivateTree(GameObject& root) {
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    std::vector<GameObject*> stopped;
    for (GameObject* object : tree) {
        if (object->activeInHierarchy_) {
            object->activeInHierarchy_ = false;
            stopped.push_back(object);
        }
    }
    for (GameObject* object : stopped) {
        // Stops early if an onDisable call activates the object again, leaving the remaining
        // components as they are.
        for (std::size_t i = 0; i < object->components_.size() && !object->activeInHierarchy_; ++i) {
            Behaviour& behaviour = *object->components_[i];
            tasks_.stopAll(behaviour);
            disable(behaviour);
        }
    }
}

void World::destroy(GameObject& object, float delay) {
    if (delay > 0) {
        // With time at 10 and a delay of 2.5 the entry is due at 12.5, and the first destroyMarked
        // at or after that takes it up. The object is not marked meanwhile, so a plain destroy can
        // still come first.
        delayedDestructions_.push_back({object, Time::time() + delay});
        return;
    }
    if (!object.markedForDestruction_) {
        object.markedForDestruction_ = true;
        destroyQueue_.emplace_back(object);
    }
}

void World::destroy(Behaviour& behaviour) {
    if (!behaviour.destroyed_) {
        // Blocks createAndEnable from now on and keeps the behaviour from being queued twice;
        // onDisable and onDestroy wait for destroyMarked.
        behaviour.destroyed_ = true;
        componentDestroyQueue_.emplace_back(behaviour);
    }
}

// The whole tree is freed before this returns, so the caller's reference must not be used
// afterwards.
void World::destroyImmediate(GameObject& object) {
    destroyNow(object);
}

void World::markPersistent(GameObject& object) {
    // The root carries the flag because unloadScene tests roots only and takes children along with
    // them.
    object.transform_.root().gameObject().persistent_ = true;
}

void World::end(Behaviour& behaviour) {
    tasks_.stopAll(behaviour);
    disable(behaviour);
    // A behaviour that never awoke gets no onDestroy. Clearing the flag first keeps a second end
    // from repeating the call.
    if (behaviour.awoken_) {
        behaviour.awoken_ = false;
        behaviour.onDestroy();
    }
    tasks_.stopAll(behaviour);  // onDestroy may have started one
    // Comes last so that calls scheduled in onDisable or onDestroy are cancelled too.
    delayedCalls_.cancelAll(behaviour);
}

void World::endTree(GameObject& root) {
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    for (GameObject* object : tree) {
        object->markedForDestruction_ = true;
        for (const auto& component : object->components_) {
            end(*component);
        }
        object->activeInHierarchy_ = false;
    }
    // Links are cut only after the callbacks, which can therefore still walk up and down the
    // hierarchy. The objects stay allocated, marked erased_, until eraseEnded.
    root.transform_.detachFromParent();
    for (GameObject* object : tree) {
        object->transform_.parent_ = nullptr;
        object->transform_.children_.clear();
        object->erased_ = true;
    }
}

// One sweep over all objects, so callers ending several trees run it once after the last of them.
void World::eraseEnded() {
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& object) { return object->erased_; });
}

void World::destroyNow(GameObject& root) {
    endTree(root);
    eraseEnded();
}

void World::destroyComponentNow(Behaviour& behaviour) {
    // Must precede the erase, which frees the behaviour.
    end(behaviour);
    auto& components = behaviour.owner_->components_;
    std::erase_if(components,
                  [&behaviour](const std::unique_ptr<Behaviour>& c) { return c.get() == &behaviour; });
}

void World::unloadScene(int sceneSerial) {
    // Collected as references first, since callbacks in endTree may add objects to objects_ or
    // destroy another root on the list.
    std::vector<Ref<GameObject>> roots;
    for (const auto& object : objects_) {
        if (object->transform_.parent_ == nullptr && object->sceneSerial_ == sceneSerial &&
            !object->persistent_) {
            roots.emplace_back(*object);
        }
    }
    for (const auto& root : roots) {
        if (GameObject* object = root.get()) {
            endTree(*object);
        }
    }
    eraseEnded();
}

GameObject* World::findById(std::string_view id) const {
    for (const auto& object : objects_) {
        if (object->id_ == id) {
            return object.get();
        }
    }
    return nullptr;
}

// An active match wins even when an inactive one comes earlier in objects_; the first inactive
// match is returned only if asked for and no active one exists.
GameObject* World::findByName(std::string_view name, bool includeInactive) const {
    GameObject* inactive = nullptr;
    for (const auto& object : objects_) {
        if (object->name_ != name) {
            continue;
        }
        if (object->activeInHierarchy_) {
            return object.get();
        }
        if (includeInactive && inactive == nullptr) {
            inactive = object.get();
        }
    }
    return inactive;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->tag_ == tag && object->activeInHierarchy_) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (object->tag_ == tag && object->activeInHierarchy_) {
            found.push_back(object.get());
        }
    }
    return found;
}

void World::fixedUpdate() {
    fixedUpdate_.forEach([](Behaviour& behaviour) { behaviour.fixedUpdate(); });
}

void World::startPending() {
    pendingStart_.forEach([this](Behaviour& behaviour) {
        // Taken off the list before start, so a behaviour disabled and enabled again later is not
        // started from here twice.
        pendingStart_.remove(behaviour);
        if (!behaviour.started_) {
            behaviour.started_ = true;
            behaviour.start();
        }
        // start may have disabled the behaviour, which then must stay out of the frame lists.
        if (behaviour.live_) {
            joinFrameLists(behaviour);
        }
    });
    pendingStart_.compact();
}

void World::update() {
    update_.forEach([](Behaviour& behaviour) { behaviour.update(); });
}

void World::lateUpdate() {
    lateUpdate_.forEach([](Behaviour& behaviour) { behaviour.lateUpdate(); });
}

void World::destroyMarked() {
    std::erase_if(delayedDestructions_, [this](const DelayedDestruction& entry) {
        if (GameObject* object = entry.object.get(); object != nullptr && Time::time() >= entry.due) {
            // Puts the object in destroyQueue_, so the loop below ends it in this same call.
            destroy(*object);
            return true;
        }
        return entry.object.empty();
    });
    // Destruction may mark more (a behaviour destroying others as it goes), so the queues are drained.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Moved out because callbacks may append to the member queue during the walk; such entries
        // are handled on the next turn of the outer loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const auto& reference : components) {
            if (Behaviour* behaviour = reference.get()) {
                destroyComponentNow(*behaviour);
            }
        }
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& reference : queue) {
            // With a parent and its child both queued, ending the parent marks the child erased_
            // while it is still allocated, so its callbacks do not run twice.
            if (GameObject* object = reference.get(); object != nullptr && !object->erased_) {
                endTree(*object);
            }
        }
        eraseEnded();
    }
    pendingStart_.compact();
    fixedUpdate_.compact();
    update_.compact();
    lateUpdate_.compact();
}

void World::applicationPause(bool paused) {
    // A snapshot, since callbacks may change objects_. A behaviour disabled by an earlier callback
    // is still told.
    std::vector<Ref<Behaviour>> live;
    for (const auto& object : objects_) {
        for (const auto& component : object->components_) {
            if (component->live_) {
                live.emplace_back(*component);
            }
        }
    }
    for (const auto& reference : live) {
        if (Behaviour* behaviour = reference.get()) {
            behaviour->onApplicationPause(paused);
        }
    }
}

}  // namespace platform
