// The listing of registered types: one heading line per type, one aligned line per field.
#include "tools/command_listing.h"

#include <algorithm>

#include <fmt/format.h>

namespace storyctl {
namespace {

// The widest name with its indentation counted in, nested fields two columns deeper per level, so
// that one width lines up every depth of a type.
std::size_t NameWidth(const std::vector<flowchart::FieldDescription>& fields, std::size_t indent) {
    std::size_t width = 0;
    for (const auto& field : fields) {
        width = std::max(width, indent + field.name.size());
        width = std::max(width, NameWidth(field.fields, indent + 2));
    }
    return width;
}

// "  storyText      text                 default """; a record's own fields follow, indented.
void AppendFields(std::string& out, const std::vector<flowchart::FieldDescription>& fields, std::size_t indent,
                  std::size_t width) {
    for (const auto& field : fields) {
        const std::string name = std::string(indent, ' ') + field.name;
        // Dumped as JSON, so a text default keeps its quotes and an empty one shows as "" instead
        // of a gap.
        const std::string shown = field.defaultValue.dump();
        out += fmt::format("  {:<{}}  {}, default {}\n", name, width, field.type, shown);
        AppendFields(out, field.fields, indent + 2, width);
    }
}

// A template because commands and event handlers are registered under different bases; it uses
// only describeFields, which both offer.
template <class Base>
void AppendType(std::string& out, const std::string& name, const flowchart::RegisteredType<Base>& type) {
    const std::vector<flowchart::FieldDescription> fields = type.describeFields();
    out += fields.empty() ? fmt::format("{} (no fields)\n", name) : fmt::format("{}\n", name);
    // The width is measured for this type alone, so columns line up within a type but not from one
    // type to the next.
    AppendFields(out, fields, 0, NameWidth(fields, 0));
}

}  // namespace

std::string ListCommandTypes(const flowchart::CommandRegistry& registry) {
    std::string out = "Commands (\"type\" of an entry of a block's \"commands\"):\n\n";
    for (const std::string& name : registry.CommandTypeNames()) {
        // Dereferenced without a check because the name has just come from the same registry.
        AppendType(out, name, *registry.FindCommand(name));
        out += "\n";
    }
    out += "Event handlers (\"type\" of a block's \"eventHandler\"):\n\n";
    for (const std::string& name : registry.EventHandlerTypeNames()) {
        AppendType(out, name, *registry.FindEventHandler(name));
        out += "\n";
    }
    return out;
}

std::string ListCommandType(const flowchart::CommandRegistry& registry, const std::string& typeName) {
    std::string out;
    // Commands are looked up first: a name registered as both would list the command only.
    if (const auto* command = registry.FindCommand(typeName)) AppendType(out, typeName, *command);
    else if (const auto* handler = registry.FindEventHandler(typeName)) AppendType(out, typeName, *handler);
    return out;
}

}  // namespace storyctl
