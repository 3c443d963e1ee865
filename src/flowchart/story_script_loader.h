// Reads a story script as the flowchart loader reads a chapter file: the script is compiled to
// the JSON document, the loader builds it, and each of the loader's mistakes is told at the
// script's line and column with its block's name. The script's own mistakes come first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flowchart/flowchart_loader.h"
#include "flowchart/story_script_compiler.h"

namespace flowchart::script {

/// The line "<source>: <JSON path>: <problem>" of a loader or a check, put at the script's place:
/// "<source>:<line>:<column>: <problem>", with "did you mean" for a block or a variable one edit
/// away, and for an unknown command type one edit from one of `commandTypes`. A line of another
/// form, or of another file, is returned as it is.
std::string PlaceInScript(const std::string& line, std::string_view sourceName, const SourceMap& map,
                          const nlohmann::ordered_json& document, const std::vector<std::string>& commandTypes = {});

/// Compiles and reads `text` (the script of `sourceName`) with the command types of `registry`.
FlowchartLoadResult ReadStoryScript(std::string_view text, std::string_view sourceName, const CommandRegistry& registry,
                                    const LoadOptions& options = {});

}  // namespace flowchart::script
