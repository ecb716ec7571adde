/*
 * Keeps the process-wide table of described types and enumerations, filled by static initialisers
 * and then read by name or C++ type.
 */
#include "platform/core/TypeRegistry.h"

#include <iostream>

namespace platform {

TypeRegistry::Storage& TypeRegistry::storage() {
    // Built on the first call, so initialisers in other source files can register in whatever
    // order they run.
    static Storage instance;
    return instance;
}

TypeInfo& TypeRegistry::emplace(std::string name, std::type_index type) {
    Storage& all = storage();
    if (auto existing = all.byName.find(name); existing != all.byName.end()) {
        // Two types under one name is a programming error; the first keeps the name.
        std::cerr << "type registry: \"" << name << "\" is registered twice\n";
        // The caller still gets an entry to describe, but it has no name and neither map leads to
        // it.
        all.types.emplace_back();
        return all.types.back();
    }
    TypeInfo& info = all.types.emplace_back();
    info.name = std::move(name);
    info.cppType = type;
    all.byName.emplace(info.name, &info);
    // emplace keeps an existing entry, so a type registered under two names is found by type as
    // the first.
    all.byType.emplace(type, &info);
    return info;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    const Storage& all = storage();
    auto found = all.byName.find(std::string(name));
    return found == all.byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
    const Storage& all = storage();
    auto found = all.byType.find(type);
    return found == all.byType.end() ? nullptr : found->second;
}

const std::vector<std::pair<std::string, long long>>* TypeRegistry::enumMembers(std::type_index type) {
    const Storage& all = storage();
    auto found = all.enums.find(type);
    return found == all.enums.end() ? nullptr : &found->second;
}

}  // namespace platform
