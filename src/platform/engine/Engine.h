#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/DelayedCalls.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/input/InputSampler.h"

namespace platform {

class ConsoleInputSource;
class Navigation;
class PhysicsWorld;

// The engine: one world of objects, its tasks, delayed calls, scenes and templates, and the frame loop
// that drives them. One engine runs at a time; the game reaches it through current().
class Engine {
  public:
    // What the window adds to a frame; headless, all are empty. Its input comes in as one more source.
    struct Hooks {
        std::function<void()> render;
        // Told each frame's unscaled length before the frame runs (a recording of the run).
        std::function<void(double seconds)> frameStarts;
    };

    explicit Engine(const std::filesystem::path& assetDirectory, std::uint64_t seed = 1);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    [[nodiscard]] static Engine& current();
    [[nodiscard]] static bool running() { return current_ != nullptr; }

    // One frame of the given unscaled length, in the order every behaviour is written against.
    void runFrame(double seconds);

    [[nodiscard]] World& world() { return world_; }
    [[nodiscard]] TaskScheduler& tasks() { return tasks_; }
    [[nodiscard]] DelayedCalls& delayedCalls() { return delayedCalls_; }
    [[nodiscard]] SceneManager& scenes() { return scenes_; }
    [[nodiscard]] Templates& templates() { return templates_; }
    [[nodiscard]] Random& random() { return random_; }
    // The frame's input and its sources: the console's scripted input and the pointer's drag from the start.
    [[nodiscard]] InputSampler& input() { return input_; }
    [[nodiscard]] ConsoleInputSource& consoleInput() { return consoleInput_; }
    [[nodiscard]] Hooks& hooks() { return hooks_; }
    [[nodiscard]] PhysicsWorld& physics() { return *physics_; }
    [[nodiscard]] Navigation& navigation() { return *navigation_; }

  private:
    static inline Engine* current_ = nullptr;

    TaskScheduler tasks_;
    DelayedCalls delayedCalls_;
    // Before the world, so that they outlive every collider, body and agent in it.
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Navigation> navigation_;
    World world_;
    SceneManager scenes_;
    Templates templates_;
    Random random_;
    InputSampler input_;
    ConsoleInputSource& consoleInput_;
    Hooks hooks_;
};

}  // namespace platform
