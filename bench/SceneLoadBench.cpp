// What loading a large scene costs: reading and checking the file, then creating its objects in the world.
// The scene is generated with the mix the game's scenes have: hierarchy, poses, a few fields of each kind
// on every component, and references both to objects and to components on them.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneReader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"

namespace platform {
namespace {

enum class BenchAlert { Calm, Wary, Hunting };

class BenchPatrol : public Behaviour {
  public:
    void awake() override { ++awakened; }

    float speed = 0;
    int waypoints = 0;
    bool loops = false;
    Ref<GameObject> target;

    static inline int awakened = 0;
};

class BenchSquad : public Behaviour {
  public:
    std::string route;
    BenchAlert alert = BenchAlert::Calm;
    Ref<BenchPatrol> leader;
};

REGISTER_ENUM(BenchAlert,
              {{"Calm", BenchAlert::Calm}, {"Wary", BenchAlert::Wary}, {"Hunting", BenchAlert::Hunting}});

REGISTER_TYPE(BenchPatrol) {
    type.field("speed", &BenchPatrol::speed)
        .field("waypoints", &BenchPatrol::waypoints)
        .field("loops", &BenchPatrol::loops)
        .field("target", &BenchPatrol::target);
}

REGISTER_TYPE(BenchSquad) {
    type.field("route", &BenchSquad::route)
        .field("alert", &BenchSquad::alert)
        .field("leader", &BenchSquad::leader);
}

std::string objectId(std::int64_t index) {
    return "obj" + std::to_string(index);
}

std::string generateScene(std::int64_t count) {
    static const char* const kTags[] = {"Untagged", "Enemy", "Pickup", "Respawn"};
    static const char* const kAlerts[] = {"Calm", "Wary", "Hunting"};
    nlohmann::json objects = nlohmann::json::array();
    for (std::int64_t i = 0; i < count; ++i) {
        const auto f = static_cast<double>(i);
        nlohmann::json object = {
            {"id", objectId(i)},
            {"name", "Soldier " + std::to_string(i)},
            {"tag", kTags[i % 4]},
            {"layer", i % 32},
            {"transform",
             {{"position", {f * 0.5, 0, -f}}, {"rotation", {0, i % 360, 0}}, {"scale", {1, 1.5, 1}}}},
        };
        // A quarter of the objects hang under the object before them, which is never itself a child.
        if (i % 4 == 3) {
            object["parent"] = objectId(i - 1);
        }
        nlohmann::json patrol = {
            {"type", "BenchPatrol"},
            {"speed", 2.5 + f * 0.01},
            {"waypoints", i % 7},
            {"loops", i % 2 == 0},
            {"target", objectId((i + 1) % count)},
        };
        object["components"] = nlohmann::json::array({patrol});
        if (i % 2 == 1) {
            object["components"].push_back({
                {"type", "BenchSquad"},
                {"route", "route-" + std::to_string(i % 13)},
                {"alert", kAlerts[i % 3]},
                {"leader", objectId((i + 7) % count)},
            });
        }
        objects.push_back(std::move(object));
    }
    return nlohmann::json{{"objects", std::move(objects)}}.dump(2);
}

// Per-process, so that two runs side by side do not share files.
class TemporaryAssets {
  public:
    TemporaryAssets()
        : root_(std::filesystem::temp_directory_path() /
                ("strikeforce-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_ / "scenes");
    }
    ~TemporaryAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TemporaryAssets(const TemporaryAssets&) = delete;
    TemporaryAssets& operator=(const TemporaryAssets&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    void writeScene(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / "scenes" / (name + ".json")) << text;
    }

  private:
    std::filesystem::path root_;
};

// Reading the text and adopting what it made, each iteration; the previous copy is unloaded outside the
// timing.
void readAndAdopt(benchmark::State& state, const std::string& file, const std::string& text) {
    Engine engine(std::filesystem::temp_directory_path());
    int serial = 1;
    for (auto _ : state) {
        SceneReader reader(file);
        auto objects = reader.read(std::string_view(text));
        if (!objects) {
            state.SkipWithError("the generated scene did not read");
            break;
        }
        engine.world().adopt(std::move(*objects), serial);
        state.PauseTiming();
        if (engine.world().objects().size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the world does not hold the scene's objects");
        }
        engine.world().unloadScene(serial++);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SceneReadAndAdopt(benchmark::State& state) {
    readAndAdopt(state, "generated.json", generateScene(state.range(0)));
}
BENCHMARK(BM_SceneReadAndAdopt)->Arg(2'000)->Unit(benchmark::kMillisecond);

// The floor beside them: simdjson parsing the same text and visiting every value once, and nothing else.
std::size_t visit(const simdjson::dom::element& value) {
    std::size_t seen = 1;
    switch (value.type()) {
        case simdjson::dom::element_type::ARRAY: {
            const simdjson::dom::array items = value.get_array().value_unsafe();
            for (const simdjson::dom::element item : items) {
                seen += visit(item);
            }
            break;
        }
        case simdjson::dom::element_type::OBJECT: {
            const simdjson::dom::object fields = value.get_object().value_unsafe();
            for (const auto field : fields) {
                seen += field.key.size() + visit(field.value);
            }
            break;
        }
        case simdjson::dom::element_type::STRING:
            seen += value.get_string().value_unsafe().size();
            break;
        case simdjson::dom::element_type::DOUBLE:
            seen += value.get_double().value_unsafe() > 0 ? 1 : 0;
            break;
        default:
            break;
    }
    return seen;
}

void BM_SceneJsonParseOnly(benchmark::State& state) {
    const std::string text = generateScene(state.range(0));
    // Given a string view, as the reader is, simdjson copies the text into a padded buffer of its own.
    const std::string_view view(text);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.parse(view.data(), view.size()).get(document)) {
            state.SkipWithError("the generated scene did not parse");
            break;
        }
        benchmark::DoNotOptimize(visit(document));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneJsonParseOnly)->Arg(2'000)->Unit(benchmark::kMillisecond);

// The reader alone on the same text: checking it and making its objects (thrown away outside the timing).
void BM_SceneRead(benchmark::State& state) {
    const std::string text = generateScene(state.range(0));
    Engine engine(std::filesystem::temp_directory_path());
    for (auto _ : state) {
        SceneReader reader("generated.json");
        auto objects = reader.read(std::string_view(text));
        if (!objects) {
            state.SkipWithError("the generated scene did not read");
            break;
        }
        benchmark::DoNotOptimize(objects->data());
        state.PauseTiming();
        objects.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneRead)->Arg(2'000)->Unit(benchmark::kMillisecond);

// One chain of objects, each the parent of the next, listed leaf first so that no parent is known when
// its child is read.
std::string generateChain(std::int64_t depth) {
    std::string text = "{\"objects\": [\n";
    for (std::int64_t i = depth - 1; i >= 0; --i) {
        text += "{\"id\": \"" + objectId(i) + "\"";
        if (i > 0) {
            text += ", \"parent\": \"" + objectId(i - 1) + "\"";
        }
        text += i > 0 ? "},\n" : "}\n";
    }
    return text + "]}";
}

// The deepest hierarchy a scene may have, and a quarter of it: reading and adopting stay linear.
void BM_SceneReadDeepChain(benchmark::State& state) {
    readAndAdopt(state, "chain.json", generateChain(state.range(0)));
}
BENCHMARK(BM_SceneReadDeepChain)->Arg(2'500)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The whole path a scene change takes, from the file on disk.
void BM_SceneLoadNow(benchmark::State& state) {
    const TemporaryAssets assets;
    assets.writeScene("generated", generateScene(state.range(0)));
    Engine engine(assets.root());
    BenchPatrol::awakened = 0;
    for (auto _ : state) {
        if (!engine.scenes().loadNow("generated")) {
            state.SkipWithError("the generated scene did not load");
            break;
        }
        state.PauseTiming();
        engine.world().unloadScene(engine.scenes().activeScene().serial);
        state.ResumeTiming();
    }
    if (BenchPatrol::awakened != state.iterations() * state.range(0)) {
        state.SkipWithError("not every loaded behaviour was created");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneLoadNow)->Arg(2'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform
