// Which commands of a book's chapter files write each story variable and which read it, from the
// files as written: for the explorer's "written and never read" and "read and never written".
// It reads JSON only; what a command does with a variable is named here by its type and field.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace storyctl {

struct VariableSite {
    std::string chapter;  // scene name
    std::string block;
    int command = -1;
    std::string commandType;
};

struct VariableUse {
    std::vector<VariableSite> writes, reads;
};

/// Adds the uses of chapter `scene` (its parsed file) to `uses`, by variable key. A book save's
/// load writes every key some chapter saves under that file name, so call it for every chapter
/// of the book before reading the result, and pass the saved keys it collects.
void CollectVariableUses(const std::string& scene, const nlohmann::json& chapter,
                         std::map<std::string, VariableUse>& uses,
                         std::map<std::string, std::vector<std::string>>& savedKeys,
                         std::vector<VariableSite>& loads);

/// Turns each book-save load into writes of the keys saved under its file name.
void ResolveBookLoads(const std::vector<VariableSite>& loads, const std::map<std::string, std::vector<std::string>>& savedKeys,
                      std::map<std::string, VariableUse>& uses);

}  // namespace storyctl
