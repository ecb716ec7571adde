/*
 * Replaces the current scene with one read from a JSON file, keeping at most one background load
 * and one request by name waiting. prepare builds all objects of the new scene before activate
 * unloads the old one, so a file that fails leaves the current scene in place. loadNow does both
 * at once; loadScene only notes the name, and loadSceneAsync prepares at once but activates later.
 * endOfFrame must run each frame for those two to take effect.
 */
#include "platform/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/SceneReader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

struct SceneManager::Prepared {
    std::string name;
    int buildIndex = -1;
    std::vector<std::unique_ptr<GameObject>> objects;
};

SceneManager::SceneManager(World& world, std::filesystem::path assetDirectory)
    : world_(world), assetDirectory_(std::move(assetDirectory)) {}

// Defined here because destroying async_ needs the complete Prepared, which the header only
// declares.
SceneManager::~SceneManager() = default;

bool SceneManager::readBuildSettings() {
    const std::filesystem::path file = assetDirectory_ / "scenes" / "scenes.json";
    std::ifstream in(file);
    if (!in) {
        Log::error("scenes: cannot read {}", file.string());
        return false;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so fails the check below.
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    const bool wellFormed =
        settings.is_object() && settings.contains("buildOrder") && settings["buildOrder"].is_array() &&
        std::all_of(settings["buildOrder"].begin(), settings["buildOrder"].end(),
                    [](const nlohmann::json& entry) { return entry.is_string(); }) &&
        (!settings.contains("asyncLoadSeconds") || settings["asyncLoadSeconds"].is_number());
    if (!wellFormed) {
        Log::error(
            "scenes: {} must hold \"buildOrder\" (an array of scene names) and may hold "
            "\"asyncLoadSeconds\" (a number)",
            file.string());
        return false;
    }
    buildOrder_ = settings["buildOrder"].get<std::vector<std::string>>();
    // A negative time counts as 0, which endOfFrame takes as finished at its first step.
    asyncLoadSeconds_ = std::max(settings.value("asyncLoadSeconds", 0.25), 0.0);
    return true;
}

// -1 for a scene outside the build order, which can still be loaded by name. If a name is listed
// twice, the first index counts.
int SceneManager::buildIndexOf(std::string_view name) const {
    auto found = std::find(buildOrder_.begin(), buildOrder_.end(), name);
    return found == buildOrder_.end() ? -1 : static_cast<int>(found - buildOrder_.begin());
}

std::optional<std::string> SceneManager::nameOf(int buildIndex) const {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildOrder_.size()) {
        return std::nullopt;
    }
    return buildOrder_[static_cast<std::size_t>(buildIndex)];
}

std::unique_ptr<SceneManager::Prepared> SceneManager::prepare(std::string_view name) {
    // The name becomes a single file name under scenes, so path separators and the two dot names
    // are refused.
    const bool plainName =
        !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
    if (!plainName) {
        Log::error("scenes: \"{}\" is not a scene name", name);
        return nullptr;
    }
    const std::filesystem::path file = assetDirectory_ / "scenes" / (std::string(name) + ".json");
    std::ifstream in(file);
    if (!in) {
        Log::error("scenes: no scene \"{}\" ({} cannot be read)", name, file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string contents = text.str();
    // Compares the whole text, so an edited file is read again while an unchanged one is not.
    if (auto failed = failed_.find(file); failed != failed_.end() && failed->second == contents) {
        Log::error("scenes: \"{}\" is unchanged since its problems were logged", name);
        return nullptr;
    }
    SceneReader reader(file.string());
    auto objects = reader.read(std::string_view(contents));
    if (!objects) {
        // Moved only now, because the reader works on a view of contents.
        failed_[file] = std::move(contents);
        return nullptr;
    }
    failed_.erase(file);
    auto prepared = std::make_unique<Prepared>();
    prepared->name = std::string(name);
    prepared->buildIndex = buildIndexOf(name);
    prepared->objects = std::move(*objects);
    return prepared;
}

// Takes the objects out of the prepared scene, which can be activated just once. Each activation
// gets a new serial, even for the same name, so a reloaded scene is told apart from the one it
// replaces. Serials start at 1; the 0 unloaded the first time is the initial active_.
void SceneManager::activate(Prepared& scene) {
    world_.unloadScene(active_.serial);
    active_ = SceneInfo{scene.name, scene.buildIndex, nextSerial_++};
    world_.setCurrentSceneSerial(active_.serial);
    world_.adopt(std::move(scene.objects), active_.serial);
}

void SceneManager::discardAsync() {
    if (async_) {
        // The caller may still hold the handle, so it is marked before the pending load and its
        // objects are dropped.
        async_->handle->discarded_ = true;
        async_.reset();
    }
}

// The latest call wins. The file is not opened until endOfFrame, so a bad name is logged there.
void SceneManager::loadScene(std::string_view name) {
    discardAsync();
    requested_ = std::string(name);
}

void SceneManager::loadScene(int buildIndex) {
    // A bad index leaves a waiting load as it was, unlike in loadSceneAsync, which drops it first.
    if (auto name = nameOf(buildIndex)) {
        loadScene(*name);
    } else {
        Log::error("scenes: no scene has build index {}", buildIndex);
    }
}

// Never returns null: a failed load gives a handle already marked as discarded. The file is read
// within this call, and the clock starts after that.
std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
    auto handle = std::make_shared<SceneLoad>();
    discardAsync();
    requested_.reset();
    const auto name = nameOf(buildIndex);
    if (!name) {
        Log::error("scenes: no scene has build index {}", buildIndex);
        handle->discarded_ = true;
        return handle;
    }
    auto scene = prepare(*name);
    if (!scene) {
        handle->discarded_ = true;
        return handle;
    }
    async_ = std::make_unique<PendingAsync>(
        PendingAsync{handle, *name, std::move(scene), Time::realtimeSinceStartup()});
    return handle;
}

// Waiting loads are dropped even if this one then fails.
bool SceneManager::loadNow(std::string_view name) {
    discardAsync();
    requested_.reset();
    auto scene = prepare(name);
    if (!scene) {
        return false;
    }
    activate(*scene);
    return true;
}

void SceneManager::endOfFrame() {
    if (async_) {
        SceneLoad& load = *async_->handle;
        const double elapsed = Time::realtimeSinceStartup() - async_->startedAt;
        // With 0.25 seconds set and 0.1 elapsed, the share is 0.4 and the progress 0.36.
        const double share = asyncLoadSeconds_ > 0 ? std::min(elapsed / asyncLoadSeconds_, 1.0) : 1.0;
        load.progress_ =
            std::min(static_cast<float>(share * SceneLoad::kHeldProgress), SceneLoad::kHeldProgress);
        if (load.progress_ >= SceneLoad::kHeldProgress && load.allowActivation_) {
            // Taken out of async_ before activating, so a load requested meanwhile cannot discard
            // this one; it also keeps the handle behind load alive.
            auto finished = std::move(async_);
            activate(*finished->scene);
            load.progress_ = 1;
            load.done_ = true;
        }
    }
    if (requested_) {
        // Cleared before activating, so that a request made during the change is kept for the next
        // frame.
        const std::string name = std::move(*requested_);
        requested_.reset();
        if (auto scene = prepare(name)) {
            activate(*scene);
        }
    }
}

}  // namespace platform
