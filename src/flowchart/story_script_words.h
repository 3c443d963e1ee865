// Owns the story script's command words: which line word makes which command type, and which
// word or place on the line fills which field. The compiler and the decompiler both read it, so
// a word added here is read and written the same way. It parses no line itself.
#pragma once

#include <string_view>
#include <vector>

namespace flowchart::script {

/// What a field's value looks like on a line.
enum class WordKind {
    Text,      // a bare word or a "quoted text"; a JSON string
    Integer,   // a whole number
    Number,    // a number as written: 1 stays whole, 1.5 and 1.0 stay real
    NameList,  // the rest of the line, names separated by commas; a JSON array of strings
    Constant,  // nothing follows: the word itself sets the field to `constant`
};

/// A field filled by the word `word` (and, unless kind is Constant, the value after it), or by a
/// place on the line when `word` is empty. A word may fill several fields with one value; the
/// decompiler uses it only when they hold the same value.
struct FieldWord {
    std::string_view word;
    std::vector<std::string_view> fields;
    WordKind kind = WordKind::Text;
    std::string_view constant;  // JSON text, for Constant
};

/// One command form: the keyword (one or two words), the command type, the values that follow
/// the keyword in order, the optional words after them, and the fields always written.
struct CommandWords {
    std::string_view keyword;
    std::string_view type;
    std::vector<FieldWord> places;
    std::vector<FieldWord> options;
    std::vector<std::pair<std::string_view, std::string_view>> fixed;  // field, JSON text
};

/// Every command form with a keyword, longest keywords first within a first word.
const std::vector<CommandWords>& CommandForms();

/// The form whose keyword starts `line` (followed by the end or a space), or null.
const CommandWords* FindCommandForm(std::string_view line);

/// True for words that start lines of their own (if, set, show, ...): a story line that starts
/// with one is written after a backslash.
bool IsLineKeyword(std::string_view word);

}  // namespace flowchart::script
