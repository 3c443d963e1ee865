// Plain records to and from JSON: a record lists its fields once (Fields()), and the same
// list writes it, reads it and names its keys for tools. Reading never throws and never
// stops at the first fault: every problem is reported with its JSON path.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// One member of a record: its key in JSON and the member it maps to. A record lists them
/// in declaration order from `static constexpr auto Fields()`, returning a std::tuple.
/// A derived record may extend its base's list with std::tuple_cat(Base::Fields(), ...).
template <class Owner, class Member>
struct Field {
    std::string_view name;
    Member Owner::*member;

    constexpr Field(std::string_view fieldName, Member Owner::*memberPointer)
        : name(fieldName), member(memberPointer) {}
};

namespace json {

/// The outcome of a read. `errors` holds one line per problem, each starting with the JSON
/// path of the value at fault ("/_storyDatas/0/_bookDatas/1/_currentChapterIndex: ...").
struct ReadResult {
    bool ok = true;
    std::vector<std::string> errors;

    explicit operator bool() const { return ok; }
    /// Adds the other result's errors after this one's.
    void Append(const ReadResult& other);
};

/// Specialise to write an enum by name. Every value should appear once:
///   template <> struct engine::json::EnumNames<Colour> {
///       static constexpr std::pair<Colour, std::string_view> values[] = {{Colour::Red, "Red"}};
///   };
/// A value without a name is written as its number; reading accepts a name or a number.
template <class E>
struct EnumNames {};

/// Specialise for any other member type (a date-time, a 2-D vector, a reference by name):
///   static nlohmann::ordered_json ToJson(const T&);
///   static bool FromJson(const nlohmann::json&, T& out, std::string& error);
/// FromJson leaves `out` as it was and sets `error` (e.g. "expected [x, y]") when it fails;
/// the path is added by the caller. It may also accept a nlohmann::ordered_json, or be a
/// template over the JSON type so that content documents (json_doc.h) are read without a copy.
template <class T>
struct Codec {};

template <class T>
concept Record = requires { T::Fields(); };

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

template <class T>
concept HasCodec = requires(const T& value) {
    { Codec<T>::ToJson(value) } -> std::convertible_to<nlohmann::ordered_json>;
};

/// Calls `visit(field)` for every field of record T, in declaration order.
template <Record T, class Visit>
constexpr void ForEachField(Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, T::Fields());
}

/// The keys of record T, in declaration order (for tooling and content checks).
template <Record T>
std::vector<std::string_view> FieldNames() {
    std::vector<std::string_view> names;
    ForEachField<T>([&](const auto& field) { names.push_back(field.name); });
    return names;
}

/// The name of an enum value, or empty when the value has none.
template <NamedEnum E>
constexpr std::string_view EnumToName(E value) {
    for (const auto& [v, name] : EnumNames<E>::values) {
        if (v == value) return name;
    }
    return {};
}

/// The value of an enum name (names are case-sensitive).
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::values) {
        if (n == name) return v;
    }
    return std::nullopt;
}

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

// The double whose shortest text is the shortest text of `value`, so that 0.1f is written
// 0.1 and reads back as 0.1f.
double FloatForWriting(float value);

// The JSON kind of a value as it appears in messages: "string", "integer", "number", ...
std::string_view KindName(nlohmann::json::value_t type);

// "expected integer from 0 to 255, got 300" and the like.
std::string IntegerRangeMessage(std::string_view min, std::string_view max, std::string_view got);

std::string EnumNamesList(const std::vector<std::string_view>& names);

// Tracks the JSON path while a value is read and collects the problems found. The path is
// kept as a stack of keys and indices and only spelled out for an error: reading a value that
// has no problem costs no text. Keys must outlive their Pop (field names and the keys of the
// value being read do).
class ReadContext {
public:
    explicit ReadContext(std::string_view basePath);

    void PushKey(std::string_view key) { Push({key, 0, false}); }
    void PushIndex(std::size_t index) { Push({{}, index, true}); }
    void Pop() {
        if (depth_ > 0) --depth_;
    }

    void Error(std::string_view message);
    void Expected(std::string_view expected, nlohmann::json::value_t got);
    std::size_t ErrorCount() const { return errors_.size(); }
    ReadResult Finish() &&;

private:
    struct Segment {
        std::string_view key;
        std::size_t index;
        bool isIndex;
    };
    static constexpr std::size_t kInlineDepth = 16;

    void Push(Segment segment) {
        if (depth_ < kInlineDepth) {
            inline_[depth_] = segment;
        } else {
            overflow_.resize(depth_ - kInlineDepth);
            overflow_.push_back(segment);
        }
        ++depth_;
    }
    const Segment& At(std::size_t i) const { return i < kInlineDepth ? inline_[i] : overflow_[i - kInlineDepth]; }

    std::string_view base_;
    std::array<Segment, kInlineDepth> inline_{};
    std::vector<Segment> overflow_;
    std::size_t depth_ = 0;
    std::vector<std::string> errors_;
};

template <class T>
nlohmann::ordered_json WriteValue(const T& value);

// The text of a JSON string, by reference where the JSON type keeps a std::string.
template <class Json>
decltype(auto) TextOf(const Json& j) {
    if constexpr (requires { j.Text(); }) {
        return j.Text();
    } else {
        return j.template get_ref<const typename Json::string_t&>();
    }
}

// The library's value type for a codec that only reads that type (other readable JSON types
// give their own overload, found by argument-dependent lookup).
inline nlohmann::json AsLibraryJson(const nlohmann::ordered_json& j) { return nlohmann::json(j); }

template <class Json, class T>
void ReadValue(const Json& j, T& out, ReadContext& ctx);

template <Record T>
nlohmann::ordered_json WriteRecord(const T& value) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    ForEachField<T>([&](const auto& field) {
        const auto& member = value.*(field.member);
        using M = std::remove_cvref_t<decltype(member)>;
        if constexpr (IsOptional<M>::value) {
            // An unset optional member is left out, so it reads back unset.
            if (!member) return;
        }
        object[std::string(field.name)] = WriteValue(member);
    });
    return object;
}

template <class T>
nlohmann::ordered_json WriteValue(const T& value) {
    if constexpr (HasCodec<T>) {
        return Codec<T>::ToJson(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(value)) return nullptr;
        return FloatForWriting(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return nullptr;
        return static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            std::string_view name = EnumToName(value);
            if (!name.empty()) return std::string(name);
        }
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) array.push_back(WriteValue(element));
        return array;
    } else if constexpr (IsOptional<T>::value) {
        if (!value) return nullptr;
        return WriteValue(*value);
    } else if constexpr (Record<T>) {
        return WriteRecord(value);
    } else {
        static_assert(kAlwaysFalse<T>, "no JSON form for this type: give it Fields() or a Codec");
    }
}

template <class Json, std::integral I>
void ReadInteger(const Json& j, I& out, ReadContext& ctx) {
    using Limits = std::numeric_limits<I>;
    auto outOfRange = [&] {
        ctx.Error(IntegerRangeMessage(std::to_string(Limits::min()), std::to_string(Limits::max()),
                                      j.dump()));
    };
    if (j.is_number_unsigned()) {
        const auto v = j.template get<std::uint64_t>();
        if (!std::in_range<I>(v)) return outOfRange();
        out = static_cast<I>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.template get<std::int64_t>();
        if (!std::in_range<I>(v)) return outOfRange();
        out = static_cast<I>(v);
    } else if (j.is_number_float()) {
        const auto v = j.template get<double>();
        if (!std::isfinite(v) || std::trunc(v) != v) {
            ctx.Error(std::string("expected integer, got number with a fraction ") + j.dump());
            return;
        }
        // 2^digits is exact in a double, so even the 64-bit limits are checked exactly.
        const double limit = std::ldexp(1.0, Limits::digits);
        const double lower = std::is_signed_v<I> ? -limit : 0.0;
        if (v < lower || v >= limit) return outOfRange();
        out = static_cast<I>(v);
    } else {
        ctx.Expected("integer", j.type());
    }
}

template <class Json, std::floating_point F>
void ReadReal(const Json& j, F& out, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Expected("number", j.type());
        return;
    }
    const auto v = j.template get<double>();
    if constexpr (std::is_same_v<F, float>) {
        // Beyond this a double no longer rounds to the largest float.
        constexpr double kFloatLimit = 0x1.ffffffp127;
        if (!(std::fabs(v) < kFloatLimit)) {
            ctx.Error(std::string("number out of range for single precision: ") + j.dump());
            return;
        }
    }
    out = static_cast<F>(v);
}

template <class Json, class E>
void ReadEnum(const Json& j, E& out, ReadContext& ctx) {
    using U = std::underlying_type_t<E>;
    if constexpr (NamedEnum<E>) {
        if (j.is_string()) {
            const auto& text = TextOf(j);
            if (auto value = EnumFromName<E>(text)) {
                out = *value;
                return;
            }
            std::vector<std::string_view> names;
            for (const auto& entry : EnumNames<E>::values) names.push_back(entry.second);
            ctx.Error("expected one of " + EnumNamesList(names) + ", got \"" + std::string(text) + "\"");
            return;
        }
        if (!j.is_number()) {
            ctx.Expected("name or integer", j.type());
            return;
        }
    }
    U raw{};
    const std::size_t before = ctx.ErrorCount();
    ReadInteger(j, raw, ctx);
    if (ctx.ErrorCount() == before) out = static_cast<E>(raw);
}

template <class Json, Record T>
void ReadRecord(const Json& j, T& out, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Expected("object", j.type());
        return;
    }
    // One pass over the object's members finds each field's value; the fields are then read in
    // declaration order. A missing key keeps the member as it is; unknown keys are ignored.
    constexpr std::size_t kCount = std::tuple_size_v<decltype(T::Fields())>;
    static constexpr auto kNames = std::apply(
        [](const auto&... field) { return std::array<std::string_view, kCount>{field.name...}; }, T::Fields());
    std::array<const Json*, kCount> values{};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string_view key = it.key();
        for (std::size_t i = 0; i < kCount; ++i) {
            if (kNames[i] == key) values[i] = &*it;
        }
    }
    std::size_t index = 0;
    ForEachField<T>([&](const auto& field) {
        const Json* value = values[index++];
        if (!value) return;
        ctx.PushKey(field.name);
        ReadValue(*value, out.*(field.member), ctx);
        ctx.Pop();
    });
}

template <class Json, class T>
void ReadValue(const Json& j, T& out, ReadContext& ctx) {
    if constexpr (HasCodec<T>) {
        std::string error;
        bool ok = false;
        if constexpr (requires(T& t, std::string& e) { Codec<T>::FromJson(j, t, e); }) {
            ok = Codec<T>::FromJson(j, out, error);
        } else {
            ok = Codec<T>::FromJson(AsLibraryJson(j), out, error);
        }
        if (!ok) ctx.Error(error.empty() ? std::string("unreadable value") : error);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) {
            out = j.template get<bool>();
        } else {
            ctx.Expected("boolean", j.type());
        }
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        ReadReal(j, out, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) {
            out = TextOf(j);
        } else {
            ctx.Expected("string", j.type());
        }
    } else if constexpr (std::is_enum_v<T>) {
        ReadEnum(j, out, ctx);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            ctx.Expected("array", j.type());
            return;
        }
        // The list in the file replaces the member's list; each element starts as a fresh one.
        T list;
        list.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            ctx.PushIndex(i);
            ReadValue(j[i], element, ctx);
            ctx.Pop();
            list.push_back(std::move(element));
        }
        out = std::move(list);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (out) {
            ReadValue(j, *out, ctx);
            return;
        }
        // An unset member stays unset when its value cannot be read.
        typename T::value_type value{};
        const std::size_t before = ctx.ErrorCount();
        ReadValue(j, value, ctx);
        if (ctx.ErrorCount() == before) out = std::move(value);
    } else if constexpr (Record<T>) {
        ReadRecord(j, out, ctx);
    } else {
        static_assert(kAlwaysFalse<T>, "no JSON form for this type: give it Fields() or a Codec");
    }
}

std::string DumpSafely(const nlohmann::ordered_json& j, int indent);

}  // namespace detail

/// The JSON form of a value: records become objects with keys in field order.
template <class T>
nlohmann::ordered_json ToJson(const T& value) {
    return detail::WriteValue(value);
}

/// 4-space indent, one member per line: the form of the progress file. Text that is not
/// valid UTF-8 is written with replacement characters rather than failing the save.
template <class T>
std::string WritePretty(const T& value) {
    return detail::DumpSafely(ToJson(value), 4);
}

/// No whitespace at all: the form of the book save files.
template <class T>
std::string WriteCompact(const T& value) {
    return detail::DumpSafely(ToJson(value), -1);
}

/// Reads `j` into `out`. Missing keys keep the member's current value, unknown keys are
/// ignored, a member of the wrong type keeps its value and is reported. `basePath` is the
/// JSON pointer of `j` inside its file, so errors name the full path ("/blocks/2/commands/0").
template <class T>
ReadResult FromJson(const nlohmann::json& j, T& out, std::string_view basePath = {}) {
    detail::ReadContext ctx(basePath);
    detail::ReadValue(j, out, ctx);
    return std::move(ctx).Finish();
}

template <class T>
ReadResult FromJson(const nlohmann::ordered_json& j, T& out, std::string_view basePath = {}) {
    detail::ReadContext ctx(basePath);
    detail::ReadValue(j, out, ctx);
    return std::move(ctx).Finish();
}

/// Parses `text` into `out`; on a syntax error `out` is null and the error names the line
/// and column.
ReadResult Parse(std::string_view text, nlohmann::json& out);

/// Parses `text` and reads it into `out`. On a syntax error `out` is left untouched.
template <class T>
ReadResult Read(std::string_view text, T& out) {
    nlohmann::json j;
    ReadResult parsed = Parse(text, j);
    if (!parsed) return parsed;
    return FromJson(j, out);
}

}  // namespace json
}  // namespace engine
