#pragma once

#include <simdjson.h>

#include <any>
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneReader.h"
#include "platform/core/ValueType.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {

class Behaviour;
class GameObject;
class TypeInfo;

// The value type of T: ValueTraits<T>::get() for every type a field, an argument or a result can have.
// Any class without traits of its own is a record (see the end of this file).
template <class T, class Enable = void>
struct ValueTraits;

template <class T>
const ValueType* valueType() {
    return ValueTraits<std::remove_cvref_t<T>>::get();
}

// The built-in value types.
const ValueType* boolType();
const ValueType* intType();
const ValueType* floatType();
const ValueType* doubleType();
const ValueType* stringType();
const ValueType* vector2Type();
const ValueType* vector3Type();
const ValueType* colorType();
const ValueType* quaternionType();

template <>
struct ValueTraits<bool> {
    static const ValueType* get() { return boolType(); }
};
template <>
struct ValueTraits<int> {
    static const ValueType* get() { return intType(); }
};
template <>
struct ValueTraits<float> {
    static const ValueType* get() { return floatType(); }
};
template <>
struct ValueTraits<double> {
    static const ValueType* get() { return doubleType(); }
};
template <>
struct ValueTraits<std::string> {
    static const ValueType* get() { return stringType(); }
};
template <>
struct ValueTraits<Vector2> {
    static const ValueType* get() { return vector2Type(); }
};
template <>
struct ValueTraits<Vector3> {
    static const ValueType* get() { return vector3Type(); }
};
template <>
struct ValueTraits<Color> {
    static const ValueType* get() { return colorType(); }
};
template <>
struct ValueTraits<Quaternion> {
    static const ValueType* get() { return quaternionType(); }
};

namespace values {

// Text helpers shared by the value types and the console. Strings print with \n, \r, \t and \\ escaped and
// other control characters as \xNN, so that an answer is one line; unescape reads that form back.
std::string escape(std::string_view text);
std::string unescape(std::string_view text);
// Splits "[a, b, [c, d]]" into its top-level items; false when the text is no list.
bool splitList(std::string_view text, std::vector<std::string>& items);
// What a file's value is, for error lines: "a string", "a number with a fraction".
std::string jsonKind(const simdjson::dom::element& in);
// A file's value written back compactly, keys sorted, for error lines that quote it.
std::string jsonText(const simdjson::dom::element& in);
// Whether a file's number is written without a fraction or an exponent.
inline bool isInteger(const simdjson::dom::element& in) {
    const auto type = in.type();
    return type == simdjson::dom::element_type::INT64 || type == simdjson::dom::element_type::UINT64;
}
std::string typeNameOf(std::type_index type);

// The object a console value names: by id, else by name, among the live objects.
GameObject* findObject(std::string_view idOrName);

// Typed value types implement the type-erased half once.
template <class T>
class TypedValueType : public ValueType {
  public:
    [[nodiscard]] std::any make() const override { return T{}; }
    [[nodiscard]] void* address(std::any& value) const override { return std::any_cast<T>(&value); }
};

// Enumerations: by member name in files and on the console; numbers are accepted too.
template <class E>
class EnumValueType final : public TypedValueType<E> {
  public:
    [[nodiscard]] std::string describe() const override { return "a " + typeNameOf(typeid(E)); }

    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override {
        std::string why;
        std::string_view name;
        if (isInteger(in)) {
            // A number past the range of long long wraps, and so names no member.
            const auto number = in.type() == simdjson::dom::element_type::INT64
                                    ? in.get_int64().value_unsafe()
                                    : static_cast<long long>(in.get_uint64().value_unsafe());
            if (!fromNumber(number, value, why)) {
                reader.error(why);
            }
        } else if (in.get(name)) {
            reader.error("expected " + describe() + " (a member name), got " + jsonKind(in));
        } else if (!parse(name, value, why)) {
            reader.error(why);
        }
    }

    [[nodiscard]] std::string format(const void* value) const override;
    bool parse(std::string_view text, void* value, std::string& why) const override;

  private:
    bool fromNumber(long long number, void* value, std::string& why) const;
    static const std::vector<std::pair<std::string, long long>>* members();
};

const std::vector<std::pair<std::string, long long>>* enumMembersOf(std::type_index type);

template <class E>
const std::vector<std::pair<std::string, long long>>* EnumValueType<E>::members() {
    // Kept once found, since every enumeration field a scene holds reads through here; a member table
    // stays where it is once registered.
    static const auto* const known = enumMembersOf(typeid(E));
    return known != nullptr ? known : enumMembersOf(typeid(E));
}

template <class E>
std::string EnumValueType<E>::format(const void* value) const {
    const auto number = static_cast<long long>(*static_cast<const E*>(value));
    if (const auto* table = members()) {
        for (const auto& [name, member] : *table) {
            if (member == number) {
                return name;
            }
        }
    }
    return std::to_string(number);
}

template <class E>
bool EnumValueType<E>::fromNumber(long long number, void* value, std::string& why) const {
    if (const auto* table = members()) {
        for (const auto& member : *table) {
            if (member.second == number) {
                *static_cast<E*>(value) = static_cast<E>(number);
                return true;
            }
        }
    }
    why = std::to_string(number) + " is no member of " + typeNameOf(typeid(E));
    return false;
}

template <class E>
bool EnumValueType<E>::parse(std::string_view text, void* value, std::string& why) const {
    if (const auto* table = members()) {
        for (const auto& [name, member] : *table) {
            if (name == text) {
                *static_cast<E*>(value) = static_cast<E>(member);
                return true;
            }
        }
    }
    long long number = 0;
    const char* end = text.data() + text.size();
    if (auto result = std::from_chars(text.data(), end, number);
        result.ec == std::errc() && result.ptr == end) {
        return fromNumber(number, value, why);
    }
    why = "\"" + std::string(text) + "\" is no member of " + typeNameOf(typeid(E));
    return false;
}

// Arrays: JSON arrays in files, "[a, b]" on the console; "[i]" walks to an element.
template <class T>
class ArrayValueType final : public TypedValueType<std::vector<T>> {
    static_assert(!std::is_same_v<T, bool>,
                  "use std::vector<char> or a record: vector<bool> has no elements");

  public:
    [[nodiscard]] std::string describe() const override {
        return "an array of " + stripArticle(element()->describe());
    }

    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override {
        auto& items = *static_cast<std::vector<T>*>(value);
        simdjson::dom::array list;
        if (in.get(list)) {
            reader.error("expected " + describe() + ", got " + jsonKind(in));
            return;
        }
        // Sized first: a reference in an element is bound later through the element's address.
        items.assign(list.size(), T{});
        std::size_t i = 0;
        for (const simdjson::dom::element item : list) {
            SceneReader::FieldScope scope(reader, "[" + std::to_string(i) + "]");
            element()->read(item, &items[i++], reader);
        }
    }

    [[nodiscard]] std::string format(const void* value) const override {
        const auto& items = *static_cast<const std::vector<T>*>(value);
        std::string text = "[";
        for (std::size_t i = 0; i < items.size(); ++i) {
            text += (i == 0 ? "" : ", ") + element()->format(&items[i]);
        }
        return text + "]";
    }

    bool parse(std::string_view text, void* value, std::string& why) const override {
        std::vector<std::string> parts;
        if (!splitList(text, parts)) {
            why = "expected " + describe() + " written as [a, b]";
            return false;
        }
        std::vector<T> items(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (!element()->parse(parts[i], &items[i], why)) {
                return false;
            }
        }
        *static_cast<std::vector<T>*>(value) = std::move(items);
        return true;
    }

    std::optional<Location> element(void* value, std::size_t index, std::string& why) const override {
        auto& items = *static_cast<std::vector<T>*>(value);
        if (index >= items.size()) {
            why =
                "index " + std::to_string(index) + " is outside the array of " + std::to_string(items.size());
            return std::nullopt;
        }
        return Location{&items[index], element()};
    }

  private:
    static const ValueType* element() { return valueType<T>(); }
    static std::string stripArticle(std::string text) {
        for (std::string_view article : {"a ", "an "}) {
            if (text.starts_with(article)) {
                return text.substr(article.size());
            }
        }
        return text;
    }
};

// The part of references that does not depend on the target's type.
class ReferenceValueType : public ValueType {
  public:
    explicit ReferenceValueType(std::type_index target) : target_(target) {}
    [[nodiscard]] std::string describe() const override;
    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override;
    [[nodiscard]] std::string format(const void* value) const override;
    bool parse(std::string_view text, void* value, std::string& why) const override;
    std::optional<Location> member(void* value, std::string_view name, std::string& why) const override;

  protected:
    // The target of a reference held at value, as the object it is on and, for components, itself.
    virtual GameObject* objectOf(const void* value) const = 0;
    virtual void* targetOf(const void* value) const = 0;
    // The target as a behaviour, for references to components.
    virtual Behaviour* behaviourOf(const void* value) const = 0;
    // Points the reference at the target found on object; false when the object has none.
    virtual bool bind(void* value, GameObject* object) const = 0;

  private:
    std::type_index target_;
};

template <class T>
class RefValueType final : public ReferenceValueType {
  public:
    RefValueType() : ReferenceValueType(typeid(T)) {}
    [[nodiscard]] std::any make() const override { return Ref<T>{}; }
    [[nodiscard]] void* address(std::any& value) const override { return std::any_cast<Ref<T>>(&value); }

  protected:
    GameObject* objectOf(const void* value) const override;
    void* targetOf(const void* value) const override { return static_cast<const Ref<T>*>(value)->get(); }
    Behaviour* behaviourOf(const void* value) const override {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            return static_cast<const Ref<T>*>(value)->get();
        } else {
            return nullptr;
        }
    }
    bool bind(void* value, GameObject* object) const override;
};

// Records: a registered plain type whose fields are read from a JSON object and walked by ".name".
class RecordValueTypeBase : public ValueType {
  public:
    explicit RecordValueTypeBase(std::type_index type) : type_(type) {}
    [[nodiscard]] std::string describe() const override;
    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override;
    [[nodiscard]] std::string format(const void* value) const override;
    bool parse(std::string_view text, void* value, std::string& why) const override;
    std::optional<Location> member(void* value, std::string_view name, std::string& why) const override;

  private:
    [[nodiscard]] const TypeInfo* info() const;
    std::type_index type_;
};

template <class T>
class RecordValueType final : public RecordValueTypeBase {
  public:
    RecordValueType() : RecordValueTypeBase(typeid(T)) {}
    [[nodiscard]] std::any make() const override { return T{}; }
    [[nodiscard]] void* address(std::any& value) const override { return std::any_cast<T>(&value); }
};

}  // namespace values

template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const ValueType* get() {
        static const values::EnumValueType<E> type;
        return &type;
    }
};

template <class T>
struct ValueTraits<std::vector<T>, void> {
    static const ValueType* get() {
        static const values::ArrayValueType<T> type;
        return &type;
    }
};

template <class T>
struct ValueTraits<Ref<T>, void> {
    static const ValueType* get() {
        static const values::RefValueType<T> type;
        return &type;
    }
};

// Any other class is a record; it must be registered with REGISTER_TYPE.
template <class T, class Enable>
struct ValueTraits {
    static_assert(
        std::is_class_v<T> && std::is_default_constructible_v<T>,
        "fields, arguments and results are numbers, strings, enums, vectors, references or records");
    static const ValueType* get() {
        static const values::RecordValueType<T> type;
        return &type;
    }
};

}  // namespace platform

#include "platform/core/GameObject.h"

template <class T>
platform::GameObject* platform::values::RefValueType<T>::objectOf(const void* value) const {
    T* target = static_cast<const Ref<T>*>(value)->get();
    if constexpr (std::is_same_v<T, GameObject>) {
        return target;
    } else {
        return target != nullptr ? &target->gameObject() : nullptr;
    }
}

template <class T>
bool platform::values::RefValueType<T>::bind(void* value, GameObject* object) const {
    auto& reference = *static_cast<Ref<T>*>(value);
    if (object == nullptr) {
        reference = nullptr;
        return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        reference = object;
        return true;
    } else {
        T* component = object->getComponent<T>();
        reference = component;
        return component != nullptr;
    }
}
