// Reads a flowchart from its content file (content/chapters/<scene>.json; the format is in
// docs/flowchart-format.md). Every mistake is collected with the file, the JSON path and the
// problem; a file with any mistake is refused whole, never built half-way.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "flowchart/command_registry.h"
#include "flowchart/flowchart.h"
#include "flowchart/variable.h"

namespace engine {
class Scene;
namespace json {
class Document;
}
}

namespace flowchart {

struct LoadOptions {
    /// Scene objects named by object fields and by Character, GameObject and Object variables.
    /// When set, a name it cannot find is an error; when empty, names stay unresolved.
    ObjectResolver findObject;
    /// Assets named by Sprite and Sound variables, under the same rule.
    std::function<engine::Object*(VariableType type, std::string_view name)> findAsset;
};

struct FlowchartLoadResult {
    bool ok = false;
    /// One line per mistake: "<source>: <JSON path>: <problem>".
    std::vector<std::string> errors;
    /// The built content; empty unless ok.
    FlowchartContent content;
};

/// Reads flowchart content from JSON text; `sourceName` (usually the file name) opens each error.
FlowchartLoadResult ReadFlowchart(std::string_view text, std::string_view sourceName, const CommandRegistry& registry,
                                  const LoadOptions& options = {});
/// Reads flowchart content from a document already parsed (a caller that reads the file for
/// other facts first parses it once).
FlowchartLoadResult ReadFlowchart(const engine::json::Document& document, std::string_view sourceName,
                                  const CommandRegistry& registry, const LoadOptions& options = {});
FlowchartLoadResult ReadFlowchartFile(const std::filesystem::path& file, const CommandRegistry& registry,
                                      const LoadOptions& options = {});

/// Reads `file` into `flowchart` and keeps `options.findObject` as its resolver. With mistakes,
/// writes each as an error line and leaves the flowchart as it was; returns false.
bool LoadFlowchart(Flowchart& flowchart, const std::filesystem::path& file, const CommandRegistry& registry,
                   const LoadOptions& options = {});

/// Finds objects by name anywhere in `scene`, active or not.
ObjectResolver SceneObjectResolver(engine::Scene& scene);

}  // namespace flowchart
