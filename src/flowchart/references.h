// References from a command's fields to the flowchart's blocks and variables and to scene
// objects: read by name from content, resolved when the flowchart is built. The walk that
// resolves them follows a command's field list, so a new command needs no resolving code.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_record.h"
#include "engine/object.h"
#include "flowchart/object_ref.h"
#include "flowchart/variable.h"

namespace flowchart {

class Block;

/// A block of the same flowchart, by name.
struct BlockRef {
    std::string name;            // empty: no block
    engine::Weak<Block> block;   // set when the flowchart is built

    BlockRef() = default;
    explicit BlockRef(std::string blockName) : name(std::move(blockName)) {}
    explicit BlockRef(Block* target);
    bool Empty() const { return name.empty(); }
};

/// A variable of the same flowchart, by key.
struct VariableRef {
    std::string key;               // empty: no variable
    Variable* variable = nullptr;  // set when the flowchart is built; owned by the flowchart

    VariableRef() = default;
    explicit VariableRef(std::string variableKey) : key(std::move(variableKey)) {}
    explicit VariableRef(Variable* target) : key(target ? target->Key() : std::string()), variable(target) {}
    bool Empty() const { return key.empty(); }
};

/// A variable reference that must name a variable of one type (an integer variable for a
/// music index, a text variable for a name); content naming another type is refused.
template <VariableType kType>
struct TypedVariableRef : VariableRef {
    using VariableRef::VariableRef;
    static constexpr VariableType kExpected = kType;
};
using StringVariableRef = TypedVariableRef<VariableType::String>;
using IntegerVariableRef = TypedVariableRef<VariableType::Integer>;
using FloatVariableRef = TypedVariableRef<VariableType::Float>;
using BooleanVariableRef = TypedVariableRef<VariableType::Boolean>;

/// Turns names into targets while a flowchart is built and reports what it cannot find.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual void Resolve(BlockRef& ref, const std::string& path) = 0;
    virtual void Resolve(VariableRef& ref, std::optional<VariableType> expected, const std::string& path) = 0;
    virtual void Resolve(ObjectRef& ref, const std::string& path) = 0;
};

namespace detail {
template <class T>
struct IsTypedVariableRef : std::false_type {};
template <VariableType k>
struct IsTypedVariableRef<TypedVariableRef<k>> : std::true_type {};

// Whether a value of type T can hold a reference, so that the resolving walk skips the rest.
template <class T>
struct MayHoldRefs;
template <class F>
struct FieldMember;
template <class Owner, class Member>
struct FieldMember<engine::Field<Owner, Member>> {
    using type = Member;
};
template <class Tuple>
struct AnyFieldHoldsRefs : std::false_type {};
template <class... Fields>
struct AnyFieldHoldsRefs<std::tuple<Fields...>>
    : std::bool_constant<(MayHoldRefs<typename FieldMember<Fields>::type>::value || ...)> {};
template <class T>
struct MayHoldRefs
    : std::bool_constant<std::is_same_v<T, BlockRef> || std::is_same_v<T, VariableRef> || IsTypedVariableRef<T>::value ||
                         std::is_same_v<T, ObjectRef>> {};
template <class T, class A>
struct MayHoldRefs<std::vector<T, A>> : MayHoldRefs<T> {};
template <class T>
struct MayHoldRefs<std::optional<T>> : MayHoldRefs<T> {};
template <class T>
    requires engine::json::Record<T>
struct MayHoldRefs<T> : AnyFieldHoldsRefs<std::remove_cvref_t<decltype(T::Fields())>> {};
}  // namespace detail

/// Resolves every reference inside `value`: direct fields, lists, optionals and nested records,
/// each under its JSON path. `path` holds the path of `value`; it is extended while the walk goes
/// down and is as it was when the walk returns.
template <class T>
void ResolveRefs(T& value, RefResolver& resolver, std::string& path) {
    if constexpr (!detail::MayHoldRefs<T>::value) {
        return;
    } else if constexpr (std::is_same_v<T, BlockRef>) {
        resolver.Resolve(value, path);
    } else if constexpr (detail::IsTypedVariableRef<T>::value) {
        resolver.Resolve(static_cast<VariableRef&>(value), T::kExpected, path);
    } else if constexpr (std::is_same_v<T, VariableRef>) {
        resolver.Resolve(value, std::nullopt, path);
    } else if constexpr (std::is_same_v<T, ObjectRef>) {
        resolver.Resolve(value, path);
    } else if constexpr (engine::json::detail::IsVector<T>::value) {
        const std::size_t mark = path.size();
        for (std::size_t i = 0; i < value.size(); ++i) {
            path.append("/").append(std::to_string(i));
            ResolveRefs(value[i], resolver, path);
            path.resize(mark);
        }
    } else if constexpr (engine::json::detail::IsOptional<T>::value) {
        if (value) ResolveRefs(*value, resolver, path);
    } else if constexpr (engine::json::Record<T>) {
        engine::json::ForEachField<T>([&](const auto& field) {
            using M = std::remove_cvref_t<decltype(value.*(field.member))>;
            if constexpr (detail::MayHoldRefs<M>::value) {
                const std::size_t mark = path.size();
                path.append("/").append(field.name);
                ResolveRefs(value.*(field.member), resolver, path);
                path.resize(mark);
            }
        });
    }
}

namespace detail {
// Reads a name or null; shared by the reference codecs.
template <class Json>
bool ReadName(const Json& j, std::string& out, std::string& error, const char* what) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_string()) {
        error = std::string("expected ") + what + " (string) or null";
        return false;
    }
    out = j.template get<std::string>();
    return true;
}
}  // namespace detail

}  // namespace flowchart

template <>
struct engine::json::Codec<flowchart::BlockRef> {
    static nlohmann::ordered_json ToJson(const flowchart::BlockRef& ref) {
        if (ref.name.empty()) return nullptr;
        return ref.name;
    }
    template <class Json>
    static bool FromJson(const Json& j, flowchart::BlockRef& out, std::string& error) {
        std::string name;
        if (!flowchart::detail::ReadName(j, name, error, "a block name")) return false;
        out = flowchart::BlockRef(std::move(name));
        return true;
    }
};

template <>
struct engine::json::Codec<flowchart::VariableRef> {
    static nlohmann::ordered_json ToJson(const flowchart::VariableRef& ref) {
        if (ref.key.empty()) return nullptr;
        return ref.key;
    }
    template <class Json>
    static bool FromJson(const Json& j, flowchart::VariableRef& out, std::string& error) {
        std::string key;
        if (!flowchart::detail::ReadName(j, key, error, "a variable key")) return false;
        out = flowchart::VariableRef(std::move(key));
        return true;
    }
};

template <flowchart::VariableType k>
struct engine::json::Codec<flowchart::TypedVariableRef<k>> {
    static nlohmann::ordered_json ToJson(const flowchart::TypedVariableRef<k>& ref) {
        return engine::json::Codec<flowchart::VariableRef>::ToJson(ref);
    }
    template <class Json>
    static bool FromJson(const Json& j, flowchart::TypedVariableRef<k>& out, std::string& error) {
        std::string key;
        if (!flowchart::detail::ReadName(j, key, error, "a variable key")) return false;
        out = flowchart::TypedVariableRef<k>(std::move(key));
        return true;
    }
};
