/*
 * Turns values to and from text and scene-file JSON, one stateless description per C++ type.
 * Reading from a file reports a mismatch to the SceneReader, while parsing console text returns
 * false with a reason in why. Numbers, strings and vectors are checked in a local first, so
 * refused input leaves the old value in place. References and records lean on TypeRegistry for
 * names and fields, so they work once the types they name are registered. The accessors at the end
 * hand out the shared instances.
 */
#include "platform/core/ValueTypes.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/ObjectProperties.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace values {

// Makes text fit on one line and can be undone by unescape(). Bytes from 0x80 up pass through
// unchanged, which keeps UTF-8 readable.
std::string escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, because a plain char may be negative and would then pass the test for control
        // characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Any other control character would break the one-line answer or the terminal.
            out += "\\x";
            // High half first: byte 0x1b gives '1' and then 'b', so "\x1b".
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// The value of one hex digit in either case, or -1, which unescape() uses to tell whether "\x"
// really starts a byte.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

// The reverse of escape(). It never fails: an escape it doesn't know gives the character after the
// backslash, so "\q" becomes "q".
std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // i now stands on the 'x', so both digits must lie at i + 1 and i + 2. With fewer than two
        // valid digits the 'x' is kept as a plain letter and what follows is read normally.
        if (next == 'x' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            // "\x41" gives 4 * 16 + 1 = 65, the letter 'A'.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
        }
    }
    return out;
}

// Splits "[a, b]" at its top-level commas. Nested brackets and quoted text stay whole and keep
// their marks: [1, [2, 3], "a,b"] gives three items, 1, [2, 3] and "a,b". When it returns false,
// items may already hold some of the pieces.
bool splitList(std::string_view text, std::vector<std::string>& items) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ') {
            s.remove_prefix(1);
        }
        while (!s.empty() && s.back() == ' ') {
            s.remove_suffix(1);
        }
        return s;
    };
    text = trim(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    text = trim(text.substr(1, text.size() - 2));
    items.clear();
    // "[]" is an empty list, not a list of one empty item.
    if (text.empty()) {
        return true;
    }
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && quoted) {
            // Skips the escaped character, so that \" inside quotes doesn't end them.
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '[' || c == '{')) {
            // One counter serves both kinds of bracket; a comma splits only while it is zero.
            ++depth;
        } else if (!quoted && (c == ']' || c == '}')) {
            --depth;
        } else if (!quoted && depth == 0 && c == ',') {
            items.emplace_back(trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The last item has no comma after it, so it is added here. In "[1,]" that item is empty, and
    // it is left to the caller to refuse it.
    items.emplace_back(trim(text.substr(start)));
    return depth == 0 && !quoted;
}

// Names the kind of a JSON value for the "got ..." half of an error line. Both whole-number kinds,
// signed and unsigned, fall to the default.
std::string jsonKind(const simdjson::dom::element& in) {
    switch (in.type()) {
        case simdjson::dom::element_type::NULL_VALUE:
            return "null";
        case simdjson::dom::element_type::BOOL:
            return "a bool";
        case simdjson::dom::element_type::STRING:
            return "a string";
        case simdjson::dom::element_type::ARRAY:
            return "an array";
        case simdjson::dom::element_type::OBJECT:
            return "an object";
        case simdjson::dom::element_type::DOUBLE:
            return "a number with a fraction";
        default:
            return "a number";
    }
}

namespace {

void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Shortest round-trip digits, laid out as plain decimals from 1e-4 up to 1e15 and with an exponent of at
// least two digits beyond: "1.5", "3.0", "0.001", "1e+300", "2.5e-05".
void appendDouble(std::string& out, double value) {
    // signbit also catches negative zero, which a comparison with 0 would miss; it prints as
    // "-0.0".
    if (std::signbit(value)) {
        out += '-';
        value = -value;
    }
    if (value == 0) {
        out += "0.0";
        return;
    }
    char buffer[32];
    // The scientific form has one digit before the point, so the digits and the exponent can be
    // taken apart and laid out again below.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits(scientific.substr(0, e));
    if (digits.size() > 1) {
        digits.erase(1, 1);  // the point after the first digit
    }
    int exponent = 0;
    // from_chars accepts a leading '-' but not a '+', so a plus sign is stepped over and a minus
    // is kept.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    const auto length = static_cast<int>(digits.size());
    const int point = exponent + 1;  // digits before the decimal point
    // Whole numbers: 1200 is "1.2e+03", digits "12" and point 4, so two zeros are added for
    // "1200.0". The ".0" keeps it apart from an integer in messages.
    if (length <= point && point <= 15) {
        out += digits;
        out.append(static_cast<std::size_t>(point - length), '0');
        out += ".0";
    } else if (0 < point && point <= 15) {
        out += digits.substr(0, static_cast<std::size_t>(point));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(point));
    } else if (-4 < point && point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else {
        out += digits[0];
        if (length > 1) {
            out += '.';
            out += digits.substr(1);
        }
        // Back to the exponent of scientific form: 2.5e-05 has point -4, one past the limit for
        // plain decimals, and shows -5.
        const int shown = point - 1;
        out += shown < 0 ? "e-" : "e+";
        const int magnitude = std::abs(shown);
        // Pads to two digits, so that 5 is written "05".
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    }
}

// Appends a value as compact JSON, calling itself for array items and object fields. The switch
// has already settled the type, which is why the getters' error codes are not looked at.
void appendJson(std::string& out, const simdjson::dom::element& in) {
    switch (in.type()) {
        case simdjson::dom::element_type::NULL_VALUE:
            out += "null";
            break;
        case simdjson::dom::element_type::BOOL:
            out += in.get_bool().value_unsafe() ? "true" : "false";
            break;
        case simdjson::dom::element_type::INT64:
            out += std::to_string(in.get_int64().value_unsafe());
            break;
        case simdjson::dom::element_type::UINT64:
            out += std::to_string(in.get_uint64().value_unsafe());
            break;
        case simdjson::dom::element_type::DOUBLE:
            appendDouble(out, in.get_double().value_unsafe());
            break;
        case simdjson::dom::element_type::STRING:
            appendQuoted(out, in.get_string().value_unsafe());
            break;
        case simdjson::dom::element_type::ARRAY: {
            out += '[';
            bool first = true;
            const simdjson::dom::array items = in.get_array().value_unsafe();
            for (const simdjson::dom::element item : items) {
                out += first ? "" : ",";
                first = false;
                appendJson(out, item);
            }
            out += ']';
            break;
        }
        case simdjson::dom::element_type::OBJECT: {
            // Keys in order, the last of a name standing for it.
            std::vector<simdjson::dom::key_value_pair> fields;
            const simdjson::dom::object entries = in.get_object().value_unsafe();
            for (const auto field : entries) {
                fields.push_back(field);
            }
            // The sort must be stable: equal keys keep their file order, so the last of a run is
            // the one written last in the file.
            std::stable_sort(fields.begin(), fields.end(),
                             [](const auto& a, const auto& b) { return a.key < b.key; });
            out += '{';
            bool first = true;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                // Skips a key while the next one is equal. {"b":1,"a":2,"b":3} comes out as
                // {"a":2,"b":3}.
                if (i + 1 < fields.size() && fields[i + 1].key == fields[i].key) {
                    continue;
                }
                out += first ? "" : ",";
                first = false;
                appendQuoted(out, fields[i].key);
                out += ':';
                appendJson(out, fields[i].value);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

// Used in error lines where the value itself says more than its kind, such as a number out of
// range or an array of the wrong length.
std::string jsonText(const simdjson::dom::element& in) {
    std::string out;
    appendJson(out, in);
    return out;
}

// The registered name where there is one, else the demangled C++ name without its namespaces, so
// an unregistered type can still be named in messages.
std::string typeNameOf(std::type_index type) {
    if (const TypeInfo* info = TypeRegistry::find(type)) {
        return info->name;
    }
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner must release it with free
    // rather than delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw name from type_info is used.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto colon = name.rfind("::"); colon != std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}

// Looks an object up by id first, so an id wins over another object's equal name. Returns nullptr
// while the runtime isn't running, and the world is not asked for before that check.
GameObject* findObject(std::string_view idOrName) {
    if (!Runtime::running()) {
        return nullptr;
    }
    const World& world = Runtime::world();
    if (GameObject* byId = world.findById(idOrName)) {
        return byId;
    }
    return world.findByName(idOrName, true);
}

// The members in the order they were registered, or nullptr for an enumeration that was never
// registered.
const std::vector<std::pair<std::string, long long>>* enumMembersOf(std::type_index type) {
    return TypeRegistry::enumMembers(type);
}

namespace {

enum class Parsed { Number, NotANumber, OutOfRange };

// A number written whole, with an optional '+'; one too large or too small for T is told apart, so that the
// answer can say why it was refused.
template <class T>
Parsed readNumber(std::string_view text, T& out) {
    // from_chars doesn't take a leading '+', so it is dropped here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    // The whole text must be used up, so "12abc" is refused. This may come before the range test
    // because from_chars moves past all the digits of a number even when it doesn't fit.
    if (text.empty() || result.ptr != end) {
        return Parsed::NotANumber;
    }
    return result.ec == std::errc::result_out_of_range ? Parsed::OutOfRange
           : result.ec == std::errc()                  ? Parsed::Number
                                                       : Parsed::NotANumber;
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    return readNumber(text, out) == Parsed::Number;
}

// Builds the reason for a refusal, for example: expected an int, got "99999999999", which is out
// of range.
std::string refusedNumber(std::string_view expected, std::string_view text, Parsed parsed) {
    return "expected " + std::string(expected) + ", got \"" + std::string(text) + "\"" +
           (parsed == Parsed::OutOfRange ? ", which is out of range" : "");
}

// The fewest digits that read back as the same value of type T. A float must therefore stay a
// float here: 0.1f prints "0.1", where its value as a double would need many more digits.
template <class T>
std::string shortest(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A file's number as T, as C++ converts each kind of number; nothing when it is no number or would
// become infinite.
template <class T>
std::optional<T> numberAs(const simdjson::dom::element& in) {
    // simdjson gives every kind of number as a double: exact for whole numbers up to 2^53.
    double wide = 0;
    // get_double fails on anything that isn't a number, so callers needn't test the kind first.
    // The limit is checked before the cast: 1e39 is a finite double but beyond float, and gives
    // nothing.
    if (in.get_double().get(wide) || !std::isfinite(wide) ||
        std::abs(wide) > static_cast<double>(std::numeric_limits<T>::max())) {
        return std::nullopt;
    }
    return static_cast<T>(wide);
}

bool isNumber(const simdjson::dom::element& in) {
    return isInteger(in) || in.type() == simdjson::dom::element_type::DOUBLE;
}

class BoolType final : public TypedValueType<bool> {
  public:
    std::string describe() const override { return "a bool"; }
    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override {
        // get returns an error code, non-zero when the element isn't a bool. The numbers 1 and 0
        // are refused here, though the console accepts them.
        if (in.get(*static_cast<bool*>(value))) {
            reader.error("expected a bool, got " + jsonKind(in));
        }
    }
    std::string format(const void* value) const override {
        return *static_cast<const bool*>(value) ? "true" : "false";
    }
    bool parse(std::string_view text, void* value, std::string& why) const override {
        // The match is exact, so "True" or a padded "true " is refused.
        if (text == "true" || text == "1") {
            *static_cast<bool*>(value) = true;
        } else if (text == "false" || text == "0") {
            *static_cast<bool*>(value) = false;
        } else {
            why = "expected true or false, got \"" + std::string(text) + "\"";
            return false;
        }
        return true;
    }
};

class IntType final : public TypedValueType<int> {
  public:
    std::string describe() const override { return "an int"; }
    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override {
        // Past the range of long long a number is unsigned, and too large either way.
        std::int64_t number = 0;
        // A number written with a fraction is refused even if it is whole: 3.0 has type DOUBLE.
        // The limits are tested on 64 bits, before the cast could cut anything off.
        const bool fits = in.type() == simdjson::dom::element_type::INT64 && !in.get_int64().get(number) &&
                          number >= INT32_MIN && number <= INT32_MAX;
        if (!fits) {
            // A number of the wrong sort is shown by its value, "got 3.0", since "got a number"
            // wouldn't explain the refusal.
            reader.error("expected an int, got " + (isNumber(in) ? jsonText(in) : jsonKind(in)));
            return;
        }
        *static_cast<int*>(value) = static_cast<int>(number);
    }
    std::string format(const void* value) const override {
        return std::to_string(*static_cast<const int*>(value));
    }
    bool parse(std::string_view text, void* value, std::string& why) const override {
        int parsed = 0;
        // Parses into a local, so a refused text leaves the value as it was.
        if (const Parsed result = readNumber(text, parsed); result != Parsed::Number) {
            why = refusedNumber("an int", text, result);
            return false;
        }
        *static_cast<int*>(value) = parsed;
        return true;
    }
};

// float and double share this code; T decides the range that is accepted and how many digits are
// printed.
template <class T>
class RealType final : public TypedValueType<T> {
  public:
    std::string describe() const override { return "a number"; }
    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override {
        // Tested apart from the conversion, so that a wrong kind and a number out of range get
        // different messages.
        if (!isNumber(in)) {
            reader.error("expected a number, got " + jsonKind(in));
            return;
        }
        const std::optional<T> number = numberAs<T>(in);
        if (!number) {
            reader.error("expected a number, got " + jsonText(in) + ", which is out of range");
            return;
        }
        *static_cast<T*>(value) = *number;
    }
    std::string format(const void* value) const override { return shortest(*static_cast<const T*>(value)); }
    bool parse(std::string_view text, void* value, std::string& why) const override {
        T parsed{};
        const Parsed result = readNumber(text, parsed);
        // from_chars reads "inf" and "nan" as valid numbers, so they have to be refused
        // separately. They get the plain message, without the note about range.
        if (result != Parsed::Number || !std::isfinite(parsed)) {
            why = refusedNumber("a number", text, result);
            return false;
        }
        *static_cast<T*>(value) = parsed;
        return true;
    }
};

class StringType final : public TypedValueType<std::string> {
  public:
    std::string describe() const override { return "a string"; }
    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override {
        std::string_view text;
        // On success text points into the parsed document, so the characters are copied into the
        // string below.
        if (in.get(text)) {
            reader.error("expected a string, got " + jsonKind(in));
            return;
        }
        static_cast<std::string*>(value)->assign(text);
    }
    std::string format(const void* value) const override {
        return escape(*static_cast<const std::string*>(value));
    }
    // Accepts any text, which is why the reason goes unused.
    bool parse(std::string_view text, void* value, std::string& /*why*/) const override {
        // Quotes are needed only for spaces at the ends or inside lists; escapes read as they print.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
            text = text.substr(1, text.size() - 2);
        }
        *static_cast<std::string*>(value) = unescape(text);
        return true;
    }
};

// The partsOf overloads fix the order of components in files and on the console. The pointers lead
// into the argument, so it must outlive them.
std::array<float*, 2> partsOf(Vector2& v) {
    return {&v.x, &v.y};
}
std::array<float*, 3> partsOf(Vector3& v) {
    return {&v.x, &v.y, &v.z};
}
std::array<float*, 4> partsOf(Color& c) {
    return {&c.r, &c.g, &c.b, &c.a};
}

// Fixed-size vectors of floats: [x, y, z] in files and on the console.
template <class T, std::size_t N>
class FloatsType final : public TypedValueType<T> {
  public:
    explicit FloatsType(std::string name) : name_(std::move(name)) {}
    std::string describe() const override { return name_; }
    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override {
        simdjson::dom::array list;
        std::array<float, N> parts{};
        std::size_t count = 0;
        bool good = !in.get(list);
        if (good) {
            for (const simdjson::dom::element item : list) {
                // The count test comes first, so an item too many ends the loop as an error
                // instead of writing past the end of parts.
                const std::optional<float> number = count < N ? numberAs<float>(item) : std::nullopt;
                if (!number) {
                    good = false;
                    break;
                }
                parts[count++] = *number;
            }
        }
        // Catches lists that are too short; too long or with a bad item, good is already false.
        if (!good || count != N) {
            reader.error("expected " + name_ + ", an array of " + std::to_string(N) + " numbers, got " +
                         (in.is_array() ? jsonText(in) : jsonKind(in)));
            return;
        }
        // Written only after every part has passed, so a bad list never leaves a half-changed
        // vector.
        const auto out = partsOf(*static_cast<T*>(value));
        for (std::size_t i = 0; i < N; ++i) {
            *out[i] = parts[i];
        }
    }
    std::string format(const void* value) const override {
        // partsOf needs a non-const object, so a copy is taken rather than casting const away.
        T copy = *static_cast<const T*>(value);
        const auto in = partsOf(copy);
        std::string text = "[";
        for (std::size_t i = 0; i < N; ++i) {
            text += (i == 0 ? "" : ", ") + shortest(*in[i]);
        }
        return text + "]";
    }
    bool parse(std::string_view text, void* value, std::string& why) const override {
        std::vector<std::string> parts;
        std::array<float, N> parsed{};
        bool good = splitList(text, parts) && parts.size() == N;
        for (std::size_t i = 0; good && i < N; ++i) {
            // good also stops the loop at the first bad part. Infinity and NaN count as numbers to
            // from_chars, hence the second test.
            good = parseNumber(std::string_view(parts[i]), parsed[i]) && std::isfinite(parsed[i]);
        }
        if (!good) {
            why = "expected " + name_ + " written as [" +
                  std::string(N == 2   ? "x, y"
                              : N == 3 ? "x, y, z"
                                       : "r, g, b, a") +
                  "], got \"" + std::string(text) + "\"";
            return false;
        }
        const auto out = partsOf(*static_cast<T*>(value));
        for (std::size_t i = 0; i < N; ++i) {
            *out[i] = parsed[i];
        }
        return true;
    }

  private:
    std::string name_;
};

// Rotations read and print as Euler angles in degrees.
class QuaternionType final : public TypedValueType<Quaternion> {
  public:
    std::string describe() const override { return "a rotation"; }
    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override {
        Vector3 degrees;
        vector3Type()->read(in, &degrees, reader);
        *static_cast<Quaternion*>(value) = Quaternion::euler(degrees);
    }
    std::string format(const void* value) const override {
        // The angles are worked out from the stored rotation and printed in the vector form, [x,
        // y, z].
        const Vector3 degrees = static_cast<const Quaternion*>(value)->eulerAngles();
        return vector3Type()->format(&degrees);
    }
    bool parse(std::string_view text, void* value, std::string& why) const override {
        Vector3 degrees;
        // The vector type does the checking and writes the reason; the rotation is set only after
        // it succeeds.
        if (!vector3Type()->parse(text, &degrees, why)) {
            return false;
        }
        *static_cast<Quaternion*>(value) = Quaternion::euler(degrees);
        return true;
    }
};

}  // namespace

// References: an object id (or null) in files; an id, a name or "none" on the console.
std::string ReferenceValueType::describe() const {
    return "a reference to " + typeNameOf(target_);
}

void ReferenceValueType::read(const simdjson::dom::element& in, void* value, SceneReader& reader) const {
    if (in.is_null()) {
        bind(value, nullptr);
        return;
    }
    std::string_view text;
    if (in.get(text)) {
        reader.error("expected an object id, got " + jsonKind(in));
        return;
    }
    // Small enough to be kept inside the binder, as most references of a scene are.
    reader.deferReference(text, [this, value](GameObject& object, std::string& why) {
        if (!bind(value, &object)) {
            why = "object \"" + object.id() + "\" has no " + typeNameOf(target_);
            return false;
        }
        return true;
    });
}

std::string ReferenceValueType::format(const void* value) const {
    const GameObject* object = objectOf(value);
    return object != nullptr ? object->id() : "none";
}

bool ReferenceValueType::parse(std::string_view text, void* value, std::string& why) const {
    // Tested before the lookup, so the word clears the reference even if some object has that
    // name.
    if (text == "none") {
        bind(value, nullptr);
        return true;
    }
    GameObject* object = findObject(text);
    if (object == nullptr) {
        why = "no object \"" + std::string(text) + "\"";
        return false;
    }
    // The object exists but may lack the component asked for, which gets a reason of its own.
    if (!bind(value, object)) {
        why = "object \"" + std::string(text) + "\" has no " + typeNameOf(target_);
        return false;
    }
    return true;
}

// Lets a field path go on through a reference. The order decides which name wins: a registered
// field of the target type, then "enabled" if the target is a behaviour, then a property of the
// object.
std::optional<Location> ReferenceValueType::member(void* value, std::string_view name,
                                                   std::string& why) const {
    void* target = targetOf(value);
    GameObject* object = objectOf(value);
    // Both are needed, the target to locate its fields and the object for the properties.
    if (target == nullptr || object == nullptr) {
        why = "the reference is empty";
        return std::nullopt;
    }
    // A field of the component it names, else a property of its object.
    if (const TypeInfo* info = TypeRegistry::find(target_)) {
        if (const FieldInfo* field = info->field(name)) {
            return field->locate(target);
        }
    }
    if (Behaviour* behaviour = behaviourOf(value); behaviour != nullptr && name == "enabled") {
        return ObjectProperties::enabledOf(*behaviour);
    }
    return ObjectProperties::locate(*object, name, why);
}

// Records.
const TypeInfo* RecordValueTypeBase::info() const {
    return TypeRegistry::find(type_);
}

std::string RecordValueTypeBase::describe() const {
    return "a " + typeNameOf(type_);
}

// Loads the fields that the file names, in file order; fields it leaves out keep the values they
// had.
void RecordValueTypeBase::read(const simdjson::dom::element& in, void* value, SceneReader& reader) const {
    const TypeInfo* record = info();
    if (record == nullptr) {
        reader.error(typeNameOf(type_) + " is not registered");
        return;
    }
    simdjson::dom::object fields;
    if (in.get(fields)) {
        reader.error("expected " + describe() + " (an object of its fields), got " + jsonKind(in));
        return;
    }
    for (const auto [key, item] : fields) {
        // Adds the key to the reader's path while this one field loads, so errors inside it name
        // the place. It must be made before the lookup, as "unknown field" relies on it.
        SceneReader::FieldScope scope(reader, "." + std::string(key));
        const FieldInfo* field = record->field(key);
        if (field == nullptr) {
            reader.error("unknown field");
            // One unknown key doesn't stop the rest from loading.
            continue;
        }
        field->load(value, item, reader);
    }
}

std::string RecordValueTypeBase::format(const void* value) const {
    const TypeInfo* record = info();
    if (record == nullptr) {
        return "{}";
    }
    std::string text = "{";
    bool first = true;
    for (const FieldInfo& field : record->fields) {
        // Static fields belong to the type, not to this value, so they are left out.
        if (field.isStatic) {
            continue;
        }
        // locate takes a non-const address, but the location is used here just to print. Two
        // fields give text like "{x: 1, y: 2}".
        text += (first ? "" : ", ") + field.name + ": " + field.locate(const_cast<void*>(value)).text();
        first = false;
    }
    return text + "}";
}

// Refuses every text; a field path through member() reaches the single fields instead.
bool RecordValueTypeBase::parse(std::string_view /*text*/, void* /*value*/, std::string& why) const {
    why = "set the fields of " + describe() + " one by one";
    return false;
}

std::optional<Location> RecordValueTypeBase::member(void* value, std::string_view name,
                                                    std::string& why) const {
    const TypeInfo* record = info();
    // An unregistered record has no known fields, so it gives the same answer as an unknown name.
    const FieldInfo* field = record != nullptr ? record->field(name) : nullptr;
    if (field == nullptr) {
        why = describe() + " has no field \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    return field->locate(value);
}

}  // namespace values

// Each accessor here makes its instance on first use, which lets static initialisers call it while
// types are being registered. Later calls return the same address, valid until the program exits.
const ValueType* boolType() {
    static const values::BoolType type;
    return &type;
}
const ValueType* intType() {
    static const values::IntType type;
    return &type;
}
const ValueType* floatType() {
    static const values::RealType<float> type;
    return &type;
}
const ValueType* doubleType() {
    static const values::RealType<double> type;
    return &type;
}
const ValueType* stringType() {
    static const values::StringType type;
    return &type;
}
const ValueType* vector2Type() {
    // The name is what describe() returns, so it has to read well after "expected" in error lines.
    static const values::FloatsType<Vector2, 2> type("a vector of 2");
    return &type;
}
const ValueType* vector3Type() {
    static const values::FloatsType<Vector3, 3> type("a vector of 3");
    return &type;
}
const ValueType* colorType() {
    static const values::FloatsType<Color, 4> type("a colour");
    return &type;
}
const ValueType* quaternionType() {
    // Holds no vector type of its own; it asks vector3Type() at each use, so the order in which
    // the two are made doesn't matter.
    static const values::QuaternionType type;
    return &type;
}

}  // namespace platform
