#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace simdjson::dom {
class element;
}

namespace platform {

class GameObject;

// Reads a scene or template file into objects that are not yet attached to a world. The whole file is
// checked before anything is handed back: every problem gives one line naming the file, the object, the
// component and the field, and a file with any problem gives no objects at all.
class SceneReader {
  public:
    explicit SceneReader(std::string file) : file_(std::move(file)) {}

    // The most levels a hierarchy may have, the root counting as one: the engine walks a hierarchy
    // recursively when it activates, destroys or unloads it, and a deeper one would run out of stack.
    static constexpr std::size_t kDeepestHierarchy = 10'000;

    // The objects of the file in file order, or nothing when the file has problems (all of them logged).
    std::optional<std::vector<std::unique_ptr<GameObject>>> read(std::string_view text);

    // For value types while they read a field.
    void error(std::string_view message);
    // Binds a reference once every object of the file exists; a missing id is reported for the field. The
    // id's text must last until the read ends, as the file's own text does.
    using Binder = std::function<bool(GameObject& target, std::string& why)>;
    void deferReference(std::string_view objectId, Binder bind);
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
    // Where a reference was read, kept in parts: the line is only put together if it fails.
    // The views are of the file's text and of the made objects' ids, which outlive the binding.
    struct Deferred {
        std::string_view objectId;
        std::string_view object;
        std::string_view component;
        std::string field;
        Binder bind;
    };

    // What one read gathers while it walks the document.
    struct Walk;

    [[nodiscard]] std::string context() const;
    [[nodiscard]] std::string context(std::string_view object, std::string_view component,
                                      std::string_view field) const;
    void readDocument(const simdjson::dom::element& document, Walk& walk);
    void readObject(const simdjson::dom::element& entry, std::size_t position, Walk& walk);
    void readTransform(const simdjson::dom::element& pose, GameObject& object);
    void readComponents(const simdjson::dom::element& components, GameObject& object, Walk& walk);
    void readParents(Walk& walk);
    void bindReferences(const Walk& walk);
    void report(std::string line);

    std::string file_;
    // Where the reader is: views of the file's text or of a made object's id, or of the labels below for
    // an entry that has no id or type of its own.
    std::string_view object_;
    std::string_view component_;
    std::string objectLabel_;
    std::string componentLabel_;
    std::string field_;
    std::vector<std::string> problems_;
    std::vector<Deferred> deferred_;
};

}  // namespace platform
