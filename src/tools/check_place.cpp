// Places and hints of chapter check lines.
#include "tools/check_place.h"

#include <charconv>

#include <fmt/format.h>

#include "tools/closest_name.h"

namespace storyctl {
namespace {

// Reads the whole number at the start of `text`, moving past it.
bool ReadIndex(std::string_view& text, std::size_t& out) {
    // Only digits are accepted: from_chars skips no spaces and takes no sign for an unsigned type.
    // A number too large for size_t also fails, and on failure the text is left where it was.
    // "12/commands/3" gives 12 and leaves "/commands/3".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// substr clamps the length, so a text shorter than the head compares unequal instead of reading
// past its end.
bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The name in double quotes right after `lead` in `message`, or "".
std::string QuotedAfter(std::string_view message, std::string_view lead) {
    // The lead must include the opening quote, so the name starts right after it. Only the first
    // occurrence counts, and the name ends at the next quote, even one that belongs to the name.
    const std::size_t at = message.find(lead);
    if (at == std::string_view::npos) return {};
    const std::size_t open = at + lead.size();
    const std::size_t close = message.find('"', open);
    return close == std::string_view::npos ? std::string() : std::string(message.substr(open, close - open));
}

// Entries that are malformed or lack a string under the key are skipped, so positions in the
// result need not match positions in the chapter's array.
std::vector<std::string> NamesOf(const nlohmann::json& chapter, const char* list, const char* key) {
    std::vector<std::string> names;
    if (!chapter.is_object()) return names;
    auto items = chapter.find(list);
    if (items == chapter.end() || !items->is_array()) return names;
    for (const auto& item : *items)
        if (item.is_object() && item.contains(key) && item[key].is_string()) names.push_back(item[key].get<std::string>());
    return names;
}

}  // namespace

// Turns a path such as "/blocks/2/commands/5" into readable words, as far as the chapter supports
// it. An unusable block part gives "", while an unusable command part still gives the block alone.
// Every level is checked before it is indexed, because the chapter being described may itself be
// malformed.
std::string PlaceInChapter(const nlohmann::json& chapter, std::string_view path) {
    std::size_t b = 0, c = 0;
    if (!StartsWith(path, "/blocks/")) return {};
    // 8 is the length of "/blocks/"; the 10 further down is that of "/commands/".
    path.remove_prefix(8);
    if (!ReadIndex(path, b) || !chapter.is_object() || !chapter.contains("blocks") || !chapter["blocks"].is_array() ||
        b >= chapter["blocks"].size())
        return {};
    const nlohmann::json& block = chapter["blocks"][b];
    if (!block.is_object() || !block.contains("name") || !block["name"].is_string()) return {};
    const std::string blockPlace = fmt::format("block \"{}\"", block["name"].get<std::string>());
    // A path to something else in the block, such as "/blocks/2/name", stops at the block's name.
    if (!StartsWith(path, "/commands/")) return blockPlace;
    path.remove_prefix(10);
    if (!ReadIndex(path, c) || !block.contains("commands") || !block["commands"].is_array() ||
        c >= block["commands"].size())
        return blockPlace;
    const nlohmann::json& command = block["commands"][c];
    const std::string type = command.is_object() && command.contains("type") && command["type"].is_string()
                                 ? command["type"].get<std::string>()
                                 : std::string("no type");
    return fmt::format("{}, command {} ({})", blockPlace, c, type);
}

// Returns a suffix ready to append to a message, or "" when nothing is close or the closest name
// is the one already given, which would be a pointless suggestion.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& valid) {
    const std::string near = ClosestName(name, valid, 1);
    if (near.empty() || near == name) return {};
    return fmt::format("; did you mean \"{}\"?", near);
}

std::vector<std::string> BlockNames(const nlohmann::json& chapter) { return NamesOf(chapter, "blocks", "name"); }
std::vector<std::string> VariableKeys(const nlohmann::json& chapter) { return NamesOf(chapter, "variables", "key"); }

// Expects "file: path: message" and returns any other shape unchanged. With a block "Attic", the
// line `a.json: /blocks/0: there is no block named "Atic"` gains `block "Attic": ` before its
// message and, if "Attic" is found as the closest name, `; did you mean "Attic"?` at its end.
std::string NameThePlace(const std::string& line, const std::string& file, const nlohmann::json& chapter,
                         const std::vector<std::string>& commandTypes) {
    const std::string head = file + ": ";
    if (!StartsWith(line, head)) return line;
    // The search starts after the file name, so a ": " inside that name cannot be mistaken for the
    // end of the path.
    const std::size_t pathEnd = line.find(": ", head.size());
    if (pathEnd == std::string::npos) return line;
    const std::string_view path = std::string_view(line).substr(head.size(), pathEnd - head.size());
    const std::string_view message = std::string_view(line).substr(pathEnd + 2);
    // Edits go to a copy, because path and message are views into the line and must stay valid for
    // the checks below.
    std::string out = line;
    const std::string place = PlaceInChapter(chapter, path);
    // A message that already names its block ("block "Attic" is never reached") needs no place.
    if (!place.empty() && !StartsWith(message, place)) out.insert(pathEnd + 2, place + ": ");
    // A message that brings its own suggestion gets the place but no second hint.
    if (message.find("did you mean") != std::string_view::npos) return out;

    std::string hint;
    // The first wording that yields a non-empty name decides which list is searched: blocks,
    // variables or command types. A message matching none of them leaves the hint empty.
    if (std::string name = QuotedAfter(message, "there is no block named \""); !name.empty())
        hint = DidYouMean(name, BlockNames(chapter));
    else if (std::string missing = QuotedAfter(message, " names no block \""); !missing.empty())
        hint = DidYouMean(missing, BlockNames(chapter));
    else if (std::string key = QuotedAfter(message, "there is no variable \""); !key.empty())
        hint = DidYouMean(key, VariableKeys(chapter));
    else if (std::string type = QuotedAfter(message, "unknown command type \""); !type.empty())
        hint = DidYouMean(type, commandTypes);
    return out + hint;
}

}  // namespace storyctl
