// Describes a record's fields for authors and tools: each key with the kind of value content
// writes there and the value it has when left out, read from the same field list that reads it.
// It only describes; reading and resolving stay with json_record.h and references.h.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_record.h"
#include "engine/math.h"
#include "flowchart/literal.h"
#include "flowchart/object_ref.h"
#include "flowchart/references.h"
#include "flowchart/variable.h"

namespace flowchart {

struct FieldDescription {
    std::string name;
    std::string type;                   // "text", "integer", "list of text", "Integer variable", ...
    nlohmann::ordered_json defaultValue;  // as written in JSON; null for no reference
    std::vector<FieldDescription> fields;  // of a record, or of a list's records: their own keys
};

template <class T>
std::vector<FieldDescription> DescribeFields();

namespace detail {

template <class T>
std::string ValueKind() {
    using engine::json::detail::IsOptional;
    using engine::json::detail::IsVector;
    if constexpr (std::is_same_v<T, bool>) {
        return "boolean";
    } else if constexpr (std::is_integral_v<T>) {
        return "integer";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "number";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "text";
    } else if constexpr (std::is_same_v<T, BlockRef>) {
        return "block name";
    } else if constexpr (IsTypedVariableRef<T>::value) {
        return std::string(engine::json::EnumToName(T::kExpected)) + " variable";
    } else if constexpr (std::is_same_v<T, VariableRef>) {
        return "variable";
    } else if constexpr (std::is_same_v<T, ObjectRef>) {
        return "scene object name";
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        return "colour [r, g, b, a]";
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
        return "[x, y]";
    } else if constexpr (std::is_same_v<T, Literal>) {
        return "value of the variable's type";
    } else if constexpr (engine::json::NamedEnum<T>) {
        std::string names;
        for (const auto& [value, name] : engine::json::EnumNames<T>::values) {
            if (!names.empty()) names += " | ";
            names += name;
        }
        return "one of " + names;
    } else if constexpr (std::is_enum_v<T>) {
        return "integer";
    } else if constexpr (IsVector<T>::value) {
        return "list of " + ValueKind<typename T::value_type>();
    } else if constexpr (IsOptional<T>::value) {
        return ValueKind<typename T::value_type>() + " or null";
    } else if constexpr (engine::json::Record<T>) {
        return "record";
    } else {
        return "value";
    }
}

// The keys of the records a value holds directly or as a list, described from a fresh one.
template <class T>
std::vector<FieldDescription> NestedFields() {
    if constexpr (engine::json::detail::IsVector<T>::value || engine::json::detail::IsOptional<T>::value) {
        return NestedFields<typename T::value_type>();
    } else if constexpr (engine::json::Record<T> && std::is_default_constructible_v<T>) {
        return DescribeFields<T>();
    } else {
        return {};
    }
}

}  // namespace detail

/// The fields of record T in field order, with the values of a default-made T. Needs T to be
/// default constructible; a command made this way is never entered.
template <class T>
std::vector<FieldDescription> DescribeFields() {
    std::vector<FieldDescription> out;
    const auto sample = std::make_unique<T>();
    engine::json::ForEachField<T>([&](const auto& field) {
        using M = std::remove_cvref_t<decltype((*sample).*(field.member))>;
        out.push_back({std::string(field.name), detail::ValueKind<M>(), engine::json::ToJson((*sample).*(field.member)),
                       detail::NestedFields<M>()});
    });
    return out;
}

}  // namespace flowchart
