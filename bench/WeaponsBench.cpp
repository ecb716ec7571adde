// What one hit-scan shot of the player's gun costs in a yard of a few hundred colliders.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/ExplosiveObject.h"
#include "platform/kits/shooter/LocationDamage.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/kits/shooter/PlayerWeapons.h"
#include "platform/kits/shooter/WeaponBehavior.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

constexpr int kCrates = 300;
constexpr int kSoldiers = 30;
// Half the side of the square yard: the ground runs from -40 to 40 along x and z, and crates and
// soldiers are placed within the same range, so each centre lies over the ground.
constexpr float kYardHalf = 40;
// The aims are drawn before timing starts, so the measured loop only looks one up.
constexpr int kAims = 256;

// Ground, crates and soldiers (a body and a head that take hits) round a player in the middle, whose gun
// fires without pause and never runs dry.
struct Yard {
    explicit Yard(Engine& engine) {
        Random& random = engine.random();
        World& world = engine.world();
        GameObject& ground = world.create("ground");
        // The ground box is 1 thick, so centring it at -0.5 puts its top at y = 0, where crates 2
        // high and centred at 1 stand.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({2 * kYardHalf, 1, 2 * kYardHalf});
        for (int i = 0; i < kCrates; ++i) {
            GameObject& crate = world.create("crate " + std::to_string(i));
            crate.transform().setPosition(
                {random.range(-kYardHalf, kYardHalf), 1, random.range(-kYardHalf, kYardHalf)});
            crate.addComponent<BoxCollider>().setSize({1, 2, 1});
            // Crates 0, 3, 6 and so on up to 297 are explosive, 100 of the 300. At 1e30 a float is
            // too coarse for an ordinary subtraction to change it.
            if (i % 3 == 0) {
                crate.addComponent<ExplosiveObject>().hitPoints = 1e30f;
            }
        }
        for (int i = 0; i < kSoldiers; ++i) {
            GameObject& soldier = world.create("soldier " + std::to_string(i));
            soldier.setLayer(13);
            soldier.transform().setPosition(
                {random.range(-kYardHalf, kYardHalf), 1, random.range(-kYardHalf, kYardHalf)});
            NPCRegistry::add(soldier, NPCRegistry::Side::Hostile);  // so that every shot's noise reaches them
            auto& character = soldier.addComponent<CharacterDamage>();
            character.hitPoints = 1e30f;
            soldier.addComponent<CapsuleCollider>();
            GameObject& head = world.create("head", &soldier.transform());
            head.transform().setLocalPosition({0, 0.8f, 0});
            head.addComponent<SphereCollider>().setRadius(0.2f);
            auto& location = head.addComponent<LocationDamage>();
            // The head keeps a plain pointer to the body's component, so that component must
            // outlive the head's use of it.
            location.character = &character;
            location.damageMultiplier = 2;
            location.headShot = true;
        }
        GameObject& player = world.create("player");
        player.transform().setPosition({0, 1.6f, 0});
        weapons = &player.addComponent<PlayerWeapons>();
        GameObject& eye = world.create("eye", &player.transform());
        eye.addComponent<Camera>();
        GameObject& held = world.create("gun", &eye.transform());
        gun = &held.addComponent<WeaponBehavior>();
        gun->weaponNumber = 1;
        gun->stats.fireRate = 0;  // no wait between shots
        gun->stats.spread = 2;
        gun->stats.range = 100;
        weapons->weaponCount = 1;
        weapons->carriedWeapons = {1};
        // One object serves as both camera and weapons root, and the gun is its child, so turning
        // the eye turns the gun as well.
        weapons->cameraObject = eye;
        weapons->weaponsRoot = eye;
        // One frame and one physics step run before the first shot, which keeps their cost out of
        // the timed loop.
        engine.runFrame(1.0 / 60);
        engine.physics().step(Time::fixedDeltaTime());
        for (int i = 0; i < kAims; ++i) {
            // Pitch varies between -5 and 10, yaw covers the full circle and roll stays 0. These
            // draws follow those for crates and soldiers on the same generator, so changing either
            // count also changes the aims.
            aims.push_back(Quaternion::euler({random.range(-5.0f, 10.0f), random.range(0.0f, 360.0f), 0}));
        }
        // The local GameObject named eye hides the member, hence the explicit this.
        this->eye = &eye.transform();
    }

    // These pointers own nothing; they refer into the engine's world, so a Yard must not be used
    // after its engine is gone.
    PlayerWeapons* weapons = nullptr;
    WeaponBehavior* gun = nullptr;
    Transform* eye = nullptr;
    std::vector<Quaternion> aims;
};

void shoot(benchmark::State& state, float effectSeconds) {
    Engine engine(std::filesystem::temp_directory_path(), 7);
    Yard yard(engine);
    yard.gun->effectSeconds = effectSeconds;
    std::size_t aim = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        // Refilled before each shot so that the magazine cannot run down over a long run; this
        // assignment and the turn below are part of the measured time.
        yard.gun->ammo = 1000;
        // The index wraps round the list: with 256 aims, shot 256 uses aim 0 again and shot 257
        // uses aim 1.
        yard.eye->setRotation(yard.aims[aim++ % yard.aims.size()]);
        benchmark::DoNotOptimize(yard.gun->Fire());
        hits += yard.gun->lastHit ? 1 : 0;
    }
    // The fraction of shots that left lastHit set, so 150 out of 200 reports 0.75; timings are
    // comparable only when this share is similar.
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_HitScanShot(benchmark::State& state) {
    shoot(state, 0.05f);
}
BENCHMARK(BM_HitScanShot);

// Differs from the benchmark above only in effectSeconds, so the gap between the two results shows
// what that setting costs per shot.
void BM_HitScanShotWithoutEffects(benchmark::State& state) {
    shoot(state, 0);
}
BENCHMARK(BM_HitScanShotWithoutEffects);

}  // namespace
}  // namespace platform
