// One combat frame: thirty soldiers hunting the player over the navigation mesh of a crate yard, shooting
// when they have him in sight, two attack helicopters (one of each kind) flying their beats and firing when
// he is ahead of them, and the player firing his automatic gun without pause; and, on the same yard, the
// physics step and the crowd update measured alone.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "missions/HaliHealth.h"
#include "missions/PoliceHelicopterController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/EnemySoldier.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/kits/shooter/PlayerWeapons.h"
#include "platform/kits/shooter/WeaponBehavior.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

constexpr int kPlayerLayer = 8;
constexpr float kHalf = 30;

// The yard, its player, his gun, its soldiers and two helicopters, made from the game's own templates. Nobody
// dies, so that every frame measured is a frame of the same fight.
class CombatYard {
  public:
    explicit CombatYard(int soldiers, int helicopters = 2) : engine_(STRIKEFORCE_ASSET_DIR, 11) {
        Random& random = engine_.random();
        box("ground", {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf});
        for (int i = 0; i < 40; ++i) {
            const Vector3 size{random.range(1.0f, 3.0f), random.range(1.0f, 2.5f), random.range(1.0f, 3.0f)};
            box("crate " + std::to_string(i),
                {random.range(-kHalf, kHalf), size.y / 2, random.range(-kHalf, kHalf)}, size);
        }
        auto& surface = engine_.world().create("navigation").addComponent<NavMeshSurface>();
        surface.layerMask = ~((1 << 13) | (1 << kPlayerLayer));

        GameObject& player = engine_.world().create("player");
        player.setTag("Player");
        player.setLayer(kPlayerLayer);
        player.addComponent<CapsuleCollider>();
        player_ = &player.addComponent<FPSPlayer>();
        player_->maximumHitPoints = 1e30f;
        arm(player);
        engine_.runFrame(Time::fixedDeltaTime());

        for (int i = 0; i < soldiers; ++i) {
            const Vector3 at{random.range(-kHalf + 2, kHalf - 2), 0, random.range(-kHalf + 2, kHalf - 2)};
            GameObject* soldier = engine_.templates().instantiate("soldier", at, Quaternion::identity());
            if (soldier != nullptr) {
                soldiers_.push_back(soldier->getComponent<EnemySoldier>());
                soldier->getComponent<CharacterDamage>()->hitPoints = 1e30f;
            }
        }
        NPCRegistry::huntPlayerAll();
        // Each helicopter's attack point is a corner of the yard; it comes in from outside.
        const char* kinds[] = {"attackHelicopter", "attackHelicopterSmooth"};
        for (int i = 0; i < helicopters; ++i) {
            const Vector3 corner{i % 2 == 0 ? -kHalf / 2 : kHalf / 2, 0, i % 4 < 2 ? kHalf / 2 : -kHalf / 2};
            if (GameObject* group =
                    engine_.templates().instantiate(kinds[i % 2], corner, Quaternion::identity())) {
                for (HaliHealth* health : group->getComponentsInChildren<HaliHealth>()) {
                    health->hitPoints = 1e30f;
                }
                for (PoliceHelicopterController* heli :
                     group->getComponentsInChildren<PoliceHelicopterController>()) {
                    helicopters_.push_back(heli);
                }
            }
        }
    }

    Engine& engine() { return engine_; }
    [[nodiscard]] std::size_t soldiers() const { return soldiers_.size(); }

    // The player goes somewhere else, healed and facing a soldier, so that the soldiers keep hunting rather
    // than stand and his shots go among them; his gun is filled again.
    void movePlayer() {
        Random& random = engine_.random();
        const Vector3 at{random.range(-kHalf + 2, kHalf - 2), 1, random.range(-kHalf + 2, kHalf - 2)};
        player_->transform().setPosition(at);
        if (!soldiers_.empty()) {
            const auto pick = static_cast<std::size_t>(random.range(0, static_cast<int>(soldiers_.size())));
            const Vector3 target = soldiers_[pick]->transform().position();
            player_->transform().lookAt({target.x, at.y, target.z});
        }
        // The helicopters' attack point is where he now stands, so that they face him and fire.
        for (const PoliceHelicopterController* heli : helicopters_) {
            if (GameObject* attack = heli->AttackPostion.get()) {
                attack->transform().setPosition(at);
            }
        }
        player_->hitPoints = player_->maximumHitPoints;
        player_->fireHold = true;
        gun_->ammo = gun_->stats.magazine;
    }

    // Two seconds of play, so that the soldiers are on their way.
    void warmUp() {
        movePlayer();
        for (int frame = 0; frame < 100; ++frame) {
            engine_.runFrame(Time::fixedDeltaTime());
        }
    }

    // One frame of play; every three seconds the player moves.
    void frame() {
        engine_.runFrame(Time::fixedDeltaTime());
        if (++frames_ % 150 == 0) {
            movePlayer();
        }
    }

    // How many soldiers are walking after the player and how many stand shooting at him.
    [[nodiscard]] int inState(EnemySoldier::State wanted) const {
        int count = 0;
        for (const EnemySoldier* soldier : soldiers_) {
            count += soldier->state == wanted ? 1 : 0;
        }
        return count;
    }

    [[nodiscard]] int playerShots() const { return gun_->shotsFired; }

    // How many of the helicopters have fired at him at least once.
    [[nodiscard]] int helicoptersFired() const {
        int fired = 0;
        for (const PoliceHelicopterController* heli : helicopters_) {
            fired += heli->lastShot > 0 ? 1 : 0;
        }
        return fired;
    }

    [[nodiscard]] int shots() const {
        int fired = 0;
        for (const EnemySoldier* soldier : soldiers_) {
            fired += soldier->shotsFired;
        }
        return fired;
    }

  private:
    // An automatic gun held at the eye, as the game's player weapons hold it under the camera.
    void arm(GameObject& player) {
        GameObject& eye = engine_.world().create("eye", &player.transform());
        eye.transform().setLocalPosition({0, 0.6f, 0});
        eye.addComponent<Camera>();
        player_->cameraObject = &eye;
        GameObject& held = engine_.world().create("gun", &eye.transform());
        gun_ = &held.addComponent<WeaponBehavior>();
        gun_->weaponNumber = 1;
        gun_->stats.automatic = true;
        gun_->stats.fireRate = 10;
        gun_->stats.magazine = 1'000'000;
        gun_->stats.damage = 30;
        auto& weapons = player.addComponent<PlayerWeapons>();
        weapons.weaponCount = 1;
        weapons.carriedWeapons = {1};
        weapons.cameraObject = &eye;
        weapons.weaponsRoot = &eye;
        weapons.player = player_;
    }

    void box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& object = engine_.world().create(name);
        object.transform().setPosition(position);
        object.addComponent<BoxCollider>().setSize(size);
    }

    Engine engine_;
    FPSPlayer* player_ = nullptr;
    WeaponBehavior* gun_ = nullptr;
    std::vector<EnemySoldier*> soldiers_;
    std::vector<PoliceHelicopterController*> helicopters_;
    long frames_ = 0;
};

void BM_CombatFrameOf30HuntingSoldiers(benchmark::State& state) {
    CombatYard yard(30);
    yard.warmUp();
    const int shotsBefore = yard.shots();
    const int playerShotsBefore = yard.playerShots();
    double hunting = 0;
    double attacking = 0;
    for (auto _ : state) {
        yard.frame();
        state.PauseTiming();
        hunting += yard.inState(EnemySoldier::State::Hunting);
        attacking += yard.inState(EnemySoldier::State::Attacking);
        state.ResumeTiming();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["hunting"] = hunting / frames;
    state.counters["attacking"] = attacking / frames;
    state.counters["soldiers"] = static_cast<double>(yard.soldiers());
    state.counters["shots/frame"] = static_cast<double>(yard.shots() - shotsBefore) / frames;
    state.counters["player shots/frame"] =
        static_cast<double>(yard.playerShots() - playerShotsBefore) / frames;
    state.counters["helicopters fired"] = static_cast<double>(yard.helicoptersFired());
}
BENCHMARK(BM_CombatFrameOf30HuntingSoldiers)->Unit(benchmark::kMicrosecond);

// The frames themselves run untimed; only one more step of the part measured runs timed after each.
template <class Step>
void measureAfterEachFrame(benchmark::State& state, Step step) {
    CombatYard yard(30);
    yard.warmUp();
    for (auto _ : state) {
        state.PauseTiming();
        yard.frame();
        state.ResumeTiming();
        step(yard.engine());
    }
}

void BM_CombatPhysicsStepOf30HuntingSoldiers(benchmark::State& state) {
    measureAfterEachFrame(state, [](Engine& engine) { engine.physics().step(Time::fixedDeltaTime()); });
}
BENCHMARK(BM_CombatPhysicsStepOf30HuntingSoldiers)->Unit(benchmark::kMicrosecond);

void BM_CombatCrowdUpdateOf30HuntingSoldiers(benchmark::State& state) {
    measureAfterEachFrame(state, [](Engine& engine) { engine.navigation().update(Time::fixedDeltaTime()); });
}
BENCHMARK(BM_CombatCrowdUpdateOf30HuntingSoldiers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
