// What the physics queries and the fixed step cost in a level-sized scene.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

// Times raycasts and sphere overlaps in a static level, and the fixed step in a closed room full
// of moving bodies. The two query benchmarks build the same level from the same seed, then draw
// their probes from the same generator, so both the layout and the probes repeat from run to run.
// Probes are made before timing starts and used in turn, which keeps random numbers out of the
// figures. The step benchmark builds its own room and drives the physics world directly instead of
// running frames.
constexpr int kBoxes = 1000;
constexpr float kLevelHalf = 100;  // a 200 x 200 unit level
constexpr int kProbes = 256;

// The position is the centre of the box. The object gets a collider and no Rigidbody, and is
// returned so that the caller can still turn it or change its layer.
GameObject& solidBox(Engine& engine, const std::string& name, Vector3 position, Vector3 size) {
    GameObject& object = engine.world().create(name);
    object.transform().setPosition(position);
    object.addComponent<BoxCollider>().setSize(size);
    return object;
}

// Ground and a thousand crates, walls and huts of 1 to 4 units, some turned, on a seeded layout.
void buildLevel(Engine& engine) {
    Random& random = engine.random();
    solidBox(engine, "ground", {0, -0.5f, 0}, {2 * kLevelHalf, 1, 2 * kLevelHalf});
    for (int i = 0; i < kBoxes; ++i) {
        // Drawn before the position, because the height decides how far up the centre must be for
        // the box to stand on the ground.
        const Vector3 size{random.range(1.0f, 4.0f), random.range(1.0f, 4.0f), random.range(1.0f, 4.0f)};
        GameObject& box = solidBox(
            engine, "box " + std::to_string(i),
            {random.range(-kLevelHalf, kLevelHalf), size.y / 2, random.range(-kLevelHalf, kLevelHalf)}, size);
        box.transform().setEulerAngles({0, random.range(0.0f, 90.0f), 0});
        // Every fourth box, starting with the first, goes on layer 13: 250 of the 1000.
        box.setLayer(i % 4 == 0 ? 13 : 0);
    }
    // Steps once with everything in place, so that this first step is not part of what the queries
    // are timed for.
    engine.physics().step(Time::fixedDeltaTime());
}

// The direction has unit length. The overlap benchmark uses only the origin.
struct Probe {
    Vector3 origin;
    Vector3 direction;
};

// Shots from a soldier's height in every direction, a little down or up.
std::vector<Probe> probes(Random& random) {
    std::vector<Probe> made;
    for (int i = 0; i < kProbes; ++i) {
        // A full turn in radians; 0 points along +z and a quarter turn along +x.
        const float angle = random.range(0.0f, 6.2831853f);
        // The flat part of the direction has length 1 before normalizing, so the middle number is
        // the slope: -0.2 falls 1 unit in 5, about 11 degrees down, and 0.1 rises about 6 degrees.
        made.push_back({{random.range(-kLevelHalf, kLevelHalf), 1.6f, random.range(-kLevelHalf, kLevelHalf)},
                        Vector3{std::sin(angle), random.range(-0.2f, 0.1f), std::cos(angle)}.normalized()});
    }
    return made;
}

void BM_RaycastAmongThousandBoxes(benchmark::State& state) {
    Engine engine(std::filesystem::temp_directory_path(), 7);
    buildLevel(engine);
    const std::vector<Probe> shots = probes(engine.random());
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        // Wraps round after 256 probes, so the 257th iteration repeats the first ray.
        const Probe& shot = shots[next++ % shots.size()];
        // The level's diagonal is about 283 units, so a range of 1000 never cuts a ray short
        // inside it.
        auto hit = Physics::raycast(shot.origin, shot.direction, 1000);
        hits += hit.has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    // An average over the iterations, from 0 for no hits to 1 when every ray hit something.
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAmongThousandBoxes);

void BM_OverlapSphereAmongThousandBoxes(benchmark::State& state) {
    Engine engine(std::filesystem::temp_directory_path(), 7);
    buildLevel(engine);
    const std::vector<Probe> blasts = probes(engine.random());
    std::size_t next = 0;
    std::int64_t found = 0;
    for (auto _ : state) {
        // Origins are 1.6 above the ground and the radius is 5, so the spheres reach the ground
        // slab as well as the boxes near them.
        auto touched = Physics::overlapSphere(blasts[next++ % blasts.size()].origin, 5);
        found += static_cast<std::int64_t>(touched.size());
        benchmark::DoNotOptimize(touched);
    }
    state.counters["colliders per sphere"] =
        static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphereAmongThousandBoxes);

// 200 crates and balls flying about a walled yard without gravity, kicked again every 50 steps so that none
// comes to rest.
void BM_StepWithTwoHundredMovingBodies(benchmark::State& state) {
    Engine engine(std::filesystem::temp_directory_path(), 7);
    Random& random = engine.random();
    Physics::setGravity({0, 0, 0});
    constexpr float kHalf = 20;
    // Six slabs close off a room from -20 to 20 across and 0 to 40 high. Each is 1 thick with its
    // centre half a unit outside, so the inner faces lie exactly on those bounds; a gap would let
    // bodies escape and make later steps cheaper.
    solidBox(engine, "floor", {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf});
    solidBox(engine, "ceiling", {0, 2 * kHalf + 0.5f, 0}, {2 * kHalf, 1, 2 * kHalf});
    solidBox(engine, "west", {-kHalf - 0.5f, kHalf, 0}, {1, 2 * kHalf, 2 * kHalf});
    solidBox(engine, "east", {kHalf + 0.5f, kHalf, 0}, {1, 2 * kHalf, 2 * kHalf});
    solidBox(engine, "south", {0, kHalf, -kHalf - 0.5f}, {2 * kHalf, 2 * kHalf, 1});
    solidBox(engine, "north", {0, kHalf, kHalf + 0.5f}, {2 * kHalf, 2 * kHalf, 1});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        GameObject& object = engine.world().create("body " + std::to_string(i));
        // Centres start at least 2 units from every face, here -18 to 18 across and 2 to 38 up, so
        // that no body begins inside a wall.
        object.transform().setPosition({random.range(-kHalf + 2, kHalf - 2),
                                        random.range(2.0f, 2 * kHalf - 2),
                                        random.range(-kHalf + 2, kHalf - 2)});
        // Even numbers become crates and odd ones balls, 100 of each, with their colliders left at
        // the default size.
        if (i % 2 == 0) {
            object.addComponent<BoxCollider>();
        } else {
            object.addComponent<SphereCollider>();
        }
        bodies.push_back(&object.addComponent<Rigidbody>());
    }
    auto kick = [&] {
        for (Rigidbody* body : bodies) {
            // Replaces the velocity instead of adding to it, so the speed stays bounded however
            // long the benchmark runs.
            body->setVelocity(
                {random.range(-8.0f, 8.0f), random.range(-8.0f, 8.0f), random.range(-8.0f, 8.0f)});
        }
    };
    kick();
    PhysicsWorld& physics = engine.physics();
    std::int64_t steps = 0;
    for (auto _ : state) {
        physics.step(Time::fixedDeltaTime());
        // The 200 new velocities are set with the timer stopped; only the steps are measured.
        if (++steps % 50 == 0) {
            state.PauseTiming();
            kick();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepWithTwoHundredMovingBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
