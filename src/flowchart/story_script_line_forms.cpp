// The line forms of a story script: story lines and their speakers, options and their questions,
// conditions and if chains, set, portraits, backgrounds and the keyword commands of the words table.
#include <algorithm>
#include <charconv>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "flowchart/story_script_reader.h"
#include "flowchart/story_script_values.h"

namespace flowchart::script::reading {

// Names must match exactly; a near one only feeds the hint. After false, ReadStoryLine and
// ReadPortrait drop the line without adding a command.
bool Compiler::CheckSpeaker(const Line& line, std::string_view name) {
    if (std::find(characters_.begin(), characters_.end(), name) != characters_.end()) return true;
    const std::string near = NearName(name, characters_);
    Error(line, name,
          fmt::format("unknown speaker \"{}\": the characters of the chapter are {}{}", name,
                      charactersGiven_ ? fmt::format("{}", fmt::join(characters_, ", ")) : "not named (characters: ...)",
                      near.empty() ? "" : fmt::format("; did you mean \"{}\"?", near)));
    return false;
}

// Narration, or "Speaker: line", or "Speaker (expression): line"; a line right above options is
// their question and stays on screen with them.
void Compiler::ReadStoryLine(const Line& line, std::string_view text, bool narration, int indent,
                             BlockContext& block, bool question) {
    (void)indent;
    std::string_view speaker, expression;
    if (!narration) {
        // With narration set this is all skipped, so a text that happens to look like "Name:
        // words" stays whole.
        const std::string_view name = LeadingName(text);
        std::string_view rest = text.substr(name.size());
        if (!name.empty() && StartsWith(rest, " (")) {
            const std::size_t close = rest.find(')');
            // The brackets count only when they hold exactly one name and ": " follows. In "Baker
            // (happy): Hi" the closing bracket is at 7 in rest and the name is 5 long, which is 7
            // - 2. Otherwise rest still begins with " (", the colon test below fails, and the
            // whole line becomes narration.
            if (close != std::string_view::npos && StartsWith(rest.substr(close + 1), ": ") &&
                !LeadingName(rest.substr(2)).empty() && LeadingName(rest.substr(2)).size() == close - 2) {
                expression = rest.substr(2, close - 2);
                rest = rest.substr(close + 1);
            }
        }
        // The colon must touch the name, or its brackets, and be followed by a space; anything
        // else leaves speaker empty and the text uncut.
        if (!name.empty() && StartsWith(rest, ": ")) {
            speaker = name;
            text = Trim(rest.substr(2));
        }
    }
    // Checked before anything is added, so an unknown speaker leaves neither a Portrait nor a Say
    // behind.
    if (!speaker.empty() && !CheckSpeaker(line, speaker)) return;
    if (!expression.empty()) {
        Json portrait = Json::object();
        portrait["type"] = "Portrait";
        portrait["character"] = std::string(speaker);
        portrait["portrait"] = ExpressionSprite(speaker, expression);
        portrait["display"] = "Show";
        // An expression makes the line yield two commands, the Portrait ahead of the Say. As
        // everywhere in these forms, the Field calls for a command come after its Add and before
        // the next one.
        Add(block, line, std::move(portrait));
        Field(line, expression, "portrait");
    }
    Json say = Json::object();
    say["type"] = "Say";
    if (!speaker.empty()) say["character"] = std::string(speaker);
    say["storyText"] = std::string(text);
    if (question) {
        say["waitForClick"] = false;
        say["fadeWhenDone"] = false;
    }
    Add(block, line, std::move(say));
    if (!speaker.empty()) Field(line, speaker, "character");
    Field(line, text, "storyText");
}

// * [{condition}] [[N gems]] text (-> Block | its own lines under it, ending with -> Block)
void Compiler::ReadOption(const Line& line, int indent, BlockContext& block) {
    std::string_view text = Trim(line.text.substr(1));
    std::optional<Json> test;
    std::string_view conditionText;
    if (StartsWithCondition(text)) {
        const std::size_t close = text.find('}');
        if (close == std::string_view::npos) {
            Error(line, text, "bad expression: the condition has no closing }");
            return;
        }
        // The If is only prepared here. It is added further down, once the price, text and target
        // have passed, so a faulty option does not leave an open If in the block.
        test = Json::object();
        (*test)["type"] = "If";
        conditionText = text.substr(1, close - 1);
        if (!ReadCondition(line, conditionText, *test)) return;
        text = Trim(text.substr(close + 1));
    }
    std::optional<long long> price;
    std::string_view priceText;
    if (StartsWith(text, "[")) {
        const std::size_t close = text.find(']');
        // Without a closing bracket the rest of the text is taken, so that the error has something
        // to point at.
        priceText = text.substr(0, close == std::string_view::npos ? text.size() : close + 1);
        std::string_view inside = close == std::string_view::npos ? std::string_view() : Trim(text.substr(1, close - 1));
        long long gems = 0;
        // from_chars stops at the first character that is no digit, and what follows must be the
        // unit: "5 gems" gives gems = 5 and unit "gems". An unclosed bracket leaves inside empty,
        // which fails here too.
        const auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), gems);
        const std::string_view unit = Trim(inside.substr(static_cast<std::size_t>(end - inside.data())));
        if (close == std::string_view::npos || ec != std::errc() || (unit != "gems" && unit != "gem")) {
            Error(line, priceText, "expected a price like [5 gems] before the option's text");
            return;
        }
        price = gems;
        text = Trim(text.substr(close + 1));
    }
    std::string_view target;
    // The last arrow counts, so the text may hold others: "Left -> right -> Cave" has the text
    // "Left -> right" and the target Cave.
    const std::size_t arrow = text.rfind(" -> ");
    if (arrow != std::string_view::npos) {
        target = Trim(text.substr(arrow + 4));
        text = Trim(text.substr(0, arrow));
    } else if (StartsWith(text, "-> ")) {
        // The text was trimmed, so an arrow at its start has no space before it and the search
        // above misses it. Emptying the text brings up the missing text error below.
        target = Trim(text.substr(3));
        text = {};
    }
    if (text.empty()) {
        Error(line, line.text, "expected the option's text after the star");
        return;
    }
    const bool body = HasBody(indent);
    if (target.empty() && !body) {
        Error(line, line.text,
              "unclosed choice: the option needs -> Block, or lines of its own under it that end with -> Block");
        return;
    }
    if (!target.empty() && target.find(' ') != std::string_view::npos) {
        Error(line, target, "expected one block name after ->");
        return;
    }
    if (!target.empty() && body) {
        // The error goes on the first line underneath, and the loop then skips all of them, so
        // they are not read as lines of the outer block.
        Error(lines_[pos_], lines_[pos_].text, "wrong indentation: an option with -> Block has no lines under it");
        while (HasBody(indent)) ++pos_;
        return;
    }
    std::string targetName(target);
    std::size_t optionBlock = 0;
    if (body) {
        // The option's own lines become a block of their own, named after the block and the option.
        targetName = fmt::format("{}.{}", block.name, ++block.options);
        if (std::find(declared_.begin(), declared_.end(), targetName) != declared_.end())
            Error(line, line.text, fmt::format("the option's lines would make a block \"{}\", a name the script "
                                               "already gives a block",
                                               targetName));
        BlockContext inner;
        inner.name = targetName;
        inner.index = AddBlock(targetName, At(line, text));
        optionBlock = inner.index;
        // block_ points at a local, so it must be put back before inner goes out of scope. Saving
        // the outer value lets options nest to any depth.
        const BlockContext* outer = block_;
        block_ = &inner;
        ReadLines(lines_[pos_].indent, inner);
        block_ = outer;
        // The error does not stop the option: its Menu is still added, pointing at the block just
        // made.
        if (!inner.endsWithJump)
            Error(line, line.text, "unclosed choice: the option's lines end without -> Block");
    }
    // The option's commands go into the outer block only now, after its own lines were read into
    // theirs. "* {trust > 1} [5 gems] Ask -> Cave" gives an If, a Menu with premiumValue 5 and an
    // End, so the test covers this option alone.
    if (test) {
        Add(block, line, std::move(*test));
        Field(line, conditionText, "variable");
    }
    Json menu = Json::object();
    menu["type"] = "Menu";
    menu["text"] = std::string(text);
    menu["targetBlock"] = targetName;
    if (price) {
        menu["artButton"] = "PremiumOptionTemplate";
        menu["isPremium"] = true;
        menu["premiumValue"] = *price;
    } else {
        menu["artButton"] = "OptionTemplate";
    }
    Add(block, line, std::move(menu));
    Field(line, text, "text");
    // A generated block name appears nowhere in the script, so the option's text stands in as its
    // place.
    Field(line, target.empty() ? text : target, "targetBlock");
    if (price) Field(line, priceText, "premiumValue");
    if (test) {
        Json end = Json::object();
        end["type"] = "End";
        Add(block, line, std::move(end));
    }
    if (body) {
        // The new block asks for its id after the option's commands were added, so its id comes
        // after theirs in the line's list. Moving this up would shift ids between the block and
        // the commands.
        const auto id = NextId(line);
        if (id) SetBlockId(optionBlock, *id, line);
        // The slot is recorded even when the line had no id left; the last value tells which case
        // it was.
        result_.idSlots.push_back({line.number, optionBlock, -1, id.has_value()});
    }
}

// Fills in the variable, operator and operand but leaves type to the caller. On false the command
// may be half filled: ReadOption throws it away, and ReadChain removes the whole chain.
bool Compiler::ReadCondition(const Line& line, std::string_view text, Json& command) {
    std::string error;
    std::string_view rest = Trim(text);
    const std::string_view variable = LeadingName(rest);
    rest = Trim(rest.substr(variable.size()));
    std::string_view op;
    // The two-character operators must come before < and >, or "<=" would match as "<" and leave
    // the "=" in front of the value.
    for (std::string_view candidate : {"==", "!=", "<=", ">=", "<", ">"})
        if (StartsWith(rest, candidate)) {
            op = candidate;
            break;
        }
    if (variable.empty() || op.empty()) {
        Error(line, text.empty() ? line.text : text,
              fmt::format("bad expression \"{}\": expected a comparison like trust > 1 (==, !=, <, >, <=, >=)",
                          Trim(text)));
        return false;
    }
    rest = Trim(rest.substr(op.size()));
    // Kept because ReadOperand moves rest forward, while an error should point at the whole value.
    const std::string_view valueText = rest;
    command["variable"] = std::string(variable);
    command["compareOperator"] = std::string(op);
    // Text left over after the operand is an error too, as in "trust > 1 2". ReadOperand sets no
    // message for that, so the general one is used.
    if (!ReadOperand(rest, command, error) || !Trim(rest).empty()) {
        Error(line, valueText.empty() ? text : valueText,
              fmt::format("bad expression \"{}\": {}", Trim(text),
                          error.empty() ? "expected one value or variable after the comparison" : error));
        return false;
    }
    return true;
}

// if / elif / else, each with its lines under it; the chain ends where the lines come back out.
void Compiler::ReadChain(const Line& first, int indent, BlockContext& block) {
    // A copy, since each elif or else line replaces it in turn; line keeps pointing at whichever
    // branch is being read.
    Line current = first;
    const Line* line = &current;
    bool sawElse = false, bad = false;
    // Kept as a count, not a reference into blocks_, because the lines of the chain may hold
    // options that add blocks while it is read.
    const std::size_t mark = blocks_[block.index]["commands"].size();
    while (true) {
        const std::string_view text = line->text;
        Json command = Json::object();
        if (StartsWith(text, "if")) {
            command["type"] = "If";
        } else if (StartsWith(text, "elif")) {
            command["type"] = "ElseIf";
        } else {
            command["type"] = "Else";
        }
        // "elif" and "else" are both four letters long, "if" two.
        const std::size_t skip = command["type"] == "If" ? 2 : command["type"] == "ElseIf" ? 4 : 4;
        const std::string_view condition = Trim(text.substr(skip));
        if (command["type"] == "Else") {
            // Reported without setting bad, so the chain itself is kept and this branch is treated
            // as a plain else.
            if (!condition.empty()) Error(*line, condition, "else takes no condition (write elif for another test)");
            sawElse = true;
        } else if (!ReadCondition(*line, condition, command)) {
            bad = true;
        }
        // Added even when its condition is bad, so the lines below are read as usual; the cut at
        // the end takes it out again.
        Add(block, *line, std::move(command));
        if (!condition.empty()) Field(*line, condition, "variable");
        // The lines go into the same block's command list, not a nested one, so only the If,
        // ElseIf, Else and End commands mark where branches begin and stop. A branch may have no
        // lines.
        if (HasBody(indent)) ReadLines(lines_[pos_].indent, block);
        // Nothing can follow an else: a further elif or else is left for the caller to read.
        if (!sawElse && (NextStartsWithWord(indent, "elif") || NextStartsWithWord(indent, "else"))) {
            current = TakeIds(lines_[pos_++]);
            continue;
        }
        break;
    }
    Json end = Json::object();
    end["type"] = "End";
    // The End belongs to the chain's last branch line, not its first. For if ... else, the If is
    // on the if line, and the Else and the End are both on the else line.
    Add(block, *line, std::move(end));
    // A chain with a bad condition is left out whole (its lines were still read for their own
    // mistakes), so the loader does not tell the same mistake again.
    if (bad) {
        Json& commands = blocks_[block.index]["commands"];
        commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(mark), commands.end());
        // The source map is cut to the same length as the commands, since the two must match index
        // for index.
        result_.map.commands[block.index].resize(mark);
    }
}

// set key = value | set key += value (-=, *=, /=) | set key = key + value
void Compiler::ReadSet(const Line& line, BlockContext& block) {
    // Skips "set ", so the caller must pass a line that starts with these four characters.
    std::string_view rest = Trim(line.text.substr(4));
    const std::string_view variable = LeadingName(rest);
    rest = Trim(rest.substr(variable.size()));
    static const std::pair<std::string_view, std::string_view> kOperators[] = {
        {"+=", "Add"}, {"-=", "Subtract"}, {"*=", "Multiply"}, {"/=", "Divide"}, {"=", ""}};
    std::string_view op, opName;
    for (const auto& [text, name] : kOperators)
        if (StartsWith(rest, text)) {
            op = text;
            opName = name;
            break;
        }
    if (variable.empty() || op.empty()) {
        Error(line, rest.empty() ? line.text : rest, "bad expression: expected set key = value (or +=, -=, *=, /=)");
        return;
    }
    rest = Trim(rest.substr(op.size()));
    // set clues = clues + 1 is the same as set clues += 1.
    if (opName.empty() && LeadingName(rest) == variable) {
        const std::string_view after = Trim(rest.substr(variable.size()));
        static const std::pair<char, std::string_view> kArithmetic[] = {
            {'+', "Add"}, {'-', "Subtract"}, {'*', "Multiply"}, {'/', "Divide"}};
        for (const auto& [c, name] : kArithmetic)
            if (!after.empty() && after[0] == c) {
                opName = name;
                rest = Trim(after.substr(1));
            }
    }
    Json command = Json::object();
    command["type"] = "SetVariable";
    command["variable"] = std::string(variable);
    // A plain assignment has an empty opName and is written without a setOperator field.
    if (!opName.empty()) command["setOperator"] = std::string(opName);
    const std::string_view valueText = rest;
    std::string error;
    if (rest.empty() || !ReadOperand(rest, command, error) || !Trim(rest).empty()) {
        Error(line, valueText.empty() ? line.text : valueText,
              fmt::format("bad expression: expected one value or variable after {}{}", op,
                          error.empty() ? "" : fmt::format(" ({})", error)));
        return;
    }
    Add(block, line, std::move(command));
    Field(line, variable, "variable");
    // The operand may be a value or a variable, so the same text is given as the place of both
    // fields.
    Field(line, valueText, "value");
    Field(line, valueText, "valueVariable");
}

// show Name [left|middle|right] [expression] [from left|middle|right] [move]; hide Name
void Compiler::ReadPortrait(const Line& line, bool show, BlockContext& block) {
    // "show " and "hide " are both five characters, so one offset serves for the two.
    std::string_view rest = Trim(line.text.substr(5));
    const std::string_view name = LeadingName(rest);
    if (name.empty()) {
        Error(line, rest, fmt::format("expected a character after {}", show ? "show" : "hide"));
        return;
    }
    if (!CheckSpeaker(line, name)) return;
    rest = Trim(rest.substr(name.size()));
    Json command = Json::object();
    command["type"] = "Portrait";
    command["character"] = std::string(name);
    std::optional<std::string> to, from, sprite;
    bool move = false;
    std::string_view spriteText;
    // Words are taken one at a time in whatever order they come. For hide the loop does not run,
    // so anything after the name reaches the check below it.
    while (show && !rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : Trim(rest.substr(space));
        // Positions are tried before expressions, so the first left, middle or right is read as a
        // place.
        if (auto position = PositionName(word); position && !to) {
            to = *position;
        } else if (word == "from") {
            // "from" also uses up the word after it, which must be a position.
            const std::size_t next = rest.find(' ');
            const std::string_view where = rest.substr(0, next);
            rest = next == std::string_view::npos ? std::string_view() : Trim(rest.substr(next));
            from = PositionName(where);
            if (!from) {
                Error(line, where.empty() ? word : where, "expected left, middle or right after from");
                return;
            }
        } else if (word == "move") {
            move = true;
        } else if (!sprite && !LeadingName(word).empty() && LeadingName(word).size() == word.size()) {
            sprite = ExpressionSprite(name, word);
            spriteText = word;
        } else {
            Error(line, word, fmt::format("expected a position (left, middle, right), an expression, from or move, "
                                          "got \"{}\"",
                                          word));
            return;
        }
    }
    if (!show && !rest.empty()) {
        Error(line, rest, "hide takes only the character's name");
        return;
    }
    // Fields are written in a fixed order whatever the order of the words: "show Baker move left
    // happy" gives the same command as "show Baker left happy move". What the line does not name
    // is left out.
    if (sprite) command["portrait"] = *sprite;
    command["display"] = show ? "Show" : "Hide";
    if (to) command["toPosition"] = *to;
    if (from) command["fromPosition"] = *from;
    if (move) command["move"] = true;
    Add(block, line, std::move(command));
    Field(line, name, "character");
    if (sprite) Field(line, spriteText, "portrait");
}

// background name: every other background of the header is hidden, in the header's order, then
// this one is shown.
void Compiler::ReadBackground(const Line& line, BlockContext& block) {
    // Skips "background " (11 characters). All the rest is the name, so it may contain spaces.
    const std::string_view name = Trim(line.text.substr(11));
    if (std::find(backgrounds_.begin(), backgrounds_.end(), name) == backgrounds_.end()) {
        const std::string near = NearName(name, backgrounds_);
        Error(line, name,
              fmt::format("\"{}\" is not among the chapter's backgrounds ({}){}", name,
                          backgrounds_.empty() ? "the header names none: backgrounds: ..."
                                               : fmt::format("{}", fmt::join(backgrounds_, ", ")),
                          near.empty() ? "" : fmt::format("; did you mean \"{}\"?", near)));
        return;
    }
    // Each command this makes points at the one name on the line, including those that hide other
    // backgrounds.
    auto set = [&](const std::string& object, bool active) {
        Json command = Json::object();
        command["type"] = "SetActive";
        command["targetGameObject"] = object;
        command["activeState"] = active;
        Add(block, line, std::move(command));
        Field(line, name, "targetGameObject");
    };
    // With the header "shop, street, park", "background street" turns shop off, then park off,
    // then street on. One line thus makes as many commands as the header has backgrounds, so a
    // longer header also changes how many ids such a line needs.
    for (const std::string& other : backgrounds_)
        if (other != name) set(other, false);
    set(std::string(name), true);
}

// Driven by the words table: fixed fields come first, then the places, which must be there in
// their order, then options found by their word in free order. The command is added only once the
// whole line has been read.
void Compiler::ReadForm(const Line& line, const CommandWords& form, BlockContext& block) {
    std::string_view rest = Trim(line.text.substr(form.keyword.size()));
    Json command = Json::object();
    command["type"] = std::string(form.type);
    // Collected while reading, since Field may only be called after the command has been added at
    // the end.
    std::vector<std::pair<std::string_view, std::string_view>> places;  // field, its text
    std::string error;
    auto read = [&](const FieldWord& word, std::string_view at) -> bool {
        if (word.kind == WordKind::Constant) {
            for (std::string_view field : word.fields) {
                // A Constant takes nothing from the line; the word alone sets its fields. The
                // table's text must be valid JSON, because parse throws on anything else.
                command[std::string(field)] = Json::parse(word.constant);
                places.emplace_back(field, at);
            }
            return true;
        }
        const std::string_view valueText = rest;
        std::optional<Json> value;
        if (word.kind == WordKind::NameList) {
            value = Json::array();
            for (std::string& name : ReadNames(rest)) value->push_back(std::move(name));
            // A list of names takes everything left on the line, so no option can follow it.
            rest = {};
        } else {
            value = ReadValue(rest, error);
            // The value's kind is checked after it is read: 2.5 is refused for Integer, while
            // Number accepts both 2 and 2.5. The error texts are fragments that must fit after
            // "expected" in the message below.
            if (value && word.kind == WordKind::Integer && !value->is_number_integer()) {
                error = "a whole number";
                value.reset();
            } else if (value && word.kind == WordKind::Number && !value->is_number()) {
                error = "a number";
                value.reset();
            } else if (value && word.kind == WordKind::Text && !value->is_string()) {
                error = "a name or a \"quoted text\"";
                value.reset();
            }
        }
        if (!value) {
            Error(line, valueText.empty() ? at : valueText,
                  fmt::format("{}: expected {} for {}", form.keyword, error.empty() ? "a value" : error,
                              word.word.empty() ? word.fields.front() : word.word));
            return false;
        }
        // One word may fill several fields, and they all get the same value.
        for (std::string_view field : word.fields) {
            command[std::string(field)] = *value;
            places.emplace_back(field, valueText);
        }
        rest = Trim(rest);
        return true;
    };
    // Written first, so a place or option that names the same field replaces the fixed value.
    for (const auto& [field, value] : form.fixed) command[std::string(field)] = Json::parse(value);
    for (const FieldWord& place : form.places) {
        if (rest.empty()) {
            Error(line, line.text, fmt::format("{}: expected {} after {}", form.keyword, place.fields.front(), form.keyword));
            return;
        }
        if (!read(place, rest)) return;
    }
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        const auto it = std::find_if(form.options.begin(), form.options.end(),
                                     [&](const FieldWord& option) { return option.word == word; });
        if (it == form.options.end()) {
            std::vector<std::string> words;
            for (const FieldWord& option : form.options) words.emplace_back(option.word);
            const std::string near = NearName(word, words);
            Error(line, word,
                  fmt::format("{}: unexpected \"{}\"{}{}", form.keyword, word,
                              words.empty() ? std::string(" (it takes nothing more)")
                                            : fmt::format(" (it takes {})", fmt::join(words, ", ")),
                              near.empty() ? "" : fmt::format("; did you mean \"{}\"?", near)));
            return;
        }
        rest = space == std::string_view::npos ? std::string_view() : Trim(rest.substr(space));
        // Only a Constant may stand as the last word by itself; other kinds need a value after the
        // word.
        if (it->kind != WordKind::Constant && rest.empty()) {
            Error(line, word, fmt::format("{}: expected a value after {}", form.keyword, word));
            return;
        }
        if (!read(*it, word)) return;
    }
    Add(block, line, std::move(command));
    for (const auto& [field, text] : places) Field(line, text, field);
}

}  // namespace flowchart::script::reading
