// Owns how one command is written as one line of a story script when its fields fit a line form
// exactly (a story line, a question, an option's head, a condition, set, show and hide, the
// keyword commands of the words table); the decompiler writes every other command as @Type.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace flowchart::script::writing {

using Json = nlohmann::ordered_json;

/// A variable's, character's or type's name: letters, digits and _, not starting with a digit.
bool IsName(std::string_view text);
bool IsNameValue(const Json& value);
/// A block's name is one word; the script's own option blocks have a dot in theirs (Bakery.1).
bool IsBlockName(const Json& value);
/// The text of a JSON string, "" for anything else.
std::string Str(const Json& value);
/// True when the command has no field but its type and `allowed`.
bool HasOnly(const Json& command, std::initializer_list<std::string_view> allowed);
/// The command's type, "" when it is no object or has none.
std::string TypeOf(const Json& command);

/// The right side of a comparison or a set: a literal, or a variable's name.
std::optional<std::string> Operand(const Json& command);
/// "trust > 1" for an If or ElseIf whose fields fit it.
std::optional<std::string> Condition(const Json& command);
/// "[5 gems] text" for a Menu that fits an option's line, without its target.
std::optional<std::string> OptionHead(const Json& menu);
/// Narration or "Speaker: line" for a Say; `question` when options follow it.
std::optional<std::string> StoryLine(const Json& say, bool question);
/// "show Theo left grin" or "hide Theo" for a Portrait.
std::optional<std::string> PortraitLine(const Json& command);
/// "set clues += 1" for a SetVariable.
std::optional<std::string> SetLine(const Json& command);
/// The keyword line of the words table that holds every field of the command.
std::optional<std::string> FormLine(const Json& command);

}  // namespace flowchart::script::writing
