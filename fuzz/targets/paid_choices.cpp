// Feeds the paid-choices reader: the record beside a chapter slot of the premium choices paid in
// the chapter's current run. What reads writes back to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/paid_choices.h"
#include "engine/json_record.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::PaidChoicesData record;
    if (!engine::json::Read(story_fuzz::AsText(data, size), record)) return 0;
    const std::string written = engine::json::WritePretty(record);
    game::PaidChoicesData back;
    if (!engine::json::Read(written, back) || engine::json::WritePretty(back) != written) {
        std::fprintf(stderr, "paid choices reader: a written record reads back different\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
