/*
 * Reads data assets from JSON files into registered types and keeps them in one process-wide map
 * keyed by file path. load() checks the name, looks in the map, and only then parses the file,
 * fills a new object field by field and stores it if no problem was reported. The value type below
 * lets scene files and console paths use such assets by name: read() and parse() go through
 * bind(), which calls load(), while member() steps from a reference into the asset's own fields.
 */
#include "platform/core/DataAsset.h"

#include <simdjson.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneReader.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// Read assets by file, so that engines over different asset folders (tests) never share one.
std::map<std::string, std::unique_ptr<DataAsset>>& loadedAssets() {
    static std::map<std::string, std::unique_ptr<DataAsset>> assets;
    return assets;
}

std::filesystem::path dataDirectory() {
    // Without a running engine there is no scene manager to ask, so the folder fixed at build time
    // is used.
    const std::filesystem::path assets = Runtime::running() ? Runtime::scenes().assetDirectory()
                                                            : std::filesystem::path(STRIKEFORCE_ASSET_DIR);
    return assets / "data";
}

// A name is a file name in the data folder, never a path out of it.
bool validName(std::string_view name) {
    // Dots and slashes are refused, so ../player never becomes a path. The cast matters because
    // isalnum is undefined for negative char values.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

// Every field but the static ones must be set, so that a catalogue never comes up short by omission.
void readFields(const TypeInfo& type, const simdjson::dom::element& document, void* self,
                SceneReader& reader) {
    simdjson::dom::object entries;
    // simdjson returns an error code here, so a true condition means the document is not an
    // object.
    if (document.get(entries)) {
        reader.error("expected an object of the fields of " + type.name + ", got " +
                     values::jsonKind(document));
        return;
    }
    // Each entry looked up once; the last of a name is the one that counts.
    std::vector<simdjson::dom::element> values(type.fields.size());
    // Tells a field that was absent from one that was given, which a default-constructed element
    // can't do.
    std::vector<char> present(type.fields.size(), 0);
    for (const auto [key, value] : entries) {
        const FieldInfo* field = type.field(key);
        if (field == nullptr || field->isStatic) {
            SceneReader::FieldScope scope(reader, key);
            reader.error(field == nullptr ? "unknown field" : "a static field is not stored in the asset");
            continue;
        }
        // The field points into type.fields, so the difference is its index: the third field gives
        // 2.
        const auto at = static_cast<std::size_t>(field - type.fields.data());
        values[at] = value;
        present[at] = 1;
    }
    for (std::size_t at = 0; at < type.fields.size(); ++at) {
        const FieldInfo& field = type.fields[at];
        if (field.isStatic) {
            continue;
        }
        SceneReader::FieldScope scope(reader, field.name);
        if (present[at] == 0) {
            reader.error("missing");
            continue;
        }
        // Loading runs in the order of the type's fields, whatever the order in the file, and goes
        // on after a problem so that the reader collects them all.
        field.load(self, values[at], reader);
    }
}

}  // namespace

DataAsset* DataAsset::load(std::string_view name, std::type_index type, Make make, Self self) {
    const TypeInfo* info = TypeRegistry::find(type);
    const std::string typeName = info != nullptr ? info->name : values::typeNameOf(type);
    if (!validName(name)) {
        Log::error("data asset \"{}\": not a name of a file in the data folder", name);
        return nullptr;
    }
    const std::filesystem::path file = dataDirectory() / (std::string(name) + ".json");
    auto& assets = loadedAssets();
    if (auto found = assets.find(file.string()); found != assets.end()) {
        // The type must match exactly, not just be related, since the template load() casts the
        // result to T unchecked.
        if (found->second->type_ != type) {
            Log::error("data asset {}: it holds a {}, not a {}", file.string(),
                       TypeRegistry::find(found->second->type_)->name, typeName);
            return nullptr;
        }
        return found->second.get();
    }
    if (info == nullptr) {
        Log::error("data asset {}: {} is not registered", file.string(), typeName);
        return nullptr;
    }
    std::ifstream in(file);
    if (!in) {
        Log::error("data asset {}: cannot be read", file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string contents = text.str();
    // The parser owns the memory that document points into, so it has to live until readFields is
    // done.
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    if (parser.parse(contents).get(document)) {
        Log::error("data asset {}: not valid JSON", file.string());
        return nullptr;
    }
    std::unique_ptr<DataAsset> asset = make();
    SceneReader reader("data asset " + file.string());
    readFields(*info, document, self(*asset), reader);
    // Returning here destroys the half-filled asset. Nothing is stored, so the next load of this
    // name reads the file again.
    if (reader.failed()) {
        const auto& problems = reader.problems();
        // The reader names scenes; this is no scene.
        std::string line = problems.front();
        if (line.starts_with("scene ")) {
            line.erase(0, 6);
        }
        if (problems.size() > 1) {
            // Only the first problem is printed in full: with three, the line ends in (and 2 more
            // problems).
            line += fmt::format(" (and {} more problems)", problems.size() - 1);
        }
        Log::error("{}", line);
        return nullptr;
    }
    asset->name_ = name;
    asset->type_ = type;
    asset->self_ = self;
    DataAsset* loaded = asset.get();
    // Stored before loaded() runs, so a load of the same name from inside it finds this object
    // instead of reading the file again. The raw pointer is taken earlier because the move empties
    // asset.
    assets.emplace(file.string(), std::move(asset));
    loaded->loaded();
    return loaded;
}

void DataAsset::unloadAll() {
    // Destroys the assets, so plain pointers that load() returned earlier must not be used
    // afterwards.
    loadedAssets().clear();
}

namespace values {

std::string DataAssetRefValueTypeBase::describe() const {
    return "a data asset " + typeNameOf(type_);
}

void DataAssetRefValueTypeBase::read(const simdjson::dom::element& in, void* value,
                                     SceneReader& reader) const {
    if (in.is_null()) {
        // An empty name makes bind() clear the reference and succeed, so null is a valid value.
        bind(value, {});
        return;
    }
    std::string_view text;
    if (in.get(text)) {
        reader.error("expected the name of " + describe() + ", got " + jsonKind(in));
        return;
    }
    const std::string name(text);
    if (!bind(value, name)) {
        reader.error("data asset \"" + name + "\" cannot be loaded (see the log)");
    }
}

std::string DataAssetRefValueTypeBase::format(const void* value) const {
    const DataAsset* asset = targetOf(value);
    return asset != nullptr ? asset->assetName() : "none";
}

bool DataAssetRefValueTypeBase::parse(std::string_view text, void* value, std::string& why) const {
    if (text == "none") {
        bind(value, {});
        return true;
    }
    // A failed bind() has already cleared the reference, so the previous asset is not kept.
    if (!bind(value, text)) {
        why = "data asset \"" + std::string(text) + "\" cannot be loaded (see the log)";
        return false;
    }
    return true;
}

std::optional<Location> DataAssetRefValueTypeBase::member(void* value, std::string_view name,
                                                          std::string& why) const {
    DataAsset* asset = targetOf(value);
    if (asset == nullptr) {
        why = "the reference is empty";
        return std::nullopt;
    }
    const TypeInfo* info = TypeRegistry::find(type_);
    const FieldInfo* field = info != nullptr ? info->field(name) : nullptr;
    if (field == nullptr) {
        why = describe() + " has no field \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    // The location lies in the shared asset, not in the reference, so a change made through it
    // shows in every reference to that asset.
    return field->locate(asset->self());
}

}  // namespace values
}  // namespace platform
