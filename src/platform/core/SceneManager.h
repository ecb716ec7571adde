#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneLoad.h"

namespace platform {

class GameObject;
class World;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    int serial = 0;
};

// Loads scene files from assets/scenes: by name at the end of the frame, by build index asynchronously, or
// at once. The build order and the simulated background-load time come from assets/scenes/scenes.json.
class SceneManager {
  public:
    SceneManager(World& world, std::filesystem::path assetDirectory);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Reads the build order; false (with one error line) when it is missing or broken.
    bool readBuildSettings();

    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    // Replaces the current scene now; false (with one error line) if the file cannot be used.
    bool loadNow(std::string_view name);

    [[nodiscard]] const SceneInfo& activeScene() const { return active_; }
    [[nodiscard]] int buildIndexOf(std::string_view name) const;
    [[nodiscard]] std::optional<std::string> nameOf(int buildIndex) const;
    [[nodiscard]] const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    [[nodiscard]] const std::filesystem::path& assetDirectory() const { return assetDirectory_; }

    // The last step of every frame: background loads progress, and a requested scene change takes effect.
    void endOfFrame();

  private:
    struct Prepared;
    struct PendingAsync {
        std::shared_ptr<SceneLoad> handle;
        std::string name;
        std::unique_ptr<Prepared> scene;
        double startedAt = 0;
    };

    std::unique_ptr<Prepared> prepare(std::string_view name);
    void activate(Prepared& scene);
    void discardAsync();

    World& world_;
    std::filesystem::path assetDirectory_;
    std::vector<std::string> buildOrder_;
    double asyncLoadSeconds_ = 0.25;
    SceneInfo active_;
    int nextSerial_ = 1;
    std::optional<std::string> requested_;
    std::unique_ptr<PendingAsync> async_;
    // The text of each scene file that failed, by file: the game may ask for the same scene again (a
    // background load, then a direct one), and its problems are already in the log, so a second try
    // says only that.
    std::map<std::filesystem::path, std::string> failed_;
};

}  // namespace platform
