// The command and event-handler types content can name: a type name maps to a factory and to a
// reader built from the type's field list. Registering under a name that is taken replaces the
// entry, which is how the game puts its own version of a runtime command in place.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_doc.h"
#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/event_handler.h"
#include "flowchart/field_description.h"
#include "flowchart/references.h"

namespace flowchart {

/// What the loader needs to know of one registered type.
template <class Base>
struct RegisteredType {
    std::function<std::unique_ptr<Base>()> create;
    /// Reads the JSON object's fields into `object` (made by `create`) and resolves its
    /// references; `path` is the object's JSON path (extended while references are resolved,
    /// as it was on return).
    std::function<engine::json::ReadResult(const engine::json::Node&, Base& object, std::string& path,
                                           RefResolver& resolver)>
        read;
    std::vector<std::string> fieldNames;  // the keys the type reads, in field order
    /// The keys with their kinds and defaults, for authors' listings; made on demand because it
    /// builds one object of the type. Empty for a type without fields.
    std::function<std::vector<FieldDescription>()> describeFields;
    /// True when `key` is one of fieldNames.
    bool HasField(std::string_view key) const {
        for (const auto& f : fieldNames)
            if (f == key) return true;
        return false;
    }
};

class CommandRegistry {
public:
    /// Registers (or replaces) a command type. T needs a default constructor and, when it has
    /// fields, `static constexpr auto Fields()`; a derived command lists its base's fields with
    /// std::tuple_cat(Base::Fields(), std::tuple{...}).
    template <class T>
    void RegisterCommand(std::string typeName) {
        static_assert(std::is_base_of_v<Command, T>, "a command type must derive from flowchart::Command");
        commands_[std::move(typeName)] = MakeType<T, Command>();
    }
    template <class T>
    void RegisterEventHandler(std::string typeName) {
        static_assert(std::is_base_of_v<EventHandler, T>, "an event handler must derive from flowchart::EventHandler");
        handlers_[std::move(typeName)] = MakeType<T, EventHandler>();
    }

    const RegisteredType<Command>* FindCommand(std::string_view typeName) const;
    const RegisteredType<EventHandler>* FindEventHandler(std::string_view typeName) const;
    std::unique_ptr<Command> CreateCommand(std::string_view typeName) const;
    std::vector<std::string> CommandTypeNames() const;
    std::vector<std::string> EventHandlerTypeNames() const;

private:
    template <class T, class Base>
    static RegisteredType<Base> MakeType() {
        RegisteredType<Base> type;
        type.create = [] { return std::make_unique<T>(); };
        type.read = [](const engine::json::Node& j, Base& object, std::string& path, RefResolver& resolver) {
            engine::json::ReadResult result;
            if constexpr (engine::json::Record<T>) {
                T& typed = static_cast<T&>(object);
                result = engine::json::FromJson(j, typed, path);
                ResolveRefs(typed, resolver, path);
            }
            return result;
        };
        if constexpr (engine::json::Record<T>) {
            for (std::string_view name : engine::json::FieldNames<T>()) type.fieldNames.emplace_back(name);
            type.describeFields = [] { return DescribeFields<T>(); };
        } else {
            type.describeFields = [] { return std::vector<FieldDescription>{}; };
        }
        return type;
    }

    std::map<std::string, RegisteredType<Command>, std::less<>> commands_;
    std::map<std::string, RegisteredType<EventHandler>, std::less<>> handlers_;
};

/// Registers the runtime's own commands (flow, variables, waits, methods, messages, save
/// points) and event handlers.
void RegisterFlowchartTypes(CommandRegistry& registry);
/// A registry holding the runtime's own types.
CommandRegistry StandardRegistry();

}  // namespace flowchart
