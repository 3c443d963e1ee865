/*
 * Turns one JSON command into one line of script text, or answers nullopt when a field would be
 * lost or does not fit. Small tests on names, types and allowed fields come first, and the writers
 * build on them: they refuse unknown fields, check the values, then join the words. Operand serves
 * both comparisons and assignments. FormLine works from the table of CommandForms instead of field
 * names of its own.
 */
#include "flowchart/story_script_line_writer.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "flowchart/story_script_compiler.h"
#include "flowchart/story_script_values.h"
#include "flowchart/story_script_words.h"

namespace flowchart::script::writing {

namespace {

// The command's fields other than its type.
std::vector<std::string> FieldsOf(const Json& command) {
    std::vector<std::string> fields;
    for (auto it = command.begin(); it != command.end(); ++it)
        if (it.key() != "type") fields.push_back(it.key());
    return fields;
}

const char* PositionWord(const Json& value) {
    // Str makes a non-string value "", which matches no position, so it ends in null as an unknown
    // name does. Callers must test for null before appending the word.
    const std::string name = Str(value);
    if (name == "Left") return "left";
    if (name == "Middle") return "middle";
    if (name == "Right") return "right";
    return nullptr;
}

// A story line written as narration would read as something else when it starts like a command.
bool NeedsEscape(std::string_view text) {
    // The backslash is in the list too, so text that itself begins with one gets a second in
    // front.
    static const std::vector<std::string_view> sigils{"@", "*", "->", "==", "//", "\\"};
    for (std::string_view sigil : sigils)
        if (text.substr(0, sigil.size()) == sigil) return true;
    if (StartsWithCondition(text)) return true;
    const std::string_view first = text.substr(0, text.find_first_of(" :"));
    if (IsLineKeyword(first) || first == "background" || first == "about") return true;
    // Name: ... and Name (expression): ... are dialogue.
    std::size_t n = 0;
    while (n < text.size() && (std::isalnum(static_cast<unsigned char>(text[n])) || text[n] == '_')) ++n;
    // The colon must be followed by a space: "Theo: hi" matches here, "10:30" does not. An opening
    // bracket is enough without looking for its end, so "Wait (a moment)" is escaped as well.
    if (n > 0 && (text.substr(n, 2) == ": " || text.substr(n, 2) == " (")) return true;
    return false;
}

}  // namespace

bool IsName(std::string_view text) {
    // std::isdigit and std::isalnum are undefined for negative values, hence the casts. "2nd" is
    // refused and "_2nd" passes.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool IsNameValue(const Json& value) { return value.is_string() && IsName(value.get_ref<const std::string&>()); }

bool IsBlockName(const Json& value) {
    if (!value.is_string()) return false;
    const std::string& name = value.get_ref<const std::string&>();
    return IsRawText(name) && name.find(' ') == std::string::npos && name.rfind("==", 0) != 0;
}

std::string Str(const Json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// Tells nothing about missing fields: a command with none of `allowed` passes, so callers test
// separately for those they need.
bool HasOnly(const Json& command, std::initializer_list<std::string_view> allowed) {
    for (auto it = command.begin(); it != command.end(); ++it)
        if (it.key() != "type" && std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) return false;
    return true;
}

std::string TypeOf(const Json& command) { return command.is_object() ? Str(command.value("type", Json())) : ""; }

std::optional<std::string> Operand(const Json& command) {
    const bool value = command.contains("value"), variable = command.contains("valueVariable");
    // Equal flags mean both fields or neither. Exactly one has to be there, else the right side
    // would be ambiguous or empty.
    if (value == variable) return std::nullopt;
    if (variable) return IsNameValue(command["valueVariable"]) ? std::optional(Str(command["valueVariable"])) : std::nullopt;
    const Json& v = command["value"];
    if (!v.is_primitive() || v.is_null()) return std::nullopt;
    // dump() keeps the quotes of a string, so the literal "Theo" stays distinct from a variable
    // written as bare Theo.
    return v.dump();
}

std::optional<std::string> Condition(const Json& command) {
    if (!HasOnly(command, {"variable", "compareOperator", "value", "valueVariable"})) return std::nullopt;
    if (!IsNameValue(command.value("variable", Json()))) return std::nullopt;
    static const std::set<std::string> ops{"==", "!=", "<", ">", "<=", ">="};
    const std::string op = Str(command.value("compareOperator", Json()));
    if (!ops.count(op)) return std::nullopt;
    const auto operand = Operand(command);
    if (!operand) return std::nullopt;
    return fmt::format("{} {} {}", Str(command["variable"]), op, *operand);
}

std::optional<std::string> OptionHead(const Json& menu) {
    if (TypeOf(menu) != "Menu" || !IsRawText(Str(menu.value("text", Json()))) ||
        !IsBlockName(menu.value("targetBlock", Json())))
        return std::nullopt;
    const std::string text = Str(menu["text"]);
    // Options get no backslash escape as narration does in StoryLine, so text that could be taken
    // for a condition, a price in brackets or an arrow to a target has no line form.
    if (StartsWithCondition(text) || text.front() == '[' || text.find(" -> ") != std::string::npos ||
        text.substr(0, 3) == "-> ")
        return std::nullopt;
    const Json art = menu.value("artButton", Json());
    if (HasOnly(menu, {"text", "targetBlock", "artButton"}) && art == "OptionTemplate") return text;
    // With premiumValue 5 and the text "Buy bread" the head is "[5 gems] Buy bread". A price of
    // 5.0 is no integer and is refused.
    if (HasOnly(menu, {"text", "targetBlock", "artButton", "isPremium", "premiumValue"}) &&
        art == "PremiumOptionTemplate" && menu.value("isPremium", Json()) == Json(true) &&
        menu.value("premiumValue", Json()).is_number_integer())
        return fmt::format("[{} gems] {}", menu["premiumValue"].dump(), text);
    return std::nullopt;
}

std::optional<std::string> StoryLine(const Json& say, bool question) {
    if (TypeOf(say) != "Say") return std::nullopt;
    if (question) {
        // A missing field reads as null, which differs from false, so a question needs both flags
        // written out as false. Without `question` the same flags make the Say unfit, since its
        // line could not show them.
        if (!HasOnly(say, {"character", "storyText", "waitForClick", "fadeWhenDone"}) ||
            say.value("waitForClick", Json()) != Json(false) || say.value("fadeWhenDone", Json()) != Json(false))
            return std::nullopt;
    } else if (!HasOnly(say, {"character", "storyText"})) {
        return std::nullopt;
    }
    const std::string text = Str(say.value("storyText", Json()));
    // Str gives "" for a missing text as well as an empty one, so presence is tested apart from
    // the content.
    if (!say.contains("storyText") || !IsRawText(text)) return std::nullopt;
    if (say.contains("character")) {
        if (!IsNameValue(say["character"])) return std::nullopt;
        return Str(say["character"]) + ": " + text;
    }
    // Dialogue has already returned above, led by a checked name. Narration such as "-> home"
    // becomes "\-> home".
    return NeedsEscape(text) ? "\\" + text : text;
}

std::optional<std::string> PortraitLine(const Json& command) {
    if (!HasOnly(command, {"character", "portrait", "display", "toPosition", "fromPosition", "move"})) return std::nullopt;
    if (!IsNameValue(command.value("character", Json()))) return std::nullopt;
    const std::string character = Str(command["character"]);
    const std::string display = Str(command.value("display", Json()));
    if (display == "Hide") {
        if (!HasOnly(command, {"character", "display"})) return std::nullopt;
        return "hide " + character;
    }
    if (display != "Show") return std::nullopt;
    // The words go in a fixed order of position, expression, from and move, whatever the order of
    // the JSON fields.
    std::string line = "show " + character;
    if (command.contains("toPosition")) {
        const char* word = PositionWord(command["toPosition"]);
        if (!word) return std::nullopt;
        line += std::string(" ") + word;
    }
    if (command.contains("portrait")) {
        const std::string sprite = Str(command["portrait"]);
        const std::string prefix = ExpressionSprite(character, "");
        // This runs before the prefix is tested, and substr throws when its start lies past the
        // end, so the start is capped at the sprite's own length.
        const std::string expression = sprite.substr(std::min(prefix.size(), sprite.size()));
        // An expression spelled like one of the line's own words would be ambiguous: in "show Theo
        // left", left has to mean the position.
        if (sprite.rfind(prefix, 0) != 0 || !IsName(expression) || expression == "left" || expression == "middle" ||
            expression == "right" || expression == "from" || expression == "move")
            return std::nullopt;
        line += " " + expression;
    }
    if (command.contains("fromPosition")) {
        const char* word = PositionWord(command["fromPosition"]);
        if (!word) return std::nullopt;
        line += std::string(" from ") + word;
    }
    if (command.contains("move")) {
        // The line could not tell a false from a missing field, so false is refused rather than
        // dropped.
        if (command["move"] != Json(true)) return std::nullopt;
        line += " move";
    }
    return line;
}

std::optional<std::string> SetLine(const Json& command) {
    if (!HasOnly(command, {"variable", "setOperator", "value", "valueVariable"}) ||
        !IsNameValue(command.value("variable", Json())))
        return std::nullopt;
    static const std::map<std::string, std::string> ops{
        {"Add", "+="}, {"Subtract", "-="}, {"Multiply", "*="}, {"Divide", "/="}};
    std::string op = "=";
    // No setOperator means plain assignment. One that is present but not in the table is refused,
    // not treated as "=".
    if (command.contains("setOperator")) {
        auto it = ops.find(Str(command["setOperator"]));
        if (it == ops.end()) return std::nullopt;
        op = it->second;
    }
    const auto operand = Operand(command);
    if (!operand) return std::nullopt;
    return fmt::format("set {} {} {}", Str(command["variable"]), op, *operand);
}

std::optional<std::string> FormLine(const Json& command) {
    const std::string type = TypeOf(command);
    // Forms are tried in table order and the first that fits wins, so moving entries of the same
    // type can change the line that is written.
    for (const CommandWords& form : CommandForms()) {
        if (form.type != type) continue;
        std::set<std::string> covered;
        bool fits = true;
        // The keyword implies the fixed fields: they must match, count as covered and add no word.
        // The contains test comes first because operator[] on a const object must not get a
        // missing key.
        for (const auto& [field, value] : form.fixed) {
            const std::string key(field);
            fits = fits && command.contains(key) && command[key] == Json::parse(value);
            covered.insert(key);
        }
        auto valueFits = [&](const FieldWord& word, const Json& value) {
            switch (word.kind) {
                case WordKind::Text: return value.is_string();
                case WordKind::Integer: return value.is_number_integer();
                case WordKind::Number: return value.is_number();
                case WordKind::Constant: return value == Json::parse(word.constant);
                case WordKind::NameList:
                    return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& v) {
                               return v.is_string() && IsBareWord(v.get_ref<const std::string&>());
                           });
            }
            return false;
        };
        auto written = [&](const FieldWord& word, const Json& value) {
            if (word.kind == WordKind::NameList) {
                std::vector<std::string> names;
                for (const Json& v : value) names.push_back(v.get<std::string>());
                return fmt::format("{}", fmt::join(names, ", "));
            }
            return WriteValue(value);
        };
        std::string line(form.keyword);
        // Places are required and written in table order without a word of their own. A failed
        // place leaves the loop, and `fits` stays false to skip the rest of this form.
        for (const FieldWord& place : form.places) {
            const std::string key(place.fields.front());
            if (!fits || !command.contains(key) || !valueFits(place, command[key]) || covered.count(key)) {
                fits = false;
                break;
            }
            covered.insert(key);
            line += " " + written(place, command[key]);
        }
        // The optional words in the order of the fields they fill.
        for (const std::string& field : FieldsOf(command)) {
            if (!fits) break;
            if (covered.count(field)) continue;
            const FieldWord* chosen = nullptr;
            for (const FieldWord& option : form.options) {
                if (std::find(option.fields.begin(), option.fields.end(), field) == option.fields.end()) continue;
                // One option word can fill several fields. If it lists x and y and both are 2, one
                // word and one 2 cover them; if y is 3, the option does not fit.
                bool all = true;
                for (std::string_view f : option.fields) {
                    const std::string key(f);
                    all = all && command.contains(key) && !covered.count(key) && command[key] == command[field] &&
                          valueFits(option, command[key]);
                }
                if (all) {
                    chosen = &option;
                    break;
                }
            }
            // A field that no option can hold rejects the form, so a line is never returned with a
            // field left out.
            if (!chosen) {
                fits = false;
                break;
            }
            for (std::string_view f : chosen->fields) covered.insert(std::string(f));
            line += " " + std::string(chosen->word);
            if (chosen->kind != WordKind::Constant) line += " " + written(*chosen, command[field]);
        }
        if (fits) return line;
    }
    return std::nullopt;
}

}  // namespace flowchart::script::writing
