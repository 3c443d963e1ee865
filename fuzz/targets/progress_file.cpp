// Feeds the progress file reader: the quick reader, the reader the game uses, and the JSON
// records reader must agree on every text, and what one reads must write back to itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/player_data.h"
#include "core/progress_file_text.h"
#include "engine/json_record.h"
#include "fuzz_scratch.h"

namespace {

// Aborting, not returning an error, is what makes a broken rule count as a crash, so the fuzzer
// keeps the input that caused it.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "progress file reader: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = story_fuzz::AsText(data, size);

    game::PlayerData byRecords;
    const auto recordsRead = engine::json::Read(text, byRecords);
    game::PlayerData byGame;
    const auto gameRead = game::ReadProgressFileText(text, byGame);
    Require(recordsRead.ok == gameRead.ok, "the game's reader and the records reader disagree on success");
    // The error lists are compared for refused texts as well, so this check has to stay ahead of
    // the early return below.
    Require(recordsRead.errors == gameRead.errors, "the game's reader and the records reader report different errors");
    if (!gameRead.ok) return 0;

    const std::string written = game::WriteProgressFileText(byGame);
    // The two records are compared through their written text, so a difference shows only in
    // values the writer puts out.
    Require(written == game::WriteProgressFileText(byRecords), "the game's reader read other values");
    Require(written == engine::json::WritePretty(byGame), "the progress file text differs from the JSON writer's");

    game::PlayerData quick;
    // The quick reader may decline a text the other two accept, and that is no failure; only when
    // it succeeds must its values match.
    if (game::ReadProgressFileTextQuickly(text, quick)) {
        Require(game::WriteProgressFileText(quick) == written, "the quick reader read other values");
    }

    // A new record is used here so that a value missing from the written text cannot be masked by
    // one left from the first reading.
    game::PlayerData again;
    Require(static_cast<bool>(game::ReadProgressFileText(written, again)), "a written progress file does not read");
    Require(game::WriteProgressFileText(again) == written, "a written progress file reads back different");
    return 0;
}
