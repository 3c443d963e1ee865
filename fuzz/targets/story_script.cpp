// Feeds the story script compiler any text, and its decompiler any JSON document: neither crashes,
// a script compiled without a mistake is written back as a script that compiles to the very same
// document, and so is a chapter document the decompiler takes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "flowchart/story_script_compiler.h"
#include "flowchart/story_script_decompiler.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    story_fuzz::FreshScratchFolder();  // quiets the log
    const std::string_view text = story_fuzz::AsText(data, size);
    nlohmann::ordered_json document;
    if (!text.empty() && text.front() == '{') {
        document = nlohmann::ordered_json::parse(text, nullptr, false);
        if (document.is_discarded()) return 0;
    } else {
        auto compiled = flowchart::script::CompileScript(text, "S1B1C1.story");
        if (!compiled.Ok()) return 0;
        document = std::move(compiled.document);
    }
    const auto written = flowchart::script::DecompileChapter(document, "S1B1C1.json");
    if (!written.Ok()) return 0;  // a document no script holds (a block name with a space) is refused whole
    const auto back = flowchart::script::CompileScript(written.script, "S1B1C1.story");
    if (!back.Ok() || !flowchart::script::SameChapter(back.document, document)) {
        std::fprintf(stderr, "story script: the written script does not compile back to the same chapter\n%s\n",
                     written.script.c_str());
        std::abort();
    }
    return 0;
}
