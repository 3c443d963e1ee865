/*
 * Compiles script text, passes the dumped JSON to the flowchart loader and turns the JSON paths in
 * the loader's errors into script positions. The loader runs even when compiling found mistakes,
 * so one call reports both kinds. PlaceInScript does the rewriting one line at a time, using the
 * source map for the position and the compiled document for names to suggest.
 */
#include "flowchart/story_script_loader.h"

#include <fmt/format.h>

namespace flowchart::script {

namespace {

// Entries of another shape are skipped and a missing list gives no names, so a malformed document
// costs suggestions but raises no error.
std::vector<std::string> Names(const nlohmann::ordered_json& document, const char* list, const char* key) {
    std::vector<std::string> names;
    if (!document.is_object() || !document.contains(list) || !document[list].is_array()) return names;
    for (const auto& item : document[list])
        if (item.is_object() && item.contains(key) && item[key].is_string()) names.push_back(item[key].get<std::string>());
    return names;
}

// The name in double quotes right after `lead`, or "".
std::string QuotedAfter(std::string_view message, std::string_view lead) {
    const std::size_t at = message.find(lead);
    if (at == std::string_view::npos) return {};
    // `lead` has to end with the opening quote, which makes this the first character of the name.
    const std::size_t open = at + lead.size();
    const std::size_t close = message.find('"', open);
    return close == std::string_view::npos ? std::string() : std::string(message.substr(open, close - open));
}

}  // namespace

std::string PlaceInScript(const std::string& line, std::string_view sourceName, const SourceMap& map,
                          const nlohmann::ordered_json& document, const std::vector<std::string>& commandTypes) {
    const std::string head = std::string(sourceName) + ": ";
    if (line.rfind(head, 0) != 0) return line;
    const std::size_t pathEnd = line.find(": ", head.size());
    // In "ch1: /blocks/0/commands/2/value: expected a number" the head is "ch1: ", the path runs
    // to the next ": " and the rest is the message. Text that does not start with a slash there is
    // no path.
    if (pathEnd == std::string::npos || line[head.size()] != '/') return line;
    const std::string_view path = std::string_view(line).substr(head.size(), pathEnd - head.size());
    std::string message = line.substr(pathEnd + 2);
    std::string block;
    const SourcePlace at = map.Find(path, &block);
    const std::string declare = "; declare it under /variables";
    if (const std::size_t d = message.find(declare); d != std::string::npos)
        message.replace(d, declare.size(), "; declare it in the header (var key = value)");
    if (message.find("did you mean") == std::string::npos) {
        std::string near;
        if (std::string name = QuotedAfter(message, "there is no block named \""); !name.empty())
            near = NearName(name, Names(document, "blocks", "name"));
        else if (std::string key = QuotedAfter(message, "there is no variable \""); !key.empty())
            near = NearName(key, Names(document, "variables", "key"));
        else if (std::string type = QuotedAfter(message, "unknown command type \""); !type.empty())
            near = NearName(type, commandTypes);
        if (!near.empty()) message += fmt::format("; did you mean \"{}\"?", near);
    }
    // A type mistake names its field, which the line's column alone leaves to guessing.
    if (message.rfind("expected ", 0) == 0) {
        const std::size_t commands = path.find("/commands/");
        // "/commands/" is 10 characters long, so the search starts at the command's index and
        // stops at the slash after it. In "/blocks/0/commands/2/value" that slash is at 20 and the
        // name is "value"; deeper parts of the path are cut off.
        const std::size_t field = commands == std::string_view::npos ? std::string_view::npos
                                                                       : path.find('/', commands + 10);
        if (field != std::string_view::npos) {
            const std::string_view name = path.substr(field + 1, path.find('/', field + 1) - field - 1);
            message = fmt::format("{}: {}", name, message);
        }
    }
    const std::string place = block.empty() ? std::string() : fmt::format("block \"{}\"", block);
    // A check line may already name the block after the path, and its command by its position in
    // the JSON ("block "Bakery", command 12 (Say)"), which the script's line and column replace.
    if (!place.empty() && message.rfind(place + ", command ", 0) == 0) {
        // For example, block "Bakery", command 12 (Say): no text becomes block "Bakery" (Say): no
        // text.
        const std::size_t open = message.find(" (", place.size());
        const std::size_t close = message.find("): ", place.size());
        if (open != std::string::npos && close != std::string::npos && open < close)
            message = place + message.substr(open, close + 3 - open) + message.substr(close + 3);
    }
    // The prefix test keeps the block from being named twice.
    if (!place.empty() && message.rfind(place, 0) != 0) message = place + ": " + message;
    return fmt::format("{}:{}:{}: {}", sourceName, at.line, at.column, message);
}

FlowchartLoadResult ReadStoryScript(std::string_view text, std::string_view sourceName, const CommandRegistry& registry,
                                    const LoadOptions& options) {
    CompileResult compiled = CompileScript(text, sourceName, registry.CommandTypeNames());
    FlowchartLoadResult result = ReadFlowchart(compiled.document.dump(), sourceName, registry, options);
    // Only the errors are moved out; the map and the document are still needed in the loop below.
    std::vector<std::string> errors = std::move(compiled.errors);
    for (const std::string& line : result.errors)
        errors.push_back(PlaceInScript(line, sourceName, compiled.map, compiled.document));
    result.errors = std::move(errors);
    // Set again from the joined list, because the loader can succeed on a script whose compiling
    // had errors. Content is then emptied, so a failed result carries no partial flowchart.
    result.ok = result.errors.empty();
    if (!result.ok) result.content = {};
    return result;
}

}  // namespace flowchart::script
