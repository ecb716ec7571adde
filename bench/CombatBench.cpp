// One combat frame: thirty soldiers hunting the player over the navigation mesh of a crate yard, shooting
// when they have him in sight; and, on the same yard, the physics step and the crowd update measured alone.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/kits/shooter/EnemySoldier.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

constexpr int kPlayerLayer = 8;
constexpr float kHalf = 30;

// The yard, its player and its soldiers, made from the game's own templates. Whatever else a benchmark adds
// (helicopters, the player firing) goes into the same engine before warmUp().
class CombatYard {
  public:
    explicit CombatYard(int soldiers) : engine_(STRIKEFORCE_ASSET_DIR, 11) {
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
        engine_.runFrame(Time::fixedDeltaTime());

        for (int i = 0; i < soldiers; ++i) {
            const Vector3 at{random.range(-kHalf + 2, kHalf - 2), 0, random.range(-kHalf + 2, kHalf - 2)};
            GameObject* soldier = engine_.templates().instantiate("soldier", at, Quaternion::identity());
            if (soldier != nullptr) {
                soldiers_.push_back(soldier->getComponent<EnemySoldier>());
            }
        }
        NPCRegistry::huntPlayerAll();
    }

    Engine& engine() { return engine_; }
    [[nodiscard]] std::size_t soldiers() const { return soldiers_.size(); }

    // The player goes somewhere else, healed, so that the soldiers keep hunting rather than stand.
    void movePlayer() {
        Random& random = engine_.random();
        player_->transform().setPosition(
            {random.range(-kHalf + 2, kHalf - 2), 1, random.range(-kHalf + 2, kHalf - 2)});
        player_->hitPoints = player_->maximumHitPoints;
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

    [[nodiscard]] int shots() const {
        int fired = 0;
        for (const EnemySoldier* soldier : soldiers_) {
            fired += soldier->shotsFired;
        }
        return fired;
    }

  private:
    void box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& object = engine_.world().create(name);
        object.transform().setPosition(position);
        object.addComponent<BoxCollider>().setSize(size);
    }

    Engine engine_;
    FPSPlayer* player_ = nullptr;
    std::vector<EnemySoldier*> soldiers_;
    long frames_ = 0;
};

void BM_CombatFrameOf30HuntingSoldiers(benchmark::State& state) {
    CombatYard yard(30);
    yard.warmUp();
    const int shotsBefore = yard.shots();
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
}
BENCHMARK(BM_CombatFrameOf30HuntingSoldiers)->Unit(benchmark::kMicrosecond);

// The frames themselves run untimed; only one more physics step after each is measured.
void BM_CombatPhysicsStepOf30HuntingSoldiers(benchmark::State& state) {
    CombatYard yard(30);
    yard.warmUp();
    for (auto _ : state) {
        state.PauseTiming();
        yard.frame();
        state.ResumeTiming();
        yard.engine().physics().step(Time::fixedDeltaTime());
    }
}
BENCHMARK(BM_CombatPhysicsStepOf30HuntingSoldiers)->Unit(benchmark::kMicrosecond);

// Likewise one more crowd update after each untimed frame.
void BM_CombatCrowdUpdateOf30HuntingSoldiers(benchmark::State& state) {
    CombatYard yard(30);
    yard.warmUp();
    for (auto _ : state) {
        state.PauseTiming();
        yard.frame();
        state.ResumeTiming();
        yard.engine().navigation().update(Time::fixedDeltaTime());
    }
}
BENCHMARK(BM_CombatCrowdUpdateOf30HuntingSoldiers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
