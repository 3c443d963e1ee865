// Writes a flowchart JSON document as a story script that compiles back to the same document,
// command for command and field for field: a command whose fields fit a line form of the script
// is written in it, any other in the generic @Type form. It checks nothing the loader checks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace flowchart::script {

struct DecompileResult {
    std::string script;
    /// Parts of the document no script can hold (a block name with a space, an unknown key, ...),
    /// one line each: "<source>: <JSON path>: <problem>". The script is empty when there are any.
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

DecompileResult DecompileChapter(const nlohmann::ordered_json& document, std::string_view sourceName);

/// True when the two documents are the same chapter field for field, where an empty list of
/// variables and none at all, and no list of blocks and an empty one, are the same (a script
/// writes neither, and the loader reads them alike).
bool SameChapter(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

}  // namespace flowchart::script
