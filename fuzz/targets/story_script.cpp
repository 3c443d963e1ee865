// Feeds the story script compiler any text: it never crashes, and a script it compiles without a
// mistake is written back (decompiled) as a script that compiles to the very same document.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "flowchart/story_script_compiler.h"
#include "flowchart/story_script_decompiler.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    story_fuzz::FreshScratchFolder();  // quiets the log
    const auto compiled = flowchart::script::CompileScript(story_fuzz::AsText(data, size), "S1B1C1.story");
    if (!compiled.Ok()) return 0;
    const auto written = flowchart::script::DecompileChapter(compiled.document, "S1B1C1.json");
    if (!written.Ok()) return 0;  // a document no script holds (a block name with a space) is refused whole
    const auto back = flowchart::script::CompileScript(written.script, "S1B1C1.story");
    if (!back.Ok() || nlohmann::json(back.document) != nlohmann::json(compiled.document)) {
        std::fprintf(stderr, "story script: the written script does not compile back to the same chapter\n%s\n",
                     written.script.c_str());
        std::abort();
    }
    return 0;
}
