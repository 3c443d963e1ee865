// Feeds the book save reader a file of any bytes: a file it reads writes back and reads again
// to the same record; anything else is set aside, never half-read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/book_flowchart_data.h"
#include "engine/json_record.h"
#include "fuzz_scratch.h"

namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "book save reader: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = story_fuzz::WriteScratchFile("Book.json", story_fuzz::AsText(data, size));
    game::BookFlowchartData read;
    const auto outcome = game::ReadBookSave(file, read);
    if (outcome != game::BookSaveRead::Read) {
        Require(outcome != game::BookSaveRead::Missing, "a file that is there reads as missing");
        return 0;
    }
    const auto copy = file.parent_path() / "Copy.json";
    Require(game::WriteBookSave(copy, read), "a book save read could not be written");
    game::BookFlowchartData back;
    Require(game::ReadBookSave(copy, back) == game::BookSaveRead::Read, "a written book save does not read");
    Require(engine::json::WritePretty(back) == engine::json::WritePretty(read), "a written book save reads back different");
    return 0;
}
