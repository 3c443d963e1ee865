// Feeds the save slot reader: the history record a slot file holds, with its save points,
// typed variables and execution counts. What reads writes back to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/json_record.h"
#include "flowchart/save_history.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flowchart::SaveHistoryData slot;
    if (!engine::json::Read(story_fuzz::AsText(data, size), slot)) return 0;
    const std::string written = engine::json::WritePretty(slot);
    flowchart::SaveHistoryData back;
    if (!engine::json::Read(written, back) || engine::json::WritePretty(back) != written) {
        std::fprintf(stderr, "save slot reader: a written slot reads back different\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
