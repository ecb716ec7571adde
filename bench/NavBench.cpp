// What building a level's navigation mesh and moving a crowd on it cost.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"

namespace platform {
namespace {

// Ground of 2 * half by 2 * half units and boxes of 1 to 4 units on it, on a seeded layout.
void buildLevel(Engine& engine, float half, int boxes) {
    // The engine's own generator, seeded with 11 by both callers, so every run gets the same
    // layout. An added or reordered draw changes all that follow it, and the figures with them.
    Random& random = engine.random();
    GameObject& ground = engine.world().create("ground");
    // The slab is 1 unit thick, so a centre at -0.5 puts its top at y = 0.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({2 * half, 1, 2 * half});
    for (int i = 0; i < boxes; ++i) {
        GameObject& box = engine.world().create("box " + std::to_string(i));
        // Braces evaluate their items from left to right, which fixes the order of the draws; as
        // arguments in parentheses they could be drawn in another order by another compiler.
        const Vector3 size{random.range(1.0f, 4.0f), random.range(0.5f, 3.0f), random.range(1.0f, 4.0f)};
        // Half its height up, a box stands on the ground: one 3 units high has its centre at 1.5
        // and spans 0 to 3.
        box.transform().setPosition({random.range(-half, half), size.y / 2, random.range(-half, half)});
        box.transform().setEulerAngles({0, random.range(0.0f, 90.0f), 0});
        box.addComponent<BoxCollider>().setSize(size);
    }
}

void BM_BuildNavMeshOf200mLevelWith500Boxes(benchmark::State& state) {
    Engine engine(std::filesystem::temp_directory_path(), 11);
    buildLevel(engine, 100, 500);
    auto& surface = engine.world().create("navigation").addComponent<NavMeshSurface>();
    Navigation& navigation = engine.navigation();
    int polygons = 0;
    for (auto _ : state) {
        // Asked for again in every iteration, so that each one times a request together with the
        // mesh it leads to.
        navigation.requestBuild(surface);
        navigation.ensureMesh();
        // A missing mesh counts as 0 polygons, so a zero in the report means that nothing was
        // built.
        polygons = navigation.mesh() != nullptr ? navigation.mesh()->polygonCount() : 0;
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildNavMeshOf200mLevelWith500Boxes)->Unit(benchmark::kMillisecond);

// Fifty soldiers crossing a 100 x 100 yard of crates, each given a new destination once there.
void BM_CrowdUpdateOf50Agents(benchmark::State& state) {
    Engine engine(std::filesystem::temp_directory_path(), 11);
    buildLevel(engine, 50, 120);
    engine.world().create("navigation").addComponent<NavMeshSurface>();
    Random& random = engine.random();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        GameObject& soldier = engine.world().create("soldier " + std::to_string(i));
        // The ground reaches from -50 to 50, so soldiers and destinations stay at least 5 units
        // from its edge.
        soldier.transform().setPosition({random.range(-45.0f, 45.0f), 0, random.range(-45.0f, 45.0f)});
        agents.push_back(&soldier.addComponent<NavMeshAgent>());
    }
    // One untimed frame, after the surface and the agents exist and before the first destination
    // is set.
    engine.runFrame(Time::fixedDeltaTime());
    auto retarget = [&] {
        for (NavMeshAgent* agent : agents) {
            // Agents still on their way keep their destination; only those without a path or less
            // than 1 unit from the end get a new one.
            if (!agent->hasPath() || agent->remainingDistance() < 1) {
                agent->setDestination({random.range(-45.0f, 45.0f), 0, random.range(-45.0f, 45.0f)});
            }
        }
    };
    retarget();
    Navigation& navigation = engine.navigation();
    std::int64_t updates = 0;
    for (auto _ : state) {
        // Calls the navigation alone rather than a whole frame, which leaves the rest of the
        // engine out of the figure.
        navigation.update(1.0f / 60);
        // Once per simulated second. An agent that arrives just after a check waits up to 59
        // updates for its next destination. Pausing the timer has a cost of its own, which is
        // another reason not to do it at every update.
        if (++updates % 60 == 0) {
            state.PauseTiming();
            retarget();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CrowdUpdateOf50Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
