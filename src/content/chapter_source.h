// Owns where a chapter's story is read from and in which form: chapters/<scene>.story, the script
// authors write, where it exists, else chapters/<scene>.json; either becomes the JSON document the
// flowchart loader reads, and a script's mistakes are told at its lines.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "flowchart/flowchart_loader.h"
#include "flowchart/story_script_compiler.h"

namespace game {

inline constexpr const char* kStoryScriptExtension = ".story";

struct ChapterSource {
    std::filesystem::path file;
    bool script = false;
    /// The chapter as JSON text; none when the file cannot be read.
    std::optional<std::string> json;
    /// A script's own mistakes, at its lines (the loader's come when it is read).
    std::vector<std::string> errors;
    flowchart::script::SourceMap map;
    nlohmann::ordered_json document;  // of a script, for the hints of its mistakes
};

/// The story file of `sceneName` in `chaptersFolder`: its script where there is one, else its JSON.
std::filesystem::path ChapterSourceFile(const std::filesystem::path& chaptersFolder, const std::string& sceneName);

/// Reads `file`, compiling it when it is a script.
ChapterSource ReadChapterSource(const std::filesystem::path& file);

/// Builds the flowchart content of `source` as the flowchart loader does; every mistake of a
/// script is told at its line and column. `parsed`, when given, is `source.json` already parsed.
flowchart::FlowchartLoadResult ReadChapterFlowchart(const ChapterSource& source,
                                                    const flowchart::CommandRegistry& registry,
                                                    const flowchart::LoadOptions& options = {},
                                                    const engine::json::Document* parsed = nullptr);

/// A line "<file>: <JSON path>: <problem>" of a check, put at the script's place; a JSON
/// chapter's lines are returned as they are.
std::string PlaceChapterLine(const ChapterSource& source, const std::string& line,
                             const std::vector<std::string>& commandTypes = {});

}  // namespace game
