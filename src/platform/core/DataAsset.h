#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/ValueTypes.h"

namespace platform {

// Configuration stored with the scenes but outside them: assets/data/<name>.json read into a registered
// type, field by field as a scene file sets a component, and checked whole. An asset is read once and lives
// as long as the program; scene fields name it by its file name ("playerData": "player"). Its fields hold
// values (numbers, strings, arrays, records), never references to scene objects, which come and go.
class DataAsset : public Object {
  public:
    [[nodiscard]] const std::string& assetName() const { return name_; }
    // The asset as its own type, for its registered fields.
    [[nodiscard]] void* self() { return self_(*this); }

    // The asset of that name as a T, read on first use; nullptr (after one error line) when the file is
    // missing or broken, or holds another type.
    template <class T>
    requires std::derived_from<T, DataAsset>
    static T* load(std::string_view name) {
        return static_cast<T*>(load(
            name, std::type_index(typeid(T)),
            []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); },
            [](DataAsset& asset) -> void* { return static_cast<T*>(&asset); }));
    }

    // Forgets every asset read so far (their references read as empty), so the next load reads the files.
    static void unloadAll();

  protected:
    // Runs once the file has been read whole and checked.
    virtual void loaded() {}

  private:
    using Make = std::unique_ptr<DataAsset> (*)();
    // The asset as its own type, where the type's fields are found.
    using Self = void* (*)(DataAsset&);
    static DataAsset* load(std::string_view name, std::type_index type, Make make, Self self);

    std::string name_;
    std::type_index type_ = typeid(void);
    Self self_ = nullptr;
};

namespace values {

// The part of data-asset references that does not depend on the asset's type.
class DataAssetRefValueTypeBase : public ValueType {
  public:
    explicit DataAssetRefValueTypeBase(std::type_index type) : type_(type) {}
    [[nodiscard]] std::string describe() const override;
    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override;
    [[nodiscard]] std::string format(const void* value) const override;
    bool parse(std::string_view text, void* value, std::string& why) const override;
    std::optional<Location> member(void* value, std::string_view name, std::string& why) const override;

  protected:
    [[nodiscard]] virtual DataAsset* targetOf(const void* value) const = 0;
    // Points the reference at the named asset (none for an empty name); false when it cannot be read.
    virtual bool bind(void* value, std::string_view name) const = 0;

  private:
    std::type_index type_;
};

template <class T>
class DataAssetRefValueType final : public DataAssetRefValueTypeBase {
  public:
    DataAssetRefValueType() : DataAssetRefValueTypeBase(typeid(T)) {}
    [[nodiscard]] std::any make() const override { return Ref<T>{}; }
    [[nodiscard]] void* address(std::any& value) const override { return std::any_cast<Ref<T>>(&value); }

  protected:
    DataAsset* targetOf(const void* value) const override { return static_cast<const Ref<T>*>(value)->get(); }
    bool bind(void* value, std::string_view name) const override {
        T* asset = name.empty() ? nullptr : DataAsset::load<T>(name);
        *static_cast<Ref<T>*>(value) = asset;
        return name.empty() || asset != nullptr;
    }
};

}  // namespace values

// A reference to a data asset is written as the asset's name.
template <class T>
requires std::derived_from<T, DataAsset>
struct ValueTraits<Ref<T>, void> {
    static const ValueType* get() {
        static const values::DataAssetRefValueType<T> type;
        return &type;
    }
};

}  // namespace platform
