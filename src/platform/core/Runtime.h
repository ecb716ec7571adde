#pragma once

namespace platform {

class DelayedCalls;
class Random;
class SceneManager;
class Templates;
class TaskScheduler;
class World;

// The running engine's core parts, as the classes below the engine reach them: the engine attaches its own
// while it runs, so that core knows nothing of the engine that owns it.
class Runtime {
  public:
    struct Parts {
        World* world = nullptr;
        TaskScheduler* tasks = nullptr;
        DelayedCalls* delayedCalls = nullptr;
        SceneManager* scenes = nullptr;
        Templates* templates = nullptr;
        Random* random = nullptr;
    };

    // Driven by the engine only.
    static void attach(const Parts& parts);
    static void detach();

    [[nodiscard]] static bool running() { return parts_.world != nullptr; }
    // Each of these requires a running engine.
    [[nodiscard]] static World& world();
    [[nodiscard]] static TaskScheduler& tasks();
    [[nodiscard]] static DelayedCalls& delayedCalls();
    [[nodiscard]] static SceneManager& scenes();
    [[nodiscard]] static Templates& templates();
    [[nodiscard]] static Random& random();

  private:
    static Parts parts_;
};

}  // namespace platform
