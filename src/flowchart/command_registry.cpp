/*
 * Fills and queries the tables that turn a type name from content into a live object.
 * RegisterFlowchartTypes and RegisterPresentationTypes add entries, and StandardRegistry runs both
 * and returns the registry by value. Commands and event handlers sit in separate maps, so a name
 * is looked up only among its own kind. Lookups report an unknown name as null rather than
 * failing.
 */
#include "flowchart/command_registry.h"

#include "flowchart/call.h"
#include "flowchart/comment.h"
#include "flowchart/condition.h"
#include "flowchart/invoke_method.h"
#include "flowchart/label.h"
#include "flowchart/presentation_commands.h"
#include "flowchart/save_point.h"
#include "flowchart/send_message.h"
#include "flowchart/set_active.h"
#include "flowchart/set_variable.h"
#include "flowchart/stop_flowchart.h"
#include "flowchart/wait.h"

namespace flowchart {

const RegisteredType<Command>* CommandRegistry::FindCommand(std::string_view typeName) const {
    auto it = commands_.find(typeName);
    // Points into the map: the address survives later registrations, but one under the same name
    // overwrites the entry it shows.
    return it == commands_.end() ? nullptr : &it->second;
}

const RegisteredType<EventHandler>* CommandRegistry::FindEventHandler(std::string_view typeName) const {
    auto it = handlers_.find(typeName);
    return it == handlers_.end() ? nullptr : &it->second;
}

// Null for an unregistered name, so callers must test the result. The object has its defaults
// only; filling its fields is the job of the entry's `read`.
std::unique_ptr<Command> CommandRegistry::CreateCommand(std::string_view typeName) const {
    const auto* type = FindCommand(typeName);
    return type ? type->create() : nullptr;
}

// Names come out in the map's byte order, not in order of registration: Call, CallMethod, Comment.
std::vector<std::string> CommandRegistry::CommandTypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : commands_) names.push_back(name);
    return names;
}

std::vector<std::string> CommandRegistry::EventHandlerTypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : handlers_) names.push_back(name);
    return names;
}

void RegisterFlowchartTypes(CommandRegistry& registry) {
    registry.RegisterCommand<Call>("Call");
    registry.RegisterCommand<If>("If");
    registry.RegisterCommand<ElseIf>("ElseIf");
    registry.RegisterCommand<Else>("Else");
    registry.RegisterCommand<End>("End");
    registry.RegisterCommand<SetVariable>("SetVariable");
    registry.RegisterCommand<Wait>("Wait");
    registry.RegisterCommand<Stop>("Stop");
    registry.RegisterCommand<Label>("Label");
    registry.RegisterCommand<Jump>("Jump");
    registry.RegisterCommand<SetActive>("SetActive");
    registry.RegisterCommand<InvokeMethod>("InvokeMethod");
    // A second name for the same class: content may use either, and CommandTypeNames lists both.
    registry.RegisterCommand<InvokeMethod>("CallMethod");
    registry.RegisterCommand<SendMessage>("SendMessage");
    registry.RegisterCommand<Comment>("Comment");
    registry.RegisterCommand<SavePoint>("SavePoint");

    registry.RegisterEventHandler<GameStarted>("GameStarted");
    registry.RegisterEventHandler<SavePointLoaded>("SavePointLoaded");
    registry.RegisterEventHandler<MessageReceived>("MessageReceived");
}

CommandRegistry StandardRegistry() {
    CommandRegistry registry;
    RegisterFlowchartTypes(registry);
    RegisterPresentationTypes(registry);
    return registry;
}

}  // namespace flowchart
