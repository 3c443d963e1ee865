/*
 * Reads one value or text from the front of a script line, and writes values back so that reading
 * them gives the same value. Reading shortens the caller's view past what was taken, so a caller
 * can read several values in a row; a failure comes back as an empty result or false, with the
 * reason in the error string. Operands are read through the general value reader and then sorted
 * into names and literals. Writing first tests whether the plain form would survive reading, and
 * falls back to JSON text when it would not. Reader and tests share one check for numbers, so they
 * must change together.
 */
#include "flowchart/story_script_values.h"

#include <cctype>

namespace flowchart::script {

namespace {

using Json = nlohmann::ordered_json;

// The length of the JSON string, list or record that opens `text`, or npos when it is not closed.
std::size_t BracketedLength(std::string_view text) {
    // Both bracket kinds share one depth, so a mismatched pair such as [} counts as closed here
    // and is left for the JSON parser to refuse. Brackets inside strings don't count: ["a]"] x
    // gives 6.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, or an escaped quote would end the string
            // early.
            if (c == '\\') ++i;
            else if (c == '"') {
                inString = false;
                if (depth == 0) return i + 1;
            }
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') ++depth;
        else if (c == ']' || c == '}') {
            if (--depth == 0) return i + 1;
        }
    }
    return std::string_view::npos;
}

// Judges by the first character only, so 12abc looks numeric and ReadValue reports it as a bad
// number instead of taking it as text. A sign or point standing alone is a word.
bool LooksNumeric(std::string_view word) {
    if (word.empty()) return false;
    const char c = word[0];
    return std::isdigit(static_cast<unsigned char>(c)) || ((c == '-' || c == '+' || c == '.') && word.size() > 1);
}

}  // namespace

std::optional<Json> ReadValue(std::string_view& rest, std::string& error) {
    if (rest.empty()) {
        error = "expected a value";
        return std::nullopt;
    }
    const char c = rest.front();
    if (c == '"' || c == '[' || c == '{') {
        const std::size_t n = BracketedLength(rest);
        if (n == std::string_view::npos) {
            error = c == '"' ? "the quoted text is not closed" : "the bracket is not closed";
            return std::nullopt;
        }
        Json value = Json::parse(rest.substr(0, n), nullptr, false);
        if (value.is_discarded()) {
            error = "expected JSON inside the brackets or quotes";
            return std::nullopt;
        }
        // Moved only after a successful parse, so a bad bracket leaves the view where it was; a
        // bad number below has already been passed.
        rest.remove_prefix(n);
        return value;
    }
    // Only a space ends a word. A view that starts with a space yields an empty text, so leading
    // spaces must be removed before the call.
    std::size_t n = 0;
    while (n < rest.size() && rest[n] != ' ') ++n;
    const std::string_view word = rest.substr(0, n);
    rest.remove_prefix(n);
    if (word == "true") return Json(true);
    if (word == "false") return Json(false);
    if (word == "null") return Json(nullptr);
    if (LooksNumeric(word)) {
        Json value = Json::parse(word, nullptr, false);
        if (value.is_discarded() || !value.is_number()) {
            error = "\"" + std::string(word) + "\" is not a number";
            return std::nullopt;
        }
        return value;
    }
    return Json(std::string(word));
}

bool ReadOperand(std::string_view& rest, Json& command, std::string& error) {
    // Noted before ReadValue moves the view, since afterwards "trust" in quotes and a bare trust
    // are the same string. The bare one names a variable; a bare true also starts with a letter
    // but is no string, so it stays a literal.
    const bool bare = !rest.empty() && (std::isalpha(static_cast<unsigned char>(rest[0])) || rest[0] == '_');
    auto value = ReadValue(rest, error);
    if (!value) return false;
    if (bare && value->is_string()) {
        const std::string& name = value->get_ref<const std::string&>();
        for (char c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
                error = "a variable's name has letters, digits and _ only; a text is \"quoted\"";
                return false;
            }
        command["valueVariable"] = name;
    } else {
        command["value"] = std::move(*value);
    }
    return true;
}

// The quoted form must fill the whole text: "Hi" followed by more words fails to parse.
std::optional<std::string> ReadRawText(std::string_view text, std::string& error) {
    if (text.empty() || text.front() != '"') return std::string(text);
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_string()) {
        error = "a text that starts with a quote is read as one \"quoted text\" to the line's end";
        return std::nullopt;
    }
    return value.get<std::string>();
}

std::string InferredType(const Json& value) {
    if (value.is_string()) return "String";
    if (value.is_boolean()) return "Boolean";
    if (value.is_number_integer()) return "Integer";
    if (value.is_number_float()) return "Float";
    return "";
}

bool StartsWithCondition(std::string_view text) {
    if (text.substr(0, 1) != "{" || text.substr(0, 2) == "{$") return false;
    const std::size_t close = text.find('}');
    // The length is close - 1 because the view starts after the brace: {trust > 1} closes at 10,
    // leaving 9 characters. A single = is not a comparison, which keeps {w=60} a tag.
    const std::string_view inside = text.substr(1, close == std::string_view::npos ? text.size() : close - 1);
    return inside.find_first_of("<>!") != std::string_view::npos || inside.find("==") != std::string_view::npos;
}

bool IsBareWord(std::string_view text) {
    // 3rd is refused as well, because ReadValue would take it for a broken number.
    if (text.empty() || text == "true" || text == "false" || text == "null" || LooksNumeric(text)) return false;
    const char first = text.front();
    if (first == '"' || first == '[' || first == '{' || first == '-' || first == '*' || first == '@') return false;
    for (char c : text)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':' || c == '"' ||
            static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

std::string WriteValue(const Json& value) {
    if (value.is_string() && IsBareWord(value.get_ref<const std::string&>())) return value.get<std::string>();
    return value.dump();
}

bool IsRawText(std::string_view text) {
    // An empty text or one with spaces at its ends goes out quoted, since trimming the line would
    // lose them.
    if (text.empty() || text.front() == '"' || text.front() == ' ' || text.back() == ' ') return false;
    for (char c : text)
        if (c == '\n' || c == '\r' || c == '\t' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

std::string WriteRawText(std::string_view text) {
    return IsRawText(text) ? std::string(text) : Json(std::string(text)).dump();
}

}  // namespace flowchart::script
