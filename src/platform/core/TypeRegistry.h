#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {

template <class T>
class TypeBuilder;

// Every type that scene files, bindings or the console can name. Types register themselves once, from a
// static initialiser (REGISTER_TYPE), before main runs.
class TypeRegistry {
  public:
    template <class T>
    static bool add(std::string name, void (*describe)(TypeBuilder<T>&));

    [[nodiscard]] static const TypeInfo* find(std::string_view name);
    template <class T>
    [[nodiscard]] static const TypeInfo* find() {
        return find(std::type_index(typeid(T)));
    }
    [[nodiscard]] static const TypeInfo* find(std::type_index type);
    [[nodiscard]] static const std::deque<TypeInfo>& all() { return storage().types; }

    // Enumerations print and parse by member name.
    template <class E>
    static bool addEnum(std::vector<std::pair<std::string, E>> members);
    [[nodiscard]] static const std::vector<std::pair<std::string, long long>>* enumMembers(
        std::type_index type);

  private:
    struct Storage {
        std::deque<TypeInfo> types;  // a deque, so that TypeInfo addresses stay put as types are added
        std::unordered_map<std::string, TypeInfo*> byName;
        std::unordered_map<std::type_index, TypeInfo*> byType;
        std::unordered_map<std::type_index, std::vector<std::pair<std::string, long long>>> enums;
    };
    static Storage& storage();
    static TypeInfo& emplace(std::string name, std::type_index type);
};

template <class E>
bool TypeRegistry::addEnum(std::vector<std::pair<std::string, E>> members) {
    auto& table = storage().enums[std::type_index(typeid(E))];
    table.clear();
    for (auto& [name, value] : members) {
        table.emplace_back(std::move(name), static_cast<long long>(value));
    }
    return true;
}

}  // namespace platform

#include "platform/core/TypeBuilder.h"

template <class T>
bool platform::TypeRegistry::add(std::string name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = emplace(std::move(name), std::type_index(typeid(T)));
    TypeBuilder<T> builder(info);
    describe(builder);
    return true;
}

#define PLATFORM_CONCAT_INNER(a, b) a##b
#define PLATFORM_CONCAT(a, b) PLATFORM_CONCAT_INNER(a, b)

// Registers a type under a name and describes its fields, operations and tasks:
//   REGISTER_TYPE_AS(Morvane::AdManager, "AdManager") { type.field("x", &AdManager::x); }
#define REGISTER_TYPE_AS(Type, Name)                                                            \
    static void PLATFORM_CONCAT(describeType_, __LINE__)(::platform::TypeBuilder<Type> & type); \
    [[maybe_unused]] static const bool PLATFORM_CONCAT(typeRegistered_, __LINE__) =             \
        ::platform::TypeRegistry::add<Type>(Name, &PLATFORM_CONCAT(describeType_, __LINE__));   \
    static void PLATFORM_CONCAT(describeType_,                                                  \
                                __LINE__)([[maybe_unused]] ::platform::TypeBuilder<Type> & type)

#define REGISTER_TYPE(Type) REGISTER_TYPE_AS(Type, #Type)

// Registers an enumeration's member names: REGISTER_ENUM(Reachability, {{"None", Reachability::None}, ...});
#define REGISTER_ENUM(Type, ...)                                                    \
    [[maybe_unused]] static const bool PLATFORM_CONCAT(enumRegistered_, __LINE__) = \
        ::platform::TypeRegistry::addEnum<Type>(__VA_ARGS__)
