/*
 * Compiles a chapter written as lines of text into a JSON document, together with a map from its
 * parts back to places in the text. Split fills lines_, which Run needs; DeclareBlocks then
 * collects the block names, and the header and block readers move the shared cursor pos_ forward
 * while adding to blocks_ and the map. A mistake is told through Error and reading goes on, so one
 * run can report several. SourceMap::Find answers from the map where a JSON path came from, and
 * WriteChapterJson lays a document out as text.
 */
#include "flowchart/story_script_compiler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "flowchart/story_script_reader.h"
#include "flowchart/story_script_values.h"
#include "flowchart/story_script_words.h"

namespace flowchart::script {

namespace {

using Json = nlohmann::ordered_json;

// The byte offset of the first byte that is not part of well-formed UTF-8, or npos.
std::size_t InvalidUtf8At(std::string_view text) {
    // i moves by whole sequences, so it stands on a lead byte; a broken sequence is reported at
    // its first byte, not at the byte that broke it.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0xC3 starts with 110, so n is 2. A stray
        // continuation byte such as 0x80 fits no pattern and gives 0.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Comes before the loop that reads text[i + k], which would run past the end on a sequence
        // cut short.
        if (n == 0 || i + n > text.size()) return i;
        // Keeps the lead byte's own bits, and each further byte adds six more. For 0xC3 0xA9 that
        // is 3, then 3 * 64 + 41 = 233, the letter é.
        unsigned code = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < n; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return i;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not text.
        if ((n == 2 && code < 0x80) || (n == 3 && code < 0x800) || (n == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += n;
    }
    return std::string_view::npos;
}

}  // namespace

namespace reading {

// Blank lines and // lines are left out of lines_ but still counted, so the numbers in messages
// match the file.
void Compiler::Split(std::string_view text) {
    int number = 0;
    while (!text.empty() || number == 0) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // Takes off the \r of a \r\n ending before the line is measured.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        int indent = 0;
        std::size_t i = 0;
        bool tab = false;
        for (; i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'); ++i) {
            tab = tab || raw[i] == '\t';
            // A tab counts as four columns, so nesting can still be followed: a tab and two spaces
            // give an indent of 6.
            indent += raw[i] == '\t' ? 4 : 1;
        }
        const std::string_view body = Trim(raw.substr(i));
        if (body.empty() || StartsWith(body, "//")) {
            if (text.empty()) break;
            continue;
        }
        // A line that is not UTF-8 text is told and left out: no text of the chapter may hold it.
        if (const std::size_t bad = InvalidUtf8At(body); bad != std::string_view::npos) {
            // Columns count bytes from 1: with an indent of 4 and the bad byte at offset 2, the
            // column is 7.
            Error({number, indent + 1 + static_cast<int>(bad)}, "this line is not UTF-8 text; save the file as UTF-8");
            if (text.empty()) break;
            continue;
        }
        // A line indented with tabs is kept as well as reported, so its content is still read.
        lines_.push_back({number, indent, body});
        if (tab) Error({number, 1}, "wrong indentation: indent with spaces, not tabs");
        if (text.empty()) break;
    }
}

// Can be called once, as it moves the collected parts into the result. The document keeps the
// order in which keys are added: the header's fields, then variables, then blocks.
CompileResult Compiler::Run() {
    DeclareBlocks();
    ReadHeader();
    while (pos_ < lines_.size()) {
        // pos_ moves on before the line is handled, so both branches use up a line and the loop
        // comes to an end.
        const Line& line = lines_[pos_++];
        if (StartsWith(line.text, "==")) {
            ReadBlock(line);
        } else {
            Error(line, line.text, "wrong indentation: this line belongs to no block");
        }
    }
    if (!start_.empty()) {
        // The chapter starts at its start save point, else at its first block.
        std::string actual;
        // The first save point marked as the start wins, in reading order; once actual is filled
        // the later ones are ignored.
        for (const Json& block : blocks_)
            for (const Json& command : block["commands"])
                if (command.value("type", "") == "SavePoint" && command.value("isStartPoint", false) && actual.empty())
                    actual = block["name"].get<std::string>();
        if (actual.empty() && !blocks_.empty()) actual = blocks_[0]["name"].get<std::string>();
        // The start: line sets nothing in the document; it is a claim compared with the block
        // found above. An undeclared name is tested first, so it gets its own message and not the
        // mismatch one as well.
        if (std::find(declared_.begin(), declared_.end(), start_) == declared_.end()) {
            const std::string near = NearName(start_, declared_);
            Error(startPlace_, fmt::format("the start names no block \"{}\"{}", start_,
                                           near.empty() ? "" : fmt::format("; did you mean \"{}\"?", near)));
        } else if (actual != start_) {
            Error(startPlace_, fmt::format("the chapter starts at \"{}\" (its start save point, or its first block), "
                                           "not at \"{}\"",
                                           actual, start_));
        }
    }
    CheckUnusedIds();
    if (!variables_.empty()) root_["variables"] = std::move(variables_);
    root_["blocks"] = std::move(blocks_);
    result_.document = std::move(root_);
    return std::move(result_);
}

// ---------------------------------------------------------------- header

void Compiler::DeclareBlocks() {
    // Runs over all lines before any block is read, so a name counts as declared even if its block
    // comes later. The ids are stripped first, to leave the bare name.
    for (const Line& line : lines_)
        if (StartsWith(line.text, "==")) declared_.emplace_back(Trim(WithoutIds(line.text).substr(2)));
}

// Stops at the first block header without using it up, so Run can hand that line to ReadBlock.
void Compiler::ReadHeader() {
    while (pos_ < lines_.size() && !AtBlockHeader(pos_)) {
        const Line& line = lines_[pos_++];
        if (line.indent > 0) {
            Error(line, line.text, "wrong indentation: the chapter's header lines start at the line's start");
            continue;
        }
        ReadHeaderLine(line);
    }
}

// Empty entries are dropped: "a, , b," gives a and b.
std::vector<std::string> Compiler::ReadNames(std::string_view list) const {
    std::vector<std::string> names;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = Trim(list.substr(0, comma));
        if (!name.empty()) names.emplace_back(name);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

// A key given again replaces what its earlier line set, whereas each var line adds another
// variable.
void Compiler::ReadHeaderLine(const Line& line) {
    const std::string_view text = line.text;
    auto value = [&](std::string_view key) { return Trim(text.substr(key.size())); };
    if (StartsWith(text, "var ")) {
        ReadVariable(line);
    } else if (StartsWith(text, "version:")) {
        const std::string_view v = value("version:");
        long long number = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
        // from_chars stops at the first character it cannot use and still succeeds, so the end is
        // compared too: "2x" reads 2 but is refused.
        if (ec != std::errc() || end != v.data() + v.size()) Error(line, v, "expected the format version, a whole number");
        else root_["version"] = number;
    } else if (StartsWith(text, "id:")) {
        root_["localizationId"] = std::string(value("id:"));
    } else if (StartsWith(text, "about:")) {
        std::string error;
        const auto about = ReadRawText(value("about:"), error);
        if (!about) Error(line, value("about:"), error);
        else root_["description"] = *about;
    } else if (StartsWith(text, "characters:")) {
        characters_ = ReadNames(value("characters:"));
        // Set even when the list is empty, which keeps a bare characters: line apart from having
        // no such line.
        charactersGiven_ = true;
    } else if (StartsWith(text, "backgrounds:")) {
        backgrounds_ = ReadNames(value("backgrounds:"));
    } else if (StartsWith(text, "start:")) {
        start_ = std::string(value("start:"));
        startPlace_ = At(line, value("start:"));
    } else {
        Error(line, text,
              "expected a header line (version:, id:, about:, characters:, backgrounds:, start:, var) or a block "
              "(== Name)");
    }
}

// var key[: Type] [= value] [public|private]
void Compiler::ReadVariable(const Line& line) {
    // rest shrinks as parts are read from its front: "trust: Integer = 1 public" gives up the key,
    // then the type, the value and the scope.
    std::string_view rest = Trim(line.text.substr(4));
    const std::string_view key = LeadingName(rest);
    if (key.empty()) {
        Error(line, rest, "expected a variable's name after var");
        return;
    }
    Json variable = Json::object();
    variable["key"] = std::string(key);
    rest = Trim(rest.substr(key.size()));
    std::string type;
    if (StartsWith(rest, ":")) {
        rest = Trim(rest.substr(1));
        type = std::string(LeadingName(rest));
        if (type.empty()) {
            Error(line, rest, "expected a type after the colon (String, Integer, Float, Boolean, Sprite, ...)");
            return;
        }
        rest = Trim(rest.substr(type.size()));
    }
    std::optional<Json> value;
    if (StartsWith(rest, "=")) {
        rest = Trim(rest.substr(1));
        std::string error;
        // ReadValue moves rest along, so the start of the value is kept for the error's place.
        const std::string_view at = rest;
        auto read = ReadValue(rest, error);
        if (!read) {
            Error(line, at, error);
            return;
        }
        value = std::move(*read);
        // A type that was written stays; the value supplies one only when none was, and the two
        // are not compared here.
        if (type.empty()) type = InferredType(*value);
        rest = Trim(rest);
    }
    if (type.empty()) {
        Error(line, rest, "give the variable a type (var key: Integer) or a value (var key = 0)");
        return;
    }
    variable["type"] = type;
    if (value) variable["value"] = std::move(*value);
    // A wrong word here is reported, but the variable is still added.
    if (rest == "public") variable["scope"] = "Public";
    else if (rest == "private") variable["scope"] = "Private";
    else if (!rest.empty()) Error(line, rest, fmt::format("expected public or private, got \"{}\"", rest));
    // Both lists grow together and after the last early return, so an index into variables_ also
    // fits the map; SourceMap::Find depends on that.
    result_.map.variables.push_back(At(line, key));
    variables_.push_back(std::move(variable));
}

// ---------------------------------------------------------------- blocks

std::size_t Compiler::AddBlock(std::string name, SourcePlace at) {
    // One entry goes into blocks_ and into each of the map's three block lists, so a single index
    // serves them all. The name is moved only at its last use, after the JSON has its copy.
    Json block = Json::object();
    block["name"] = name;
    block["commands"] = Json::array();
    blocks_.push_back(std::move(block));
    result_.map.blocks.push_back(at);
    result_.map.blockNames.push_back(std::move(name));
    result_.map.commands.emplace_back();
    return blocks_.size() - 1;
}

// Reads in a fixed order: the header with its ids, then at most one about: line, at most one
// handler, and the commands. An about: or on @ line found later ends up in ReadLine, which reports
// it.
void Compiler::ReadBlock(const Line& given) {
    const Line header = TakeIds(given);
    const std::string_view name = Trim(header.text.substr(2));
    if (header.indent > 0) Error(header, header.text, "wrong indentation: a block's name starts at the line's start");
    if (name.empty() || name.find(' ') != std::string_view::npos) {
        Error(header, header.text, "expected a block name after == (one word: == Bakery)");
        // Its lines are skipped, so they are not told as mistakes of the block before.
        while (pos_ < lines_.size() && !AtBlockHeader(pos_)) ++pos_;
        return;
    }
    BlockContext block;
    block.name = std::string(name);
    block.index = AddBlock(block.name, At(header, name));
    const auto id = NextId(header);
    if (id) SetBlockId(block.index, *id, header);
    // The -1 marks the slot as the block's own; Add numbers the slots of commands from 0.
    result_.idSlots.push_back({header.number, block.index, -1, id.has_value()});
    const BlockContext* outer = block_;
    // Points at a local object, so the earlier value has to be put back before this method
    // returns.
    block_ = &block;
    if (pos_ < lines_.size() && !AtBlockHeader(pos_) && StartsWith(lines_[pos_].text, "about:")) {
        const Line& line = lines_[pos_++];
        std::string error;
        const std::string_view text = Trim(line.text.substr(6));
        if (auto about = ReadRawText(text, error)) {
            // The description goes before the commands, where chapter files keep it.
            Json& json = blocks_[block.index];
            // The JSON type keeps keys in the order they were added, so commands must be erased
            // and added again to end up after description.
            Json commands = std::move(json["commands"]);
            json.erase("commands");
            json["description"] = *about;
            json["commands"] = std::move(commands);
        } else {
            Error(line, text, error);
        }
    }
    if (pos_ < lines_.size() && !AtBlockHeader(pos_) && StartsWith(lines_[pos_].text, "on @")) {
        const Line& line = lines_[pos_++];
        // The true makes ReadGeneric store the line as the block's eventHandler instead of adding
        // a command.
        ReadGeneric(line, line.indent, block, true);
    }
    ReadLines(0, block);
    block_ = outer;
}

// Handles lines at exactly this indent. A shallower line is left unread for the caller to go on
// with, which is how nested bodies end; at indent 0 only the next block or the end of the text
// stops it.
void Compiler::ReadLines(int indent, BlockContext& block) {
    while (pos_ < lines_.size() && !AtBlockHeader(pos_)) {
        const Line& line = lines_[pos_];
        if (line.indent < indent) return;
        if (line.indent > indent) {
            // One message covers the whole run of deeper lines, which is then skipped.
            Error(line, line.text,
                  "wrong indentation: only the lines of an option, an if, elif or else, or an @command's fields go "
                  "under a line, indented");
            while (pos_ < lines_.size() && !AtBlockHeader(pos_) && lines_[pos_].indent > indent) ++pos_;
            continue;
        }
        // Moved before the call, because ReadLine and its helpers look at pos_ for the lines under
        // this one.
        ++pos_;
        ReadLine(line, indent, block);
    }
}

// Adds the command, its id slot and its map entry in one go, so their indexes agree, and leaves
// current_ pointing at it. The returned reference lasts only until the next command is added to
// the block, as the array may move its elements.
Json& Compiler::Add(BlockContext& block, const Line& line, Json command) {
    Json& commands = blocks_[block.index]["commands"];
    ApplyId(command, line);
    // size() is read before the push, so it is the new command's index. ApplyId has to run
    // earlier, for the last value here tells whether the command has an id.
    result_.idSlots.push_back({line.number, block.index, static_cast<int>(commands.size()), command.contains("itemId")});
    commands.push_back(std::move(command));
    result_.map.commands[block.index].push_back({At(line, line.text), {}});
    current_ = {block.index, commands.size() - 1};
    // Each added command clears this, so it stays true only while a jump is the last one.
    block.endsWithJump = false;
    return commands.back();
}

// The order of the tests matters: leading marks and reserved words are tried first, and what none
// of them claims is read as a story line.
void Compiler::ReadLine(const Line& given, int indent, BlockContext& block) {
    const Line line = TakeIds(given);
    const std::string_view text = line.text;
    if (StartsWith(text, "@")) {
        ReadGeneric(line, indent, block, false);
    } else if (StartsWith(text, "*")) {
        ReadOption(line, indent, block);
    } else if (StartsWith(text, "->")) {
        const std::string_view target = Trim(text.substr(2));
        if (target.empty() || target.find(' ') != std::string_view::npos) {
            Error(line, text, "expected a block name after -> (-> Bakery)");
            return;
        }
        Json call = Json::object();
        call["type"] = "Call";
        call["targetBlock"] = std::string(target);
        Add(block, line, std::move(call));
        Field(line, target, "targetBlock");
        // Has to come after Add, which clears it.
        block.endsWithJump = true;
    } else if (StartsWithWord(text, "if")) {
        ReadChain(line, indent, block);
    } else if (StartsWithWord(text, "elif") || StartsWithWord(text, "else")) {
        Error(line, text, fmt::format("{} without an if above it", StartsWith(text, "elif") ? "elif" : "else"));
        // The body is read into this block all the same, so its own mistakes are told and it is
        // not also reported as wrongly indented.
        if (HasBody(indent)) ReadLines(lines_[pos_].indent, block);
    } else if (StartsWith(text, "on @")) {
        Error(line, text, "a block's event handler comes right under its == name (and its about: line)");
    } else if (StartsWithCondition(text)) {
        // One line under a condition: {trust > 1} Theo: Thank you.
        const std::size_t close = text.find('}');
        if (close == std::string_view::npos) {
            Error(line, text, "bad expression: the condition has no closing }");
            return;
        }
        // One source line becomes an If, the commands of the text after the brace, and an End.
        Json test = Json::object();
        test["type"] = "If";
        const std::string_view condition = text.substr(1, close - 1);
        // Leaves before anything is added, so a bad condition produces no If lacking its End.
        if (!ReadCondition(line, condition, test)) return;
        const std::string_view rest = Trim(text.substr(close + 1));
        if (rest.empty() || StartsWith(rest, "*")) {
            Error(line, text, rest.empty() ? "expected a line after the condition"
                                           : "a condition on an option goes after its star: * {trust > 1} Ask Theo");
            return;
        }
        Add(block, line, std::move(test));
        Field(line, condition, "variable");
        Line inner = line;
        // Shifts the indent by the part cut off, so columns still count from the line's real
        // start: in "{trust > 1} Theo: Hi" the rest begins 12 characters in.
        inner.indent = line.indent + static_cast<int>(rest.data() - text.data());
        inner.text = rest;
        // Passes the original indent, not inner.indent, because the lines below are measured
        // against the line as it stands in the file.
        ReadLine(inner, indent, block);
        Json end = Json::object();
        end["type"] = "End";
        // Adding End also clears endsWithJump, so a jump under a condition does not count as the
        // block's ending.
        Add(block, line, std::move(end));
    } else if (StartsWith(text, "\\")) {
        // The backslash is cut off here, so a line that would otherwise be taken as a command,
        // such as one starting with "set ", can be told as story text.
        ReadStoryLine(line, text.substr(1), true, indent, block, NextStartsWith(indent, "*"));
    } else if (StartsWith(text, "set ")) {
        ReadSet(line, block);
    } else if (StartsWith(text, "background ")) {
        ReadBackground(line, block);
    } else if (const CommandWords* form = FindCommandForm(text)) {
        // Tried before show and hide, so a command form that begins with one of those words wins
        // over the portrait reading.
        ReadForm(line, *form, block);
    } else if (StartsWith(text, "show ") || StartsWith(text, "hide ")) {
        ReadPortrait(line, StartsWith(text, "show "), block);
    } else if (StartsWith(text, "about:")) {
        Error(line, text, "a block's about: line comes right under its == name");
    } else {
        ReadStoryLine(line, text, false, indent, block, NextStartsWith(indent, "*"));
    }
}

// @Type field: value field: value ..., with more fields on the lines under it.
void Compiler::ReadGeneric(const Line& line, int indent, BlockContext& block, bool handler) {
    // Dropping "on " leaves both kinds of line starting at the @.
    std::string_view rest = handler ? Trim(line.text.substr(3)) : line.text;
    rest.remove_prefix(1);  // @
    std::size_t n = 0;
    while (n < rest.size() && rest[n] != ' ') ++n;
    const std::string_view type = rest.substr(0, n);
    rest = Trim(rest.substr(n));
    if (type.empty()) {
        Error(line, line.text, "expected a command type after @ (@Wait duration: 2)");
        return;
    }
    // An empty commandTypes_ turns this check off, and a handler's type is not checked here at
    // all.
    if (!handler && !commandTypes_.empty() &&
        std::find(commandTypes_.begin(), commandTypes_.end(), type) == commandTypes_.end()) {
        const std::string near = NearName(type, commandTypes_);
        Error(line, type, fmt::format("unknown command \"{}\"{} (storyctl commands lists them)", type,
                                      near.empty() ? "" : fmt::format("; did you mean \"{}\"?", near)));
        while (HasBody(indent)) ++pos_;
        return;
    }
    Json command = Json::object();
    // Set before the fields are read, so a field written as type: counts as given twice and cannot
    // replace it.
    command["type"] = std::string(type);
    // Each piece of text stays paired with its own line, so an error points at the line where the
    // field was written.
    std::vector<std::pair<const Line*, std::string_view>> parts{{&line, rest}};
    while (HasBody(indent)) {
        const Line& more = lines_[pos_++];
        parts.emplace_back(&more, more.text);
    }
    if (handler) {
        bool ok = true;
        // ReadFields stands left of the &&, so the later lines are still read and their mistakes
        // told after one has failed.
        for (const auto& [at, text] : parts) ok = ReadFields(*at, text, command, false) && ok;
        if (ok) blocks_[block.index]["eventHandler"] = std::move(command);
        // An event handler goes before the commands, where chapter files keep it.
        Json& json = blocks_[block.index];
        Json commands = std::move(json["commands"]);
        json.erase("commands");
        json["commands"] = std::move(commands);
        return;
    }
    Json placeholder = Json::object();
    placeholder["type"] = std::string(type);
    // The placeholder gives the command its index, id slot and map entry before its fields are
    // read, so that their places can be recorded against it. The finished command takes its seat
    // below.
    Add(block, line, std::move(placeholder));
    Json& added = blocks_[current_.first]["commands"][current_.second];
    for (const auto& [at, text] : parts) ReadFields(*at, text, command, true);
    // The line's id, taken by the placeholder, goes to the command its fields made.
    if (added.contains("itemId")) {
        // An id may come from the line's mark or from an itemId field; both together are accepted
        // only if they are equal.
        if (command.contains("itemId") && command["itemId"] != added["itemId"])
            Error(line, line.text, fmt::format("the line's id #{} and its itemId {} differ; keep one",
                                               added["itemId"].dump(), command["itemId"].dump()));
        else PutItemId(command, added["itemId"].get<int>());
    } else if (command.contains("itemId") && command["itemId"].is_number_integer() && command["itemId"].get<long long>() >= 0 &&
               command["itemId"].get<long long>() <= std::numeric_limits<int>::max()) {
        // The limits tested above make the cast to int lossless. An id that ClaimId refuses is
        // taken out of the command.
        if (!ClaimId(command["itemId"].get<int>(), line)) command.erase("itemId");
    }
    added = std::move(command);
    // Add filled the slot from the placeholder, which could not yet show an itemId written as a
    // field. No command has been added since, so the last slot is this one's.
    if (added.contains("itemId")) result_.idSlots.back().given = true;
}

// field: value pairs up to the line's end.
bool Compiler::ReadFields(const Line& line, std::string_view rest, Json& object, bool record) {
    // Takes one pair each turn: from "duration: 2 loop: true" the key is duration, ReadValue takes
    // the 2, and the next turn starts at loop. A failure returns at once, and the pairs read
    // before it stay in object.
    while (!rest.empty()) {
        const std::string_view key = LeadingName(rest);
        // The size is compared first, so a name at the very end of the line does not lead to a
        // read past it.
        if (key.empty() || rest.size() <= key.size() || rest[key.size()] != ':') {
            Error(line, rest, "expected field: value (storyctl commands lists each command's fields)");
            return false;
        }
        rest = Trim(rest.substr(key.size() + 1));
        const std::string_view valueText = rest;
        std::string error;
        auto value = ReadValue(rest, error);
        if (!value) {
            // With nothing after the colon there is no value to point at, so the error is placed
            // at the key.
            Error(line, valueText.empty() ? key : valueText, fmt::format("{}: {}", key, error));
            return false;
        }
        if (object.contains(std::string(key))) {
            Error(line, key, fmt::format("the field {} is given twice", key));
            return false;
        }
        object[std::string(key)] = std::move(*value);
        // A handler passes false, since it has no entry among the map's commands.
        if (record) Field(line, key, key);
        rest = Trim(rest);
    }
    return true;
}

// Writes a JSON value compactly, as chapter files write one command.
void WriteCompact(const Json& value, std::string& out) { out += value.dump(); }

}  // namespace reading

// Follows the path from the left and returns the closest place it has. "/blocks/0/commands/2/text"
// gives the field's place if one was recorded, else the command's; a command index past the end
// gives the block's. An unknown start or a block index out of range gives a default SourcePlace.
SourcePlace SourceMap::Find(std::string_view path, std::string* blockName) const {
    using reading::StartsWith;
    // Takes the digits off the front and leaves what follows them. Fails on a minus sign too, as
    // from_chars accepts none for an unsigned type.
    auto number = [&](std::string_view& text, std::size_t& out) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ec != std::errc()) return false;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        return true;
    };
    std::size_t b = 0, c = 0;
    if (StartsWith(path, "/variables/")) {
        // The length of "/variables/"; the 8 and 10 below are those of "/blocks/" and
        // "/commands/".
        path.remove_prefix(11);
        if (number(path, b) && b < variables.size()) return variables[b];
        return {};
    }
    if (!StartsWith(path, "/blocks/")) return {};
    path.remove_prefix(8);
    if (!number(path, b) || b >= blocks.size()) return {};
    // Filled as soon as the block is known, so the caller has the name even when only the block's
    // place can be given. A variable's path leaves it untouched.
    if (blockName) *blockName = blockNames[b];
    if (!StartsWith(path, "/commands/")) return blocks[b];
    path.remove_prefix(10);
    if (!number(path, c) || c >= commands[b].size()) return blocks[b];
    const Command& command = commands[b][c];
    if (StartsWith(path, "/")) {
        path.remove_prefix(1);
        // Only the first step below the command is compared, so a path deeper inside a field leads
        // to that field's place.
        const std::string_view field = path.substr(0, path.find('/'));
        for (const auto& [name, at] : command.fields)
            if (name == field) return at;
    }
    return command.at;
}

CompileResult CompileScript(std::string_view text, std::string_view sourceName,
                            const std::vector<std::string>& commandTypes) {
    return reading::Compiler(text, sourceName, commandTypes).Run();
}

// Puts each variable and each command on a line of its own, so editing one command changes one
// line of the file. Other values are written compactly, and only white space differs from a plain
// dump.
std::string WriteChapterJson(const nlohmann::ordered_json& document) {
    std::string out = "{\n";
    bool firstKey = true;
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (!firstKey) out += ",\n";
        firstKey = false;
        // Dumping the key as a JSON string adds its quotes and escapes.
        out += "    " + Json(it.key()).dump() + ": ";
        if (it.key() == "variables" && it->is_array()) {
            // An empty list is closed at once, because the bracket is otherwise written by the
            // loop's last turn, which would not happen.
            out += it->empty() ? "[]" : "[\n";
            for (std::size_t i = 0; i < it->size(); ++i) {
                out += "        ";
                reading::WriteCompact((*it)[i], out);
                out += i + 1 < it->size() ? ",\n" : "\n    ]";
            }
        } else if (it.key() == "blocks" && it->is_array()) {
            out += it->empty() ? "[]" : "[\n";
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& block = (*it)[i];
                out += "        {\n";
                bool firstField = true;
                for (auto f = block.begin(); f != block.end(); ++f) {
                    if (!firstField) out += ",\n";
                    firstField = false;
                    out += "            " + Json(f.key()).dump() + ": ";
                    // An empty commands list takes the other branch and comes out as [].
                    if (f.key() == "commands" && f->is_array() && !f->empty()) {
                        out += "[\n";
                        for (std::size_t k = 0; k < f->size(); ++k) {
                            out += "                ";
                            reading::WriteCompact((*f)[k], out);
                            out += k + 1 < f->size() ? ",\n" : "\n            ]";
                        }
                    } else {
                        reading::WriteCompact(*f, out);
                    }
                }
                out += i + 1 < it->size() ? "\n        },\n" : "\n        }\n    ]";
            }
        } else {
            reading::WriteCompact(*it, out);
        }
    }
    out += "\n}\n";
    return out;
}

// Counts a swap of two neighbouring letters as one edit: the typo writers make most.
std::string NearName(std::string_view name, const std::vector<std::string>& valid) {
    auto distance = [](std::string_view a, std::string_view b) {
        // d[i][j] is the number of edits that turn the first i letters of a into the first j of b,
        // so the last cell is the answer.
        std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
        for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
        for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i)
            for (std::size_t j = 1; j <= b.size(); ++j) {
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
                // Recognizes a swap and reaches back over both letters. For "Bakrey" and "Bakery"
                // it makes d[5][5] = d[3][3] + 1 = 1, where single edits alone would give 2.
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        return d[a.size()][b.size()];
    };
    // The first candidate in list order within one edit is returned, and an exact match is passed
    // over. With no such name the result is empty, which the callers take as nothing to suggest.
    for (const std::string& candidate : valid)
        if (candidate != name && distance(name, candidate) <= 1) return candidate;
    return {};
}

// The name is compared exactly, letter case included. "Player" with "happy" gives
// face_tone1_happy, and "Theo" with "happy" gives char_theo_happy; the expression is used as
// written.
std::string ExpressionSprite(std::string_view character, std::string_view expression) {
    if (character == "Player") return fmt::format("face_tone1_{}", expression);
    std::string lower(character);
    // tolower is undefined for negative values other than EOF, and bytes above 127 are negative
    // where char is signed, hence the inner cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return fmt::format("char_{}_{}", lower, expression);
}

}  // namespace flowchart::script
