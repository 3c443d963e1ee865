// Owns how one value is read from and written to a story script line: bare words, "quoted
// texts", numbers as written (1 stays whole, 1.0 stays real), true, false, null, and JSON lists
// and records in brackets; and texts that run to the line's end. It knows no command.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace flowchart::script {

/// Reads one value at the start of `rest` and moves past it; on a mistake returns nothing and
/// says what was expected in `error`.
std::optional<nlohmann::ordered_json> ReadValue(std::string_view& rest, std::string& error);

/// Reads the right side of a comparison or a set: a literal into "value", a bare name into
/// "valueVariable" of `command`.
bool ReadOperand(std::string_view& rest, nlohmann::ordered_json& command, std::string& error);

/// A text to the line's end: as written, or the JSON string it is when it starts with a quote.
std::optional<std::string> ReadRawText(std::string_view text, std::string& error);

/// The variable type a start value implies: String, Integer, Float or Boolean ("" for others).
std::string InferredType(const nlohmann::ordered_json& value);

/// A value as a line writes it: a text as a bare word where it reads back as the same text,
/// else quoted; anything else as compact JSON.
std::string WriteValue(const nlohmann::ordered_json& value);

/// True when `text` as written to a line's end reads back as the same text.
bool IsRawText(std::string_view text);

/// `text` for a line's end: as it is where it reads back the same, else as a JSON string.
std::string WriteRawText(std::string_view text);

/// True when `text` opens with a condition in braces ({trust > 1}), not with a text tag ({i},
/// {w=60}) or a substitution ({$key}): braces holding a comparison.
bool StartsWithCondition(std::string_view text);

/// True for a text that reads back as itself as a bare word (no spaces or quotes, not a number,
/// not true, false or null).
bool IsBareWord(std::string_view text);

}  // namespace flowchart::script
