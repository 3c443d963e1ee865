// Feeds the flowchart loader a chapter file, read with the game's command registry: a file
// with mistakes is refused with error lines, one without builds whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/game_commands.h"
#include "flowchart/flowchart_loader.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const flowchart::CommandRegistry registry = game::GameCommandRegistry();
    story_fuzz::FreshScratchFolder();  // quiets the log
    const auto result = flowchart::ReadFlowchart(story_fuzz::AsText(data, size), "S1B1C1.json", registry);
    if (result.ok != result.errors.empty()) {
        std::fprintf(stderr, "chapter loader: success and error lines disagree\n");
        std::abort();
    }
    return 0;
}
