#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class GameObject;

// Reads a scene or template file into objects that are not yet attached to a world. The whole file is
// checked before anything is handed back: every problem gives one line naming the file, the object, the
// component and the field, and a file with any problem gives no objects at all.
class SceneReader {
  public:
    explicit SceneReader(std::string file) : file_(std::move(file)) {}

    // The objects of the file in file order, or nothing when the file has problems (all of them logged).
    std::optional<std::vector<std::unique_ptr<GameObject>>> read(std::string_view text);
    std::optional<std::vector<std::unique_ptr<GameObject>>> read(const nlohmann::json& document);

    // For value types while they read a field.
    void error(std::string_view message);
    // Binds a reference once every object of the file exists; a missing id is reported for the field.
    using Binder = std::function<bool(GameObject& target, std::string& why)>;
    void deferReference(std::string objectId, Binder bind);
    [[nodiscard]] bool failed() const { return !problems_.empty(); }
    [[nodiscard]] const std::vector<std::string>& problems() const { return problems_; }

    // Names the part of a field being read ("[2]", ".speed") for as long as it lives.
    class FieldScope {
      public:
        FieldScope(SceneReader& reader, std::string_view part);
        ~FieldScope();
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

      private:
        SceneReader& reader_;
        std::size_t length_;
    };

  private:
    struct Deferred {
        std::string objectId;
        std::string context;
        Binder bind;
    };

    [[nodiscard]] std::string context() const;
    void readObject(const nlohmann::json& entry, std::size_t position,
                    std::vector<std::unique_ptr<GameObject>>& made,
                    std::unordered_map<std::string, GameObject*>& byId);
    void readComponents(const nlohmann::json& entry, GameObject& object);
    void report(std::string line);

    std::string file_;
    std::string object_;
    std::string component_;
    std::string field_;
    std::vector<std::string> problems_;
    std::vector<Deferred> deferred_;
};

}  // namespace platform
