// Owns the text of the progress file: a PlayerData tree written pretty-printed and read back,
// without building a JSON document in between. The output is byte for byte what
// engine::json::WritePretty writes, and reading gives exactly what engine::json::Read gives:
// any text the quick reader is not sure of goes through engine::json::Read itself.
#pragma once

#include <string>
#include <string_view>

#include "core/player_data.h"
#include "engine/json_record.h"

namespace game {

/// The progress file's text for `data` (4-space indent, one member per line, no final newline).
std::string WriteProgressFileText(const PlayerData& data);

/// Reads a progress file's text into `out` (missing keys keep their values, unknown keys are
/// ignored). On any problem the result carries the same errors as engine::json::Read.
engine::json::ReadResult ReadProgressFileText(std::string_view text, PlayerData& out);

/// The quick reader alone: true when it read the whole text; false when the text has anything
/// it does not handle itself (escapes, non-ASCII text, fractions, errors), `out` then undefined.
bool ReadProgressFileTextQuickly(std::string_view text, PlayerData& out);

}  // namespace game
