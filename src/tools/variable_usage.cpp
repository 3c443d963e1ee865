/*
 * Walks the commands of parsed chapter JSON and records, under the variable's key, the sites that
 * write it and the sites that read it. The work takes two passes, because a load can be met before
 * the chapter that saves its file. CollectVariableUses adds direct uses to the shared maps and
 * only sets loads aside; ResolveBookLoads then turns those loads into writes, which needs
 * savedKeys to be complete.
 */
#include "tools/variable_usage.h"

#include <set>

namespace storyctl {
namespace {

// Commands that put a value into the variable their field names; every other variable field is
// read.
const std::set<std::pair<std::string, std::string>> kWritingFields = {
    {"SetVariable", "variable"},
    {"GetCharacterName", "stringVariable"},
    {"PlayAndSaveMusic", "musicIndexVar"},
};

// The match is case-sensitive, so plain "variable" needs the exact test: the tail "Variable" would
// miss it. A field listed in kWritingFields must also pass here, since that table is consulted
// only after this test.
bool IsVariableField(const std::string& field) {
    if (field == "variable" || field == "stringVariable") return true;
    const auto endsWith = [&](const char* tail) {
        const std::string t(tail);
        // The size test comes first because the subtraction is unsigned: for "id" and the tail
        // "Var", 2 - 3 would wrap to a huge offset and compare would throw.
        return field.size() >= t.size() && field.compare(field.size() - t.size(), t.size(), t) == 0;
    };
    return endsWith("Var") || endsWith("Variable") || endsWith("VarKey");
}

// Every "{$key}" in a text.
void SubstitutedKeys(const std::string& text, std::vector<std::string>& out) {
    // In "{$hp}" the match is at 0 and the brace at 4, so the key is the 4 - 0 - 2 = 2 characters
    // from offset 2.
    for (std::size_t at = text.find("{$"); at != std::string::npos; at = text.find("{$", at + 2)) {
        const std::size_t end = text.find('}', at);
        // No closing brace from here on means none for a later "{$" either, so the scan can stop.
        if (end == std::string::npos) return;
        out.push_back(text.substr(at + 2, end - at - 2));
    }
}

// Recurses to strings at whatever depth. Iterating an object yields its values, so member names
// are not searched; numbers, booleans and null add nothing.
void TextsIn(const nlohmann::json& value, std::vector<std::string>& keys) {
    if (value.is_string()) {
        SubstitutedKeys(value.get<std::string>(), keys);
    } else if (value.is_array() || value.is_object()) {
        for (const auto& item : value) TextsIn(item, keys);
    }
}

}  // namespace

void CollectVariableUses(const std::string& scene, const nlohmann::json& chapter,
                         std::map<std::string, VariableUse>& uses,
                         std::map<std::string, std::vector<std::string>>& savedKeys,
                         std::vector<VariableSite>& loads) {
    if (!chapter.is_object() || !chapter.contains("blocks") || !chapter["blocks"].is_array()) return;
    for (const auto& block : chapter["blocks"]) {
        const std::string blockName = block.value("name", std::string());
        if (!block.contains("commands") || !block["commands"].is_array()) continue;
        int index = 0;
        for (const auto& command : block["commands"]) {
            const std::string type = command.value("type", std::string());
            // The index advances before the save and load branches leave the loop body, so it
            // stays the command's zero-based position in the block's array.
            const VariableSite site{scene, blockName, index++, type};
            if (type == "SaveBookVariables") {
                // Saving carries a value to a later chapter; it is neither the story reading it
                // nor writing it.
                auto& keys = savedKeys[command.value("saveFileName", std::string())];
                if (command.contains("variableKeysToSave") && command["variableKeysToSave"].is_array())
                    for (const auto& key : command["variableKeysToSave"])
                        if (key.is_string()) keys.push_back(key.get<std::string>());
                continue;
            }
            if (type == "LoadBookVariables") {
                // Until ResolveBookLoads runs, commandType carries the save file name instead of
                // the type; it is the lookup key into savedKeys.
                VariableSite load = site;
                load.commandType = command.value("saveFileName", std::string());  // resolved below
                loads.push_back(load);
                continue;
            }
            std::vector<std::string> read;
            for (const auto& [field, value] : command.items()) {
                if (field == "type") continue;
                // A variable field that holds something other than a non-empty string falls
                // through to TextsIn, so substitutions nested in it still count as reads.
                if (IsVariableField(field) && value.is_string() && !value.get<std::string>().empty()) {
                    // Field and type decide together: "variable" is a write in SetVariable but a
                    // read in a type the table doesn't list.
                    if (kWritingFields.count({type, field}))
                        uses[value.get<std::string>()].writes.push_back(site);
                    else
                        read.push_back(value.get<std::string>());
                    continue;
                }
                TextsIn(value, read);
            }
            // A key named twice in one command gets two read sites.
            for (const std::string& key : read) uses[key].reads.push_back(site);
        }
    }
}

// Appends on each call, so run it once per collected set. A load of a file with three saved keys
// adds three writes, one under each key.
void ResolveBookLoads(const std::vector<VariableSite>& loads, const std::map<std::string, std::vector<std::string>>& savedKeys,
                      std::map<std::string, VariableUse>& uses) {
    for (const VariableSite& load : loads) {
        const auto saved = savedKeys.find(load.commandType);
        // A load whose file name has no save entry adds no writes.
        if (saved == savedKeys.end()) continue;
        VariableSite site = load;
        site.commandType = "LoadBookVariables";
        for (const std::string& key : saved->second) uses[key].writes.push_back(site);
    }
}

}  // namespace storyctl
