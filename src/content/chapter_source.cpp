/*
 * Takes a chapter from its scene name to flowchart content, with one ChapterSource carrying the
 * state between the steps. A script is compiled to JSON first, so both forms pass through the same
 * loader. The source map and document kept from compiling then let the loader's complaints about a
 * script be placed at the script's own lines.
 */
#include "content/chapter_source.h"

#include <fmt/format.h>

#include "engine/files.h"
#include "flowchart/story_script_loader.h"

namespace game {

namespace fs = std::filesystem;

fs::path ChapterSourceFile(const fs::path& chaptersFolder, const std::string& sceneName) {
    fs::path script = chaptersFolder / (sceneName + kStoryScriptExtension);
    std::error_code error;
    // With the error code given, a failed check does not throw but counts as no script. The JSON
    // path is then returned without checking that it exists.
    if (fs::exists(script, error)) return script;
    return chaptersFolder / (sceneName + ".json");
}

ChapterSource ReadChapterSource(const fs::path& file) {
    ChapterSource source;
    source.file = file;
    source.script = file.extension() == kStoryScriptExtension;
    std::optional<std::string> text = engine::ReadText(file);
    // An unreadable script also leaves here, with json empty; ReadChapterFlowchart turns that into
    // its one error.
    if (!text || !source.script) {
        source.json = std::move(text);
        return source;
    }
    flowchart::script::CompileResult compiled = flowchart::script::CompileScript(*text, file.string());
    source.errors = std::move(compiled.errors);
    source.map = std::move(compiled.map);
    // The text is dumped before the document is moved away, since a moved-from document would dump
    // as null.
    source.json = compiled.document.dump();
    source.document = std::move(compiled.document);
    return source;
}

flowchart::FlowchartLoadResult ReadChapterFlowchart(const ChapterSource& source,
                                                    const flowchart::CommandRegistry& registry,
                                                    const flowchart::LoadOptions& options,
                                                    const engine::json::Document* parsed) {
    if (!source.json) {
        flowchart::FlowchartLoadResult result;
        result.errors.push_back(fmt::format("{}: the file cannot be read", source.file.string()));
        return result;
    }
    flowchart::FlowchartLoadResult result =
        parsed ? flowchart::ReadFlowchart(*parsed, source.file.string(), registry, options)
               : flowchart::ReadFlowchart(*source.json, source.file.string(), registry, options);
    if (!source.script) return result;
    // The compiler's mistakes come first and the loader's follow, so an author sees both kinds in
    // one pass.
    std::vector<std::string> errors = source.errors;
    const std::vector<std::string> types = registry.CommandTypeNames();
    for (const std::string& line : result.errors) errors.push_back(PlaceChapterLine(source, line, types));
    result.errors = std::move(errors);
    // The loader may have accepted a document whose script had mistakes, so success is judged
    // again over both lists, and refused content is emptied.
    result.ok = result.errors.empty();
    if (!result.ok) result.content = {};
    return result;
}

std::string PlaceChapterLine(const ChapterSource& source, const std::string& line,
                             const std::vector<std::string>& commandTypes) {
    if (!source.script) return line;
    return flowchart::script::PlaceInScript(line, source.file.string(), source.map, source.document, commandTypes);
}

}  // namespace game
