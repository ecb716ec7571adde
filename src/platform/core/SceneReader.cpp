#include "platform/core/SceneReader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/ValueTypes.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr std::array kObjectKeys = {"id",     "name",   "tag",       "layer",
                                    "active", "parent", "transform", "components"};
constexpr std::array kTransformKeys = {"position", "rotation", "scale"};

template <std::size_t N>
bool known(const std::array<const char*, N>& keys, const std::string& key) {
    for (const char* candidate : keys) {
        if (key == candidate) {
            return true;
        }
    }
    return false;
}

}  // namespace

SceneReader::FieldScope::FieldScope(SceneReader& reader, std::string_view part)
    : reader_(reader), length_(reader.field_.size()) {
    reader_.field_ += part;
}

SceneReader::FieldScope::~FieldScope() {
    reader_.field_.resize(length_);
}

std::string SceneReader::context() const {
    std::string where = "scene " + file_;
    if (!object_.empty()) {
        where += ": object \"" + object_ + "\"";
    }
    if (!component_.empty()) {
        where += ", component " + component_;
    }
    if (!field_.empty()) {
        where += ", field \"" + field_ + "\"";
    }
    return where;
}

void SceneReader::report(std::string line) {
    problems_.push_back(std::move(line));
}

void SceneReader::error(std::string_view message) {
    report(context() + ": " + std::string(message));
}

void SceneReader::deferReference(std::string objectId, Binder bind) {
    deferred_.push_back(Deferred{std::move(objectId), context(), std::move(bind)});
}

std::optional<std::vector<std::unique_ptr<GameObject>>> SceneReader::read(std::string_view text) {
    const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        report("scene " + file_ + ": not valid JSON");
        for (const std::string& line : problems_) {
            Log::error("{}", line);
        }
        return std::nullopt;
    }
    return read(document);
}

std::optional<std::vector<std::unique_ptr<GameObject>>> SceneReader::read(const nlohmann::json& document) {
    std::vector<std::unique_ptr<GameObject>> made;
    std::unordered_map<std::string, GameObject*> byId;

    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        report("scene " + file_ + ": expected an object with an array \"objects\"");
    } else {
        for (const auto& [key, value] : document.items()) {
            if (key != "objects") {
                report("scene " + file_ + ": unknown entry \"" + key + "\"");
            }
        }
        const nlohmann::json& entries = document["objects"];
        // An entry that is no object makes none, so each object keeps the entry it came from.
        std::vector<const nlohmann::json*> sources;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::size_t before = made.size();
            readObject(entries[i], i, made, byId);
            if (made.size() != before) {
                sources.push_back(&entries[i]);
            }
        }
        // Parents, once every object exists.
        for (std::size_t i = 0; i < made.size(); ++i) {
            const nlohmann::json& entry = *sources[i];
            object_ = made[i]->id();
            if (!entry.contains("parent") || entry["parent"].is_null()) {
                continue;
            }
            if (!entry["parent"].is_string()) {
                FieldScope scope(*this, "parent");
                error("expected an object id, got " + values::jsonKind(entry["parent"]));
                continue;
            }
            const std::string parentId = entry["parent"].get<std::string>();
            auto parent = byId.find(parentId);
            if (parent == byId.end()) {
                FieldScope scope(*this, "parent");
                error("reference to nothing: no object \"" + parentId + "\"");
            } else if (parent->second->transform().isChildOf(made[i]->transform())) {
                FieldScope scope(*this, "parent");
                error("\"" + parentId + "\" is inside this object, so it cannot be its parent");
            } else {
                made[i]->transform().setParent(&parent->second->transform(), false);
            }
        }
        object_.clear();
        // References, once every object exists.
        for (Deferred& reference : deferred_) {
            auto target = byId.find(reference.objectId);
            if (target == byId.end()) {
                report(reference.context + ": reference to nothing: no object \"" + reference.objectId +
                       "\"");
                continue;
            }
            std::string why;
            if (!reference.bind(*target->second, why)) {
                report(reference.context + ": " + why);
            }
        }
    }
    deferred_.clear();

    if (!problems_.empty()) {
        for (const std::string& line : problems_) {
            Log::error("{}", line);
        }
        return std::nullopt;
    }
    return made;
}

void SceneReader::readObject(const nlohmann::json& entry, std::size_t position,
                             std::vector<std::unique_ptr<GameObject>>& made,
                             std::unordered_map<std::string, GameObject*>& byId) {
    object_ = "#" + std::to_string(position);
    if (!entry.is_object()) {
        error("expected an object, got " + values::jsonKind(entry));
        object_.clear();
        return;
    }
    if (!entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty()) {
        error("needs an \"id\" that is a non-empty string");
        object_.clear();
        return;
    }
    const std::string id = entry["id"].get<std::string>();
    object_ = id;
    auto object = std::make_unique<GameObject>(id);
    object->setId(id);
    if (!byId.emplace(id, object.get()).second) {
        error("duplicate id: another object of this file has it");
    }

    for (const auto& [key, value] : entry.items()) {
        FieldScope scope(*this, key);
        if (!known(kObjectKeys, key)) {
            error("unknown entry");
        } else if ((key == "name" || key == "tag") && !value.is_string()) {
            error("expected a string, got " + values::jsonKind(value));
        } else if (key == "active" && !value.is_boolean()) {
            error("expected a bool, got " + values::jsonKind(value));
        } else if (key == "layer" && (!value.is_number_integer() || value.get<long long>() < 0 ||
                                      value.get<long long>() > 31)) {
            error("expected a layer from 0 to 31, got " + value.dump());
        } else if (key == "name") {
            object->setName(value.get<std::string>());
        } else if (key == "tag") {
            object->setTag(value.get<std::string>());
        } else if (key == "active") {
            object->setActive(value.get<bool>());
        } else if (key == "layer") {
            object->setLayer(value.get<int>());
        }
    }

    if (entry.contains("transform")) {
        FieldScope scope(*this, "transform");
        const nlohmann::json& pose = entry["transform"];
        if (!pose.is_object()) {
            error("expected an object with position, rotation and scale, got " + values::jsonKind(pose));
        } else {
            Vector3 position3;
            Vector3 rotation = Vector3::zero();
            Vector3 scale = Vector3::one();
            for (const auto& [key, value] : pose.items()) {
                FieldScope part(*this, "." + key);
                if (!known(kTransformKeys, key)) {
                    error("unknown entry");
                    continue;
                }
                Vector3& target = key == "position" ? position3 : key == "rotation" ? rotation : scale;
                vector3Type()->read(value, &target, *this);
            }
            object->transform().setLocalPosition(position3);
            object->transform().setLocalEulerAngles(rotation);
            object->transform().setLocalScale(scale);
        }
    }

    readComponents(entry, *object);
    made.push_back(std::move(object));
    object_.clear();
}

void SceneReader::readComponents(const nlohmann::json& entry, GameObject& object) {
    if (!entry.contains("components")) {
        return;
    }
    const nlohmann::json& components = entry["components"];
    if (!components.is_array()) {
        FieldScope scope(*this, "components");
        error("expected an array, got " + values::jsonKind(components));
        return;
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        const nlohmann::json& component = components[i];
        component_ = "#" + std::to_string(i);
        if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
            error("expected an object with a \"type\"");
            continue;
        }
        const std::string typeName = component["type"].get<std::string>();
        component_ = typeName;
        const TypeInfo* type = TypeRegistry::find(typeName);
        if (type == nullptr) {
            error("unknown type");
            continue;
        }
        if (type->kind != TypeKind::Behaviour || !type->addTo) {
            error("not a behaviour that can be put on an object");
            continue;
        }
        Behaviour& behaviour = type->addTo(object);
        void* self = type->cast(behaviour);
        // Fields are set in the order the type declares them, as a constructor would, whatever order the
        // file lists them in: a property's setter may rely on a field declared before it.
        for (const auto& item : component.items()) {
            if (item.key() != "type" && type->field(item.key()) == nullptr) {
                FieldScope scope(*this, item.key());
                error("unknown field");
            }
        }
        for (const FieldInfo& field : type->fields) {
            const auto value = component.find(field.name);
            if (value == component.end()) {
                continue;
            }
            FieldScope scope(*this, field.name);
            const std::size_t referencesBefore = deferred_.size();
            field.load(self, *value, *this);
            if (deferred_.size() != referencesBefore && field.locate(self).read) {
                // Accessor-backed values are set from a copy, which a later reference could not reach.
                deferred_.resize(referencesBefore);
                error("this field cannot hold references");
            }
        }
    }
    component_.clear();
}

}  // namespace platform
