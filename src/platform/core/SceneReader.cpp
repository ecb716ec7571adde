#include "platform/core/SceneReader.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/ValueTypes.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The entries an object may have, in the order their slots are kept.
enum ObjectKey : std::size_t { Id, Name, Tag, Layer, Active, Parent, Pose, Components, ObjectKeyCount };

std::size_t objectKey(std::string_view key) {
    // By length first: this runs for every entry of every object.
    switch (key.size()) {
        case 2:
            return key == "id" ? Id : kNone;
        case 3:
            return key == "tag" ? Tag : kNone;
        case 4:
            return key == "name" ? Name : kNone;
        case 5:
            return key == "layer" ? Layer : kNone;
        case 6:
            return key == "active" ? Active : key == "parent" ? Parent : kNone;
        case 9:
            return key == "transform" ? Pose : kNone;
        case 10:
            return key == "components" ? Components : kNone;
        default:
            return kNone;
    }
}

// The first object of each id, kept by open addressing: every object and every reference looks an id up,
// and a node-based map spends more on its nodes and on hashing again than on the lookups themselves.
class IdTable {
  public:
    void reserve(std::size_t count) {
        std::size_t size = 16;
        while (size < count * 2) {
            size *= 2;
        }
        if (size > slots_.size()) {
            rehash(size);
        }
    }

    // False when an object already has the id; the first keeps it.
    bool add(std::string_view id, std::size_t index) {
        if ((count_ + 1) * 2 > slots_.size()) {
            rehash(std::max<std::size_t>(16, slots_.size() * 2));
        }
        const std::uint64_t hash = hashOf(id);
        Slot& slot = slots_[probe(id, hash)];
        if (slot.index != kNone) {
            return false;
        }
        slot = Slot{id, hash, index};
        ++count_;
        return true;
    }

    // The index of the first object with the id, or kNone.
    [[nodiscard]] std::size_t find(std::string_view id) const {
        return slots_.empty() ? kNone : slots_[probe(id, hashOf(id))].index;
    }

  private:
    struct Slot {
        std::string_view id;
        std::uint64_t hash = 0;
        std::size_t index = kNone;
    };

    // Object ids are short: a plain FNV-1a hashes them faster than the standard library's hash.
    static std::uint64_t hashOf(std::string_view id) {
        std::uint64_t hash = 14695981039346656037ULL;
        for (const char c : id) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
        return hash;
    }

    // The slot that holds the id, or the empty one where it would go.
    [[nodiscard]] std::size_t probe(std::string_view id, std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = static_cast<std::size_t>(hash) & mask;
        while (slots_[at].index != kNone && (slots_[at].hash != hash || slots_[at].id != id)) {
            at = (at + 1) & mask;
        }
        return at;
    }

    void rehash(std::size_t size) {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
        for (const Slot& slot : old) {
            if (slot.index != kNone) {
                slots_[probe(slot.id, slot.hash)] = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// The entries of an object that the reader knows, each the last of its name as JSON has it.
template <std::size_t N>
struct Slots {
    std::array<element, N> value{};
    std::array<bool, N> present{};

    void set(std::size_t key, element in) {
        value[key] = in;
        present[key] = true;
    }
    [[nodiscard]] bool has(std::size_t key) const { return present[key]; }
};

}  // namespace

struct SceneReader::Walk {
    std::vector<std::unique_ptr<GameObject>> made;
    // The first object of each id: a duplicate is refused, and references find the first.
    IdTable byId;
    // Each made object's "parent" entry, if it has one.
    std::vector<element> parents;
    std::vector<char> hasParent;
    // Scratch for one object's or one component's entries, kept between them to save allocations.
    std::vector<std::string_view> unknown;
    std::vector<simdjson::dom::key_value_pair> fields;
    std::vector<element> fieldValues;
    std::vector<char> fieldPresent;
    // The types components name, looked up once each.
    std::vector<std::pair<std::string_view, const TypeInfo*>> types;

    const TypeInfo* type(std::string_view name) {
        for (const auto& [known, info] : types) {
            if (known == name) {
                return info;
            }
        }
        return types.emplace_back(name, TypeRegistry::find(name)).second;
    }
};

SceneReader::FieldScope::FieldScope(SceneReader& reader, std::string_view part)
    : reader_(reader), length_(reader.field_.size()) {
    reader_.field_ += part;
}

SceneReader::FieldScope::~FieldScope() {
    reader_.field_.resize(length_);
}

std::string SceneReader::context() const {
    return context(object_, component_, field_);
}

std::string SceneReader::context(std::string_view object, std::string_view component,
                                 std::string_view field) const {
    std::string where = "scene " + file_;
    if (!object.empty()) {
        where += ": object \"" + std::string(object) + "\"";
    }
    if (!component.empty()) {
        where += ", component " + std::string(component);
    }
    if (!field.empty()) {
        where += ", field \"" + std::string(field) + "\"";
    }
    return where;
}

void SceneReader::report(std::string line) {
    problems_.push_back(std::move(line));
}

void SceneReader::error(std::string_view message) {
    report(context() + ": " + std::string(message));
}

void SceneReader::deferReference(std::string_view objectId, Binder bind) {
    deferred_.push_back(Deferred{objectId, object_, component_, field_, std::move(bind)});
}

std::optional<std::vector<std::unique_ptr<GameObject>>> SceneReader::read(std::string_view text) {
    // One parser and one padded copy of the text per thread, kept between files so that their buffers are
    // not made again for each; a read inside a read (a data asset a field loads) has its own.
    thread_local simdjson::dom::parser kept;
    thread_local std::vector<char> keptText;
    thread_local bool keptInUse = false;
    std::optional<simdjson::dom::parser> own;
    std::vector<char> ownText;
    const bool nested = keptInUse;
    simdjson::dom::parser& parser = nested ? own.emplace() : kept;
    std::vector<char>& padded = nested ? ownText : keptText;
    keptInUse = true;
    struct Release {
        explicit Release(bool nestedRead) : nested(nestedRead) {}
        bool nested;
        Release(const Release&) = delete;
        Release& operator=(const Release&) = delete;
        ~Release() {
            if (!nested) {
                keptInUse = false;
            }
        }
    } release(nested);
    padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::copy(text.begin(), text.end(), padded.begin());
    element document;
    Walk walk;
    if (const auto failure = parser.parse(padded.data(), text.size(), false).get(document)) {
        // simdjson takes numbers beyond 64 bits or beyond a double's range for broken JSON.
        report("scene " + file_ + ": not valid JSON" +
               (failure == simdjson::NUMBER_ERROR ? " (a number out of range)" : ""));
    } else {
        readDocument(document, walk);
    }
    deferred_.clear();

    if (!problems_.empty()) {
        for (const std::string& line : problems_) {
            Log::error("{}", line);
        }
        return std::nullopt;
    }
    return std::move(walk.made);
}

void SceneReader::readDocument(const element& document, Walk& walk) {
    simdjson::dom::object top;
    element entries;
    bool hasEntries = false;
    walk.unknown.clear();
    if (!document.get(top)) {
        for (const auto field : top) {
            if (field.key == "objects") {
                entries = field.value;
                hasEntries = true;
            } else {
                walk.unknown.push_back(field.key);
            }
        }
    }
    if (!hasEntries || !entries.is_array()) {
        report("scene " + file_ + ": expected an object with an array \"objects\"");
        return;
    }
    for (std::string_view key : walk.unknown) {
        report("scene " + file_ + ": unknown entry \"" + std::string(key) + "\"");
    }
    const simdjson::dom::array list = entries.get_array().value_unsafe();
    walk.byId.reserve(list.size());
    walk.made.reserve(list.size());
    walk.parents.reserve(list.size());
    walk.hasParent.reserve(list.size());
    // Most objects of a scene hold a reference or two.
    deferred_.reserve(2 * list.size());
    std::size_t position = 0;
    for (const element entry : list) {
        readObject(entry, position++, walk);
    }
    readParents(walk);
    bindReferences(walk);
}

void SceneReader::readObject(const element& entry, std::size_t position, Walk& walk) {
    simdjson::dom::object fields;
    if (entry.get(fields)) {
        objectLabel_ = "#" + std::to_string(position);
        object_ = objectLabel_;
        error("expected an object, got " + values::jsonKind(entry));
        object_ = {};
        return;
    }
    Slots<ObjectKeyCount> slots;
    walk.unknown.clear();
    for (const auto field : fields) {
        const std::size_t key = objectKey(field.key);
        if (key == kNone) {
            walk.unknown.push_back(field.key);
        } else {
            slots.set(key, field.value);
        }
    }
    std::string_view id;
    if (!slots.has(Id) || slots.value[Id].get(id) || id.empty()) {
        objectLabel_ = "#" + std::to_string(position);
        object_ = objectLabel_;
        error("needs an \"id\" that is a non-empty string");
        object_ = {};
        return;
    }
    object_ = id;
    // Named at once when the file names it, rather than named by its id and then renamed.
    std::string_view name = id;
    const bool named = slots.has(Name) && !slots.value[Name].get(name);
    auto object = std::make_unique<GameObject>(std::string(named ? name : id));
    object->setId(std::string(id));
    if (!walk.byId.add(id, walk.made.size())) {
        error("duplicate id: another object of this file has it");
    }

    for (std::string_view key : walk.unknown) {
        FieldScope scope(*this, key);
        error("unknown entry");
    }
    for (const std::size_t key : {Name, Tag}) {
        if (!slots.has(key)) {
            continue;
        }
        std::string_view text;
        if (slots.value[key].get(text)) {
            FieldScope scope(*this, key == Name ? "name" : "tag");
            error("expected a string, got " + values::jsonKind(slots.value[key]));
        } else if (key == Tag) {
            // The name was given when the object was made.
            object->setTag(std::string(text));
        }
    }
    if (slots.has(Active)) {
        bool active = false;
        if (slots.value[Active].get(active)) {
            FieldScope scope(*this, "active");
            error("expected a bool, got " + values::jsonKind(slots.value[Active]));
        } else {
            object->setActive(active);
        }
    }
    if (slots.has(Layer)) {
        const element& layer = slots.value[Layer];
        std::int64_t number = -1;
        const bool integer = layer.type() == element_type::INT64 || layer.type() == element_type::UINT64;
        if (!integer || layer.get(number) || number < 0 || number > 31) {
            FieldScope scope(*this, "layer");
            error("expected a layer from 0 to 31, got " + values::jsonText(layer));
        } else {
            object->setLayer(static_cast<int>(number));
        }
    }
    if (slots.has(Pose)) {
        FieldScope scope(*this, "transform");
        readTransform(slots.value[Pose], *object);
    }
    if (slots.has(Components)) {
        readComponents(slots.value[Components], *object, walk);
    }
    walk.parents.push_back(slots.value[Parent]);
    walk.hasParent.push_back(slots.has(Parent) ? 1 : 0);
    walk.made.push_back(std::move(object));
    object_ = {};
}

void SceneReader::readTransform(const element& pose, GameObject& object) {
    simdjson::dom::object parts;
    if (pose.get(parts)) {
        error("expected an object with position, rotation and scale, got " + values::jsonKind(pose));
        return;
    }
    Vector3 position;
    Vector3 rotation = Vector3::zero();
    Vector3 scale = Vector3::one();
    // The last of a name is the one that counts, as for every other entry.
    Slots<3> slots;
    for (const auto part : parts) {
        const std::size_t key = part.key == "position"   ? 0
                                : part.key == "rotation" ? 1
                                : part.key == "scale"    ? 2
                                                         : kNone;
        if (key == kNone) {
            FieldScope scope(*this, "." + std::string(part.key));
            error("unknown entry");
        } else {
            slots.set(key, part.value);
        }
    }
    static constexpr std::array<std::string_view, 3> kParts = {".position", ".rotation", ".scale"};
    Vector3* const targets[] = {&position, &rotation, &scale};
    for (std::size_t key = 0; key < 3; ++key) {
        if (slots.has(key)) {
            FieldScope scope(*this, kParts[key]);
            vector3Type()->read(slots.value[key], targets[key], *this);
        }
    }
    object.transform().setLocalPosition(position);
    object.transform().setLocalEulerAngles(rotation);
    object.transform().setLocalScale(scale);
}

void SceneReader::readComponents(const element& components, GameObject& object, Walk& walk) {
    simdjson::dom::array list;
    if (components.get(list)) {
        FieldScope scope(*this, "components");
        error("expected an array, got " + values::jsonKind(components));
        return;
    }
    object.reserveComponents(list.size());
    std::size_t index = 0;
    for (const element component : list) {
        const std::size_t position = index++;
        simdjson::dom::object fields;
        element typeEntry;
        bool hasType = false;
        walk.fields.clear();
        if (!component.get(fields)) {
            for (const auto field : fields) {
                if (field.key == "type") {
                    typeEntry = field.value;
                    hasType = true;
                } else {
                    walk.fields.push_back(field);
                }
            }
        }
        std::string_view typeName;
        if (!hasType || typeEntry.get(typeName)) {
            componentLabel_ = "#" + std::to_string(position);
            component_ = componentLabel_;
            error("expected an object with a \"type\"");
            continue;
        }
        component_ = typeName;
        const TypeInfo* type = walk.type(typeName);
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
        walk.fieldValues.assign(type->fields.size(), element());
        walk.fieldPresent.assign(type->fields.size(), 0);
        for (const auto& field : walk.fields) {
            const FieldInfo* info = type->field(field.key);
            if (info == nullptr) {
                FieldScope scope(*this, field.key);
                error("unknown field");
                continue;
            }
            const auto at = static_cast<std::size_t>(info - type->fields.data());
            walk.fieldValues[at] = field.value;
            walk.fieldPresent[at] = 1;
        }
        // Fields are set in the order the type declares them, as a constructor would, whatever order the
        // file lists them in: a property's setter may rely on a field declared before it.
        for (std::size_t at = 0; at < type->fields.size(); ++at) {
            if (walk.fieldPresent[at] == 0) {
                continue;
            }
            const FieldInfo& field = type->fields[at];
            FieldScope scope(*this, field.name);
            const std::size_t referencesBefore = deferred_.size();
            field.load(self, walk.fieldValues[at], *this);
            if (deferred_.size() != referencesBefore && field.locate(self).read) {
                // Accessor-backed values are set from a copy, which a later reference could not reach.
                deferred_.resize(referencesBefore);
                error("this field cannot hold references");
            }
        }
    }
    component_ = {};
}

void SceneReader::readParents(Walk& walk) {
    const std::size_t count = walk.made.size();
    std::vector<std::size_t> parentOf(count, kNone);
    for (std::size_t i = 0; i < count; ++i) {
        if (walk.hasParent[i] == 0 || walk.parents[i].is_null()) {
            continue;
        }
        object_ = walk.made[i]->id();
        FieldScope scope(*this, "parent");
        std::string_view parentId;
        if (walk.parents[i].get(parentId)) {
            error("expected an object id, got " + values::jsonKind(walk.parents[i]));
        } else if (const std::size_t parent = walk.byId.find(parentId); parent == kNone) {
            error("reference to nothing: no object \"" + std::string(parentId) + "\"");
        } else {
            parentOf[i] = parent;
        }
    }
    object_ = {};

    // A chain that comes back to where it started is refused at the object listed last in it, the one
    // that would close it; each chain is walked once, so that a deep hierarchy reads in linear time.
    enum : char { Unseen, OnPath, Done };
    std::vector<char> state(count, Unseen);
    std::vector<char> closes(count, 0);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < count; ++start) {
        path.clear();
        std::size_t at = start;
        while (at != kNone && state[at] == Unseen) {
            state[at] = OnPath;
            path.push_back(at);
            at = parentOf[at];
        }
        if (at != kNone && state[at] == OnPath) {
            std::size_t last = at;
            for (auto member = path.rbegin(); *member != at; ++member) {
                last = std::max(last, *member);
            }
            closes[last] = 1;
        }
        for (std::size_t member : path) {
            state[member] = Done;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (closes[i] != 0) {
            const std::size_t parent = parentOf[i];
            object_ = walk.made[i]->id();
            FieldScope scope(*this, "parent");
            error("\"" + walk.made[parent]->id() + "\" is inside this object, so it cannot be its parent");
            parentOf[i] = kNone;
        }
    }
    object_ = {};

    // Deepest first: each object is put under a parent that is not yet under anything, so that no step
    // walks a chain. Siblings keep file order.
    std::vector<std::size_t> depth(count, kNone);
    std::size_t deepest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        path.clear();
        std::size_t at = i;
        while (at != kNone && depth[at] == kNone) {
            path.push_back(at);
            at = parentOf[at];
        }
        std::size_t below = at == kNone ? 0 : depth[at] + 1;
        for (auto member = path.rbegin(); member != path.rend(); ++member) {
            depth[*member] = below++;
        }
        deepest = std::max(deepest, depth[i]);
    }
    if (deepest + 1 > kDeepestHierarchy) {
        // One line for the first object too deep, rather than one for each below it.
        for (std::size_t i = 0; i < count; ++i) {
            if (depth[i] + 1 > kDeepestHierarchy) {
                object_ = walk.made[i]->id();
                FieldScope scope(*this, "parent");
                error("the hierarchy is deeper than " + std::to_string(kDeepestHierarchy) +
                      " levels here, the most a scene may have");
                object_ = {};
                return;
            }
        }
    }
    std::vector<std::size_t> start(deepest + 2, 0);
    for (std::size_t i = 0; i < count; ++i) {
        ++start[depth[i] + 1];
    }
    for (std::size_t d = 1; d < start.size(); ++d) {
        start[d] += start[d - 1];
    }
    std::vector<std::size_t> byDepth(count);
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        byDepth[next[depth[i]]++] = i;
    }
    for (std::size_t d = deepest; d > 0; --d) {
        for (std::size_t k = start[d]; k < start[d + 1]; ++k) {
            const std::size_t child = byDepth[k];
            walk.made[child]->transform().setParent(&walk.made[parentOf[child]]->transform(), false);
        }
    }
}

void SceneReader::bindReferences(const Walk& walk) {
    for (Deferred& reference : deferred_) {
        const std::size_t target = walk.byId.find(reference.objectId);
        if (target == kNone) {
            report(context(reference.object, reference.component, reference.field) +
                   ": reference to nothing: no object \"" + std::string(reference.objectId) + "\"");
            continue;
        }
        std::string why;
        if (!reference.bind(*walk.made[target], why)) {
            report(context(reference.object, reference.component, reference.field) + ": " + why);
        }
    }
}

}  // namespace platform
