#include "platform/engine/Engine.h"

#include <cassert>

#include "platform/core/PlatformServices.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/log/Log.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerDrag.h"

namespace platform {

Engine::Engine(const std::filesystem::path& assetDirectory, std::uint64_t seed)
    : physics_(std::make_unique<PhysicsWorld>()),
      navigation_(std::make_unique<Navigation>(*physics_)),
      world_(tasks_, delayedCalls_),
      scenes_(world_, assetDirectory),
      templates_(world_, assetDirectory),
      random_(seed),
      consoleInput_(input_.addSource(std::make_unique<ConsoleInputSource>())) {
    assert(current_ == nullptr && "one engine at a time");
    current_ = this;
    Runtime::attach({&world_, &tasks_, &delayedCalls_, &scenes_, &templates_, &random_});
    PhysicsWorld::setCurrent(physics_.get());
    Navigation::setCurrent(navigation_.get());
    // The screens' pointer handling reads the finished frame before the drag is delivered, so that a drag it
    // sees across an object reaches that object in the same frame.
    input_.addSource(std::make_unique<EventSystem>());
    input_.addSource(std::make_unique<PointerDrag>());
    InputSampler::setCurrent(&input_);
    Time::reset();
    // Every engine starts from a fresh device: nothing of a previous run's input, audio, screen, clock or
    // services carries over.
    PlatformServices::resetAll();
}

Engine::~Engine() {
    current_ = nullptr;
    Runtime::detach();
    PhysicsWorld::setCurrent(nullptr);
    Navigation::setCurrent(nullptr);
    InputSampler::setCurrent(nullptr);
}

Engine& Engine::current() {
    assert(current_ != nullptr && "no engine is running");
    return *current_;
}

void Engine::runFrame(double seconds) {
    if (hooks_.frameStarts) {
        hooks_.frameStarts(seconds);
    }
    // 1. Input: every source feeds the frame's state, then the pointer's drag reaches the object it crossed.
    input_.sample();
    Time::beginFrame(seconds);
    // What the phone's services have delivered since the last frame (ad and consent callbacks).
    PlatformServices::pollAll();

    // 2. Fixed steps, as many as the scaled time holds: behaviours, then physics and its contact calls.
    for (int step = Time::takeFixedSteps(); step > 0; --step) {
        Time::setInFixedStep(true);
        world_.fixedUpdate();
        physics_->step(Time::fixedDeltaTime());
        Time::setInFixedStep(false);
    }

    // 3. First frames, then the per-frame calls.
    world_.startPending();
    world_.update();

    // 4. Tasks whose wait is over, then delayed calls that are due.
    tasks_.resumeFrame();
    delayedCalls_.runDue();
    // Navigation agents move after the scripts that set their destinations, before the late calls.
    navigation_->update(Time::deltaTime());

    // 5. The late per-frame calls.
    world_.lateUpdate();

    // 6. Render.
    if (hooks_.render) {
        hooks_.render();
    }

    // 7. Tasks waiting for the end of the frame.
    tasks_.resumeEndOfFrame();

    // 8. Objects marked for destruction go; a requested scene change takes effect.
    world_.destroyMarked();
    scenes_.endOfFrame();
    Log::handOver();  // the frame's lines go to the log's writer together
}

}  // namespace platform
