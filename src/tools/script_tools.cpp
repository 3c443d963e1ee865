#include "tools/script_tools.h"

#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "flowchart/story_script_compiler.h"
#include "flowchart/story_script_decompiler.h"
#include "flowchart/story_script_loader.h"
#include "story/story_commands.h"

namespace storyctl {

namespace {

// The value returned here becomes the command's exit code, so callers report content mistakes and
// return 1 before they get this far.
int Write(const std::filesystem::path& output, const std::string& text, std::ostream& out, std::ostream& err) {
    if (output.empty()) {
        out << text;
        return 0;
    }
    if (!engine::WriteAtomic(output, text)) {
        err << fmt::format("storyctl: cannot write {}\n", output.string());
        return 2;
    }
    return 0;
}

}  // namespace

int CompileScriptFile(const std::filesystem::path& input, const std::filesystem::path& output, std::ostream& out,
                      std::ostream& err) {
    const auto text = engine::ReadText(input);
    if (!text) {
        err << fmt::format("storyctl: cannot read {}\n", input.string());
        return 2;
    }
    const flowchart::CommandRegistry registry = game::StoryCommandRegistry();
    // Without the chapter's scene, scene object names stay unresolved; the one command check that
    // needs the panels themselves is left to storyctl check, which reads the chapter in its scene.
    flowchart::FlowchartLoadResult read = flowchart::script::ReadStoryScript(*text, input.string(), registry);
    // Matches on the ending of the message text, so this string must stay the same as the loader's
    // wording; if they drift apart, scripts with such a command are refused here.
    std::erase_if(read.errors, [](const std::string& line) {
        return line.ends_with(": the command needs its panel and the panel's parent object");
    });
    // Worked out again from the errors that remain, since the loader set the flag before some were
    // dropped.
    read.ok = read.errors.empty();
    if (!read.ok) {
        for (const std::string& line : read.errors) err << "error: " << line << "\n";
        err << fmt::format("{} error{} in {}; nothing written\n", read.errors.size(), read.errors.size() == 1 ? "" : "s",
                           input.string());
        return 1;
    }
    const auto compiled = flowchart::script::CompileScript(*text, input.string(), registry.CommandTypeNames());
    return Write(output, flowchart::script::WriteChapterJson(compiled.document), out, err);
}

int DecompileChapterFile(const std::filesystem::path& input, const std::filesystem::path& output, std::ostream& out,
                         std::ostream& err) {
    const auto text = engine::ReadText(input);
    if (!text) {
        err << fmt::format("storyctl: cannot read {}\n", input.string());
        return 2;
    }
    // The false argument turns parse exceptions off: bad JSON comes back as a discarded value,
    // tested next. The ordered type keeps object keys in file order.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        err << fmt::format("error: {}: is not JSON; storyctl check says where\n", input.string());
        return 1;
    }
    const auto script = flowchart::script::DecompileChapter(document, input.string());
    if (!script.Ok()) {
        for (const std::string& line : script.errors) err << "error: " << line << "\n";
        err << fmt::format("{}: no script written\n", input.string());
        return 1;
    }
    // What is written must read back as the document it came from, field for field.
    const auto back = flowchart::script::CompileScript(script.script, output.empty() ? "script" : output.string());
    // The comparison runs only for a script that compiled. If it compiled but differs, the message
    // after the loop still tells the user why nothing was written.
    if (!back.Ok() || !flowchart::script::SameChapter(back.document, document)) {
        for (const std::string& line : back.errors) err << "error: " << line << "\n";
        err << fmt::format("error: {}: the script would not read back as the same chapter; no script written\n",
                           input.string());
        return 1;
    }
    return Write(output, script.script, out, err);
}

}  // namespace storyctl
