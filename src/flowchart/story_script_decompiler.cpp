/*
 * Turns a flowchart JSON document back into script text, the reverse of compiling a story script.
 * The class first indexes the block names and splits the item ids from the commands, then infers
 * the characters and backgrounds, and only then writes the header, the variables and the blocks.
 * Later steps read what earlier ones stored, so the order matters. Blocks are written by a
 * recursive walk that folds several commands into one script line where their shape allows it, and
 * falls back to a plain @Type line otherwise. Mistakes are collected with their JSON paths, and a
 * script is handed back only when there are none.
 */
#include "flowchart/story_script_decompiler.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "flowchart/story_script_compiler.h"
#include "flowchart/story_script_line_writer.h"
#include "flowchart/story_script_values.h"
#include "flowchart/story_script_words.h"

namespace flowchart::script {

namespace {

using Json = nlohmann::ordered_json;
using namespace writing;

// Serves one run only: Run moves the errors and the text out of the members and does not reset the
// rest. The inferred lists, the ids and the option bookkeeping are shared by all the writing
// methods.
class Decompiler {
public:
    // Keeps a reference to the document but a copy of the source name, so the document must
    // outlive this object.
    Decompiler(const Json& document, std::string_view source) : doc_(document), source_(source) {}
    DecompileResult Run();

private:
    // Only records the mistake, so each caller decides whether to skip a part or go on. One
    // recorded problem is enough for Run to withhold the whole script.
    void Problem(std::string_view path, std::string_view message) {
        errors_.push_back(fmt::format("{}: {}: {}", source_, path, message));
    }
    // The indent is a count of spaces and must not be negative, as the cast would turn it into a
    // huge length.
    void Emit(int indent, std::string_view text) {
        out_.append(static_cast<std::size_t>(indent), ' ');
        out_ += text;
        out_ += '\n';
    }

    void InferCharacters();
    void InferBackgrounds();
    std::string StartBlock() const;
    void WriteHeader();
    void WriteVariables();
    void WriteBlock(std::size_t index);
    // Writes commands [begin, end) of one block. `options` counts the options written with their
    // own lines so far, and is a reference so that ranges nested in if clauses go on with the same
    // numbering. `path` is the JSON path of the block's command list.
    void WriteRange(std::size_t blockIndex, std::size_t begin, std::size_t end, int indent, const std::string& block,
                    int& options, const std::string& path);

    // The ids of commands [from, from + count) of a block, then `extra` (an option's block), as the
    // line's " #12,14-16", or "" when they have none.
    std::string IdsOf(std::size_t blockIndex, std::size_t from, std::size_t count, std::optional<int> extra,
                      const std::string& path);
    void ReadIds();

    bool IsOption(const Json& commands, std::size_t i, std::size_t end) const;
    std::optional<std::string> BackgroundAt(const Json& commands, std::size_t i, std::size_t end) const;
    std::optional<std::size_t> InlineBlock(const Json& menu, const std::string& block, int options) const;
    void WriteGeneric(const Json& command, int indent, std::string_view lead, const std::string& path,
                      std::string_view ids = {});
    std::size_t ChainEnd(const Json& commands, std::size_t i, std::size_t end,
                         std::vector<std::size_t>& clauses) const;

    // Stays as it was given, item ids included; the copies in bare_ are the ones that lose them.
    const Json& doc_;
    std::string source_;
    std::vector<std::string> errors_;
    std::string out_;
    std::vector<std::string> characters_;
    std::vector<std::string> backgrounds_;
    // Holds the first block of each name, since emplace leaves an existing entry alone.
    std::map<std::string, std::size_t> blockIndex_;
    // Counts any text field other than the type, so a spoken text that happens to equal a block's
    // name counts as well.
    std::map<std::string, int> mentions_;  // how often each text is named by a field of a command
    std::set<std::size_t> written_;        // blocks written inside an option
    // Starts right after the block being written and moves on by one with each block written
    // inside an option.
    std::size_t nextSlot_ = 0;              // where the next option block must stand to be written inside
    // Per block: its commands without their item ids (the line forms know no such field), the
    // ids apart, and the block's own id.
    std::vector<Json> bare_;
    // Has one entry for each entry of bare_, with nothing where a command has no id, so the same
    // two indexes fit both.
    std::vector<std::vector<std::optional<int>>> ids_;
    std::vector<std::optional<int>> blockIds_;
};

// A line ending in what reads as ids ("Track #5") cannot be written without ids of its own.
bool EndsLikeIds(std::string_view line) { return WithoutLineIds(line).size() != line.size(); }

DecompileResult Decompiler::Run() {
    DecompileResult result;
    if (!doc_.is_object()) {
        Problem("/", "expected a flowchart object");
        result.errors = std::move(errors_);
        return result;
    }
    // The script has no place for other top-level fields, so they are reported rather than dropped
    // silently.
    for (auto it = doc_.begin(); it != doc_.end(); ++it) {
        static const std::vector<std::string_view> known{"version", "localizationId", "description", "variables",
                                                         "blocks"};
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            Problem("/" + it.key(), "a flowchart has no such field");
    }
    // The conditional yields a temporary copy, not a reference into the document, and binding it
    // to a const reference keeps it alive to the end of this method.
    const Json& blocks = doc_.contains("blocks") ? doc_["blocks"] : Json::array();
    if (!blocks.is_array()) Problem("/blocks", "expected a list of blocks");
    if (blocks.is_array()) {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const Json& block = blocks[i];
            // A block that fails here is neither indexed nor searched for mentions; the recorded
            // problem already rules out a script.
            if (!block.is_object() || !IsBlockName(block.value("name", Json()))) {
                Problem(fmt::format("/blocks/{}/name", i), "a script's block name is one word");
                continue;
            }
            blockIndex_.emplace(block["name"].get<std::string>(), i);
            if (!block.contains("commands") || !block["commands"].is_array()) continue;
            for (const Json& command : block["commands"])
                if (command.is_object())
                    for (auto it = command.begin(); it != command.end(); ++it)
                        if (it.key() != "type" && it->is_string()) ++mentions_[it->get<std::string>()];
        }
    }
    // Must come before the two inferring steps and the writing, which read the commands from
    // bare_.
    ReadIds();
    InferCharacters();
    InferBackgrounds();
    WriteHeader();
    WriteVariables();
    // Tests written_ as it goes: an option only takes in blocks that stand after the one being
    // written, so such a block is marked before this loop reaches it.
    if (blocks.is_array())
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (!written_.count(i)) WriteBlock(i);
    result.errors = std::move(errors_);
    // The text is filled in only for an error-free run; otherwise the caller gets just the errors.
    if (result.errors.empty()) result.script = std::move(out_);
    return result;
}

// Fills bare_, ids_ and blockIds_ by document position. A missing or malformed block list leaves
// all three empty.
void Decompiler::ReadIds() {
    const Json& blocks = doc_.contains("blocks") && doc_["blocks"].is_array() ? doc_["blocks"] : Json::array();
    // Sized to the whole list up front, so that a block which is no object still has its (empty)
    // entry and later blocks keep their index.
    bare_.assign(blocks.size(), Json::array());
    ids_.assign(blocks.size(), {});
    blockIds_.assign(blocks.size(), std::nullopt);
    auto idOf = [&](const Json& holder, const std::string& path) -> std::optional<int> {
        const auto it = holder.find("itemId");
        if (it == holder.end()) return std::nullopt;
        // Checked as long long before narrowing, so with a 32-bit int 2147483647 passes and
        // 2147483648 is reported instead of wrapping. A null or fractional id is reported too.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > std::numeric_limits<int>::max()) {
            Problem(path + "/itemId", "expected a whole number from 0");
            return std::nullopt;
        }
        return it->get<int>();
    };
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Json& block = blocks[b];
        if (!block.is_object()) continue;
        blockIds_[b] = idOf(block, fmt::format("/blocks/{}", b));
        if (!block.contains("commands") || !block["commands"].is_array()) continue;
        const Json& commands = block["commands"];
        for (std::size_t c = 0; c < commands.size(); ++c) {
            // A copy, because the id is erased from it below; the id has to be read before that.
            Json command = commands[c];
            std::optional<int> id;
            if (command.is_object()) {
                id = idOf(command, fmt::format("/blocks/{}/commands/{}", b, c));
                command.erase("itemId");
            }
            // Both lists grow by one for every command, even one that is no object, which keeps
            // their positions equal to those in the document.
            bare_[b].push_back(std::move(command));
            ids_[b].push_back(id);
        }
    }
}

std::string Decompiler::IdsOf(std::size_t blockIndex, std::size_t from, std::size_t count, std::optional<int> extra,
                              const std::string& path) {
    // The range must lie inside the block's commands, as nothing here checks it.
    std::vector<std::optional<int>> ids(ids_[blockIndex].begin() + static_cast<std::ptrdiff_t>(from),
                                        ids_[blockIndex].begin() + static_cast<std::ptrdiff_t>(from + count));
    if (extra) ids.push_back(extra);
    std::vector<int> given;
    for (const auto& id : ids) {
        // The pointer difference is the id's position on the line. Fewer ids collected than that
        // means an earlier command had none, and a script line lists ids without gaps. With 12,
        // none, 14 the third is at position 2 while one id is collected, so it is reported; 12,
        // 14, none passes and gives " #12,14".
        if (id && given.size() < static_cast<std::size_t>(&id - ids.data())) {
            Problem(path, "the commands of one script line have ids for some only, not the first ones; give every "
                          "command an id (storyctl ids)");
            return {};
        }
        if (id) given.push_back(*id);
    }
    if (given.empty()) return {};
    return " " + IdsToken(given);
}

// Lists each name once, in order of first appearance as a speaker or in a portrait command, which
// becomes the order of the header line.
void Decompiler::InferCharacters() {
    for (const Json& commands : bare_) {
        for (const Json& command : commands) {
            const std::string type = TypeOf(command);
            if ((type == "Say" || type == "Portrait") && IsNameValue(command.value("character", Json()))) {
                const std::string name = command["character"].get<std::string>();
                if (std::find(characters_.begin(), characters_.end(), name) == characters_.end())
                    characters_.push_back(name);
            }
        }
    }
}

// The backgrounds' order is the one under which most background changes (every other one hidden,
// then this one shown) read as one line.
void Decompiler::InferBackgrounds() {
    if (!doc_.contains("blocks") || !doc_["blocks"].is_array()) return;
    // Each run is an unbroken series of SetActive commands with nothing but a target and a true or
    // false state, as pairs of name and state.
    std::vector<std::vector<std::pair<std::string, bool>>> runs;
    for (const Json& commands : bare_) {
        std::vector<std::pair<std::string, bool>> run;
        // Goes one step past the last command so that a run reaching the end of the block is
        // stored as well.
        for (std::size_t i = 0; i <= commands.size(); ++i) {
            const bool plain = i < commands.size() && TypeOf(commands[i]) == "SetActive" &&
                               HasOnly(commands[i], {"targetGameObject", "activeState"}) &&
                               IsNameValue(commands[i].value("targetGameObject", Json())) &&
                               commands[i].value("activeState", Json()).is_boolean();
            if (plain) {
                run.emplace_back(commands[i]["targetGameObject"].get<std::string>(), commands[i]["activeState"].get<bool>());
                continue;
            }
            // A single command hides or shows one object and says nothing about an order, so runs
            // start at two.
            if (run.size() >= 2) runs.push_back(run);
            run.clear();
        }
    }
    std::vector<std::vector<std::string>> candidates;
    for (const auto& run : runs) {
        // A run can suggest an order only if it hides distinct objects first and then, last, shows
        // one that it did not hide.
        if (!run.back().second) continue;
        std::vector<std::string> hidden;
        bool shape = true;
        for (std::size_t k = 0; k + 1 < run.size(); ++k) {
            shape = shape && !run[k].second && run[k].first != run.back().first &&
                    std::find(hidden.begin(), hidden.end(), run[k].first) == hidden.end();
            hidden.push_back(run[k].first);
        }
        if (!shape) continue;
        // The run gives the order of the hidden objects but not where the shown one belongs among
        // them, so every position is tried. Hiding A and B and showing C suggests C A B, A C B and
        // A B C.
        for (std::size_t at = 0; at <= hidden.size(); ++at) {
            std::vector<std::string> list = hidden;
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), run.back().first);
            candidates.push_back(std::move(list));
        }
    }
    // Only a strictly higher score replaces the best, so ties go to the earliest candidate. Take
    // two runs: hide A, hide B, show C, and hide A, hide C, show B. The order C A B fits just the
    // first, A C B fits both and is kept, and A B C fits both but comes later.
    std::size_t best = 0;
    for (const auto& list : candidates) {
        std::size_t score = 0;
        for (const auto& run : runs) {
            if (run.size() != list.size() || !run.back().second) continue;
            std::size_t k = 0;
            for (const std::string& name : list) {
                // The shown object is not among the run's hidden ones, so it is passed over
                // without advancing k.
                if (name == run.back().first) continue;
                if (run[k].first != name || run[k].second) break;
                ++k;
            }
            if (k + 1 == run.size()) ++score;
        }
        if (score > best) {
            best = score;
            backgrounds_ = list;
        }
    }
}

// Takes the first block in document order with a SavePoint marked as the start point, and falls
// back to the first block's name. The result is empty when there are no blocks or the first one is
// no object.
std::string Decompiler::StartBlock() const {
    if (!doc_.contains("blocks") || !doc_["blocks"].is_array() || doc_["blocks"].empty()) return {};
    for (const Json& block : doc_["blocks"]) {
        if (!block.is_object() || !block.contains("commands") || !block["commands"].is_array()) continue;
        for (const Json& command : block["commands"])
            if (TypeOf(command) == "SavePoint" && command.value("isStartPoint", Json(false)) == Json(true))
                return Str(block.value("name", Json()));
    }
    return doc_["blocks"][0].is_object() ? Str(doc_["blocks"][0].value("name", Json())) : std::string();
}

void Decompiler::WriteHeader() {
    if (doc_.contains("version")) {
        // dump() writes the number as JSON holds it, so no narrowing to int can change it.
        if (doc_["version"].is_number_integer()) Emit(0, fmt::format("version: {}", doc_["version"].dump()));
        else Problem("/version", "expected a whole number");
    }
    if (doc_.contains("localizationId")) {
        if (IsRawText(Str(doc_["localizationId"]))) Emit(0, "id: " + Str(doc_["localizationId"]));
        else Problem("/localizationId", "a script's id is one line of text without spaces around it");
    }
    if (doc_.contains("description")) {
        if (doc_["description"].is_string()) Emit(0, "about: " + WriteRawText(Str(doc_["description"])));
        else Problem("/description", "expected a text");
    }
    if (!characters_.empty()) Emit(0, fmt::format("characters: {}", fmt::join(characters_, ", ")));
    if (!backgrounds_.empty()) Emit(0, fmt::format("backgrounds: {}", fmt::join(backgrounds_, ", ")));
    const std::string start = StartBlock();
    // The start is named even when it is merely the first block, and left out when the name could
    // not stand on a script line.
    if (!start.empty() && IsBlockName(Json(start))) Emit(0, "start: " + start);
}

void Decompiler::WriteVariables() {
    if (!doc_.contains("variables")) return;
    const Json& variables = doc_["variables"];
    if (!variables.is_array()) {
        Problem("/variables", "expected a list of variables");
        return;
    }
    if (!variables.empty()) out_ += '\n';
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const Json& v = variables[i];
        const std::string path = fmt::format("/variables/{}", i);
        if (!v.is_object() || !IsNameValue(v.value("key", Json())) || !IsNameValue(v.value("type", Json())) ||
            !HasOnly(v, {"key", "value", "scope"})) {
            Problem(path, "a script's variable has a one-word key and type, and only a value and a scope besides");
            continue;
        }
        std::string line = "var " + Str(v["key"]);
        const std::string type = Str(v["type"]);
        const bool hasValue = v.contains("value");
        // The type is spelled out only when the value does not already imply it, or when there is
        // no value to imply one.
        if (!hasValue || InferredType(v["value"]) != type) line += ": " + type;
        // A string whose inferred type matches is written as a JSON string, with quotes and
        // escapes; other values go through WriteValue.
        if (hasValue) line += " = " + (v["value"].is_string() && InferredType(v["value"]) == type ? v["value"].dump()
                                                                                                  : WriteValue(v["value"]));
        if (v.contains("scope")) {
            if (v["scope"] == "Public") line += " public";
            else if (v["scope"] == "Private") line += " private";
            else Problem(path + "/scope", "expected Public or Private");
        }
        Emit(0, line);
    }
}

void Decompiler::WriteBlock(std::size_t index) {
    const Json& block = doc_["blocks"][index];
    const std::string path = fmt::format("/blocks/{}", index);
    if (!block.is_object() || !block.contains("name")) return;  // told when the names were read
    // Reports fields that no line below would write, so that nothing is lost unnoticed.
    for (auto it = block.begin(); it != block.end(); ++it)
        if (it.key() != "name" && it.key() != "itemId" && it.key() != "description" && it.key() != "eventHandler" &&
            it.key() != "commands")
            Problem(path + "/" + it.key(), "a block has no such field");
    const std::string name = Str(block["name"]);
    out_ += '\n';
    Emit(0, "== " + name + (blockIds_[index] ? fmt::format(" #{}", *blockIds_[index]) : std::string()));
    if (block.contains("description")) {
        if (block["description"].is_string()) Emit(0, "about: " + WriteRawText(Str(block["description"])));
        else Problem(path + "/description", "expected a text");
    }
    if (block.contains("eventHandler")) {
        const Json& handler = block["eventHandler"];
        // The handler is read from the document itself, not from bare_, so an itemId in it would
        // be written like any other field. It becomes a line such as "on @Type field: value".
        if (handler.is_object() && IsNameValue(handler.value("type", Json()))) WriteGeneric(handler, 0, "on ", path + "/eventHandler");
        else Problem(path + "/eventHandler", "expected an event handler with a type");
    }
    if (!block.contains("commands")) return;
    if (!block["commands"].is_array()) {
        Problem(path + "/commands", "expected a list of commands");
        return;
    }
    // Must be set before the commands are written: the first option with lines of its own may only
    // take in the block directly after this one.
    nextSlot_ = index + 1;
    int options = 0;
    WriteRange(index, 0, bare_[index].size(), 0, name, options, path + "/commands");
}

// True for a lone option, or for one wrapped as exactly If, option, End. An If around two options
// fails the test, since the third command is not an End, and is written as an if chain instead. A
// position at or past `end` is simply no option, which lets callers look ahead freely.
bool Decompiler::IsOption(const Json& commands, std::size_t i, std::size_t end) const {
    if (i >= end) return false;
    if (OptionHead(commands[i])) return true;
    return i + 2 < end && TypeOf(commands[i]) == "If" && Condition(commands[i]) &&
           OptionHead(commands[i + 1]) && TypeOf(commands[i + 2]) == "End" && HasOnly(commands[i + 2], {});
}

// Looks for the hiding of every other background in list order, followed by the showing of one.
// With the list A, B, C, the commands hide A, hide C, show B read as "background B".
std::optional<std::string> Decompiler::BackgroundAt(const Json& commands, std::size_t i, std::size_t end) const {
    const std::size_t n = backgrounds_.size();
    if (n == 0 || i + n > end) return std::nullopt;
    const Json& last = commands[i + n - 1];
    if (TypeOf(last) != "SetActive" || !HasOnly(last, {"targetGameObject", "activeState"}) ||
        last.value("activeState", Json()) != Json(true))
        return std::nullopt;
    const std::string shown = Str(last.value("targetGameObject", Json()));
    // The shown name must be in the list, as the loop then skips exactly one name, reads n - 1
    // commands and stops short of the last.
    if (std::find(backgrounds_.begin(), backgrounds_.end(), shown) == backgrounds_.end()) return std::nullopt;
    std::size_t k = i;
    for (const std::string& name : backgrounds_) {
        if (name == shown) continue;
        const Json& c = commands[k++];
        if (TypeOf(c) != "SetActive" || !HasOnly(c, {"targetGameObject", "activeState"}) ||
            c.value("targetGameObject", Json()) != Json(name) || c.value("activeState", Json()) != Json(false))
            return std::nullopt;
    }
    return "background " + shown;
}

// Gives the index of the block an option may hold as indented lines, or nothing if it must be
// written as an arrow. Such a block gets no == line, so its name, its place and its contents all
// have to follow from the option itself.
std::optional<std::size_t> Decompiler::InlineBlock(const Json& menu, const std::string& block, int options) const {
    const std::string target = Str(menu.value("targetBlock", Json()));
    // The name must be the current block's with the next number: the first such option in block
    // Start must lead to Start.1. Options written as arrows do not advance the count.
    if (target != fmt::format("{}.{}", block, options + 1)) return std::nullopt;
    const auto it = blockIndex_.find(target);
    if (it == blockIndex_.end() || it->second != nextSlot_ || written_.count(it->second)) return std::nullopt;
    const Json& candidate = doc_["blocks"][it->second];
    // A description or an event handler could not be written inside an option. The type is tested
    // apart because HasOnly lets a type field through, as its use on End commands shows.
    if (!HasOnly(candidate, {"name", "itemId", "commands"}) || candidate.contains("type")) return std::nullopt;
    if (!candidate.contains("commands") || !candidate["commands"].is_array() || candidate["commands"].empty())
        return std::nullopt;
    // The list is not empty here, since bare_ has one entry per command. The block has to end in a
    // plain jump, which becomes the last indented line.
    const Json& last = bare_[it->second].back();
    if (TypeOf(last) != "Call" || !HasOnly(last, {"targetBlock"}) || !IsBlockName(last.value("targetBlock", Json())))
        return std::nullopt;
    // The one mention is the option's own target; with any other, the block keeps a == line of its
    // own.
    const auto named = mentions_.find(target);
    if (named == mentions_.end() || named->second != 1) return std::nullopt;
    return it->second;
}

// The commands of an if chain: the clause positions (If, ElseIf..., Else) and the End's position,
// or `end` when the chain is not closed inside the range.
std::size_t Decompiler::ChainEnd(const Json& commands, std::size_t i, std::size_t end,
                                 std::vector<std::size_t>& clauses) const {
    // Counts the Ifs opened inside the chain, so their clauses and Ends are passed over. For If,
    // If, Else, End, Else, End at positions 0 to 5, the clauses are 0 and 4 and the result is 5.
    int depth = 0;
    clauses = {i};
    for (std::size_t k = i + 1; k < end; ++k) {
        const std::string type = TypeOf(commands[k]);
        if (type == "If") ++depth;
        else if (type == "End") {
            if (depth == 0) return k;
            --depth;
        } else if ((type == "ElseIf" || type == "Else") && depth == 0) {
            clauses.push_back(k);
        }
    }
    return end;
}

// Tries the forms from the most specific to the plainest: option, if chain, portrait with speech,
// single-line form, generic command. Each branch moves i past exactly the commands it wrote, so
// none is written twice or left out.
void Decompiler::WriteRange(std::size_t blockIndex, std::size_t begin, std::size_t end, int indent,
                            const std::string& block, int& options, const std::string& path) {
    const Json& commands = bare_[blockIndex];
    for (std::size_t i = begin; i < end;) {
        const Json& command = commands[i];
        const std::string commandPath = fmt::format("{}/{}", path, i);
        const std::string type = TypeOf(command);
        if (type.empty() || !IsName(type)) {
            Problem(commandPath, "expected a command with a one-word type");
            ++i;
            continue;
        }
        // An option, maybe under a condition, maybe with its own lines.
        if (IsOption(commands, i, end)) {
            const bool conditional = TypeOf(command) == "If";
            {
                const Json& menu = conditional ? commands[i + 1] : command;
                std::string line = "* ";
                if (conditional) line += "{" + *Condition(command) + "} ";
                line += *OptionHead(menu);
                const std::size_t used = conditional ? 3 : 1;
                if (const auto inner = InlineBlock(menu, block, options)) {
                    // The inner block's id goes last, after those of the option's commands: option
                    // 12 and block 13 give " #12,13".
                    const std::string ids = IdsOf(blockIndex, i, used, blockIds_[*inner], commandPath);
                    // Without ids of its own, the text's end would be read back as ids. There is
                    // no plainer form for an option with lines, so the rest of this range is given
                    // up.
                    if (ids.empty() && EndsLikeIds(line)) {
                        Problem(commandPath, "an option's text ends in what reads as ids; give it an id (storyctl ids)");
                        return;
                    }
                    // All three updates must come before the recursion, because options nested in
                    // the inner block claim the slots right after it. The blocks Start, Start.1,
                    // Start.1.1, Start.2 in that order can thus all be written inside Start.
                    ++options;
                    written_.insert(*inner);
                    ++nextSlot_;
                    Emit(indent, line + ids);
                    // The inner block numbers its own options from 1, under its own name.
                    int innerOptions = 0;
                    const std::string innerName = Str(doc_["blocks"][*inner]["name"]);
                    WriteRange(*inner, 0, bare_[*inner].size(), indent + 4, innerName, innerOptions,
                               fmt::format("/blocks/{}/commands", *inner));
                } else {
                    Emit(indent, line + " -> " + Str(menu["targetBlock"]) + IdsOf(blockIndex, i, used, std::nullopt, commandPath));
                }
                i += conditional ? 3 : 1;
                continue;
            }
        }
        if (type == "If" && Condition(command)) {
            std::vector<std::size_t> clauses;
            const std::size_t close = ChainEnd(commands, i, end, clauses);
            // The chain can be written only if it closes within the range, its End carries
            // nothing, each ElseIf has a writable condition, and a bare Else comes last. Otherwise
            // the If is written as a single command and those after it follow at the same indent.
            bool fits = close < end && HasOnly(commands[close], {});
            for (std::size_t k = 1; fits && k < clauses.size(); ++k) {
                const Json& clause = commands[clauses[k]];
                fits = TypeOf(clause) == "Else" ? HasOnly(clause, {}) && k + 1 == clauses.size()
                                                : static_cast<bool>(Condition(clause));
            }
            if (fits) {
                for (std::size_t k = 0; k < clauses.size(); ++k) {
                    const Json& clause = commands[clauses[k]];
                    const std::string clauseType = TypeOf(clause);
                    // The chain's last line also carries the id of its end.
                    const bool last = k + 1 == clauses.size();
                    const std::string ids = IdsOf(blockIndex, clauses[k], 1,
                                                  last ? ids_[blockIndex][close] : std::nullopt, commandPath);
                    Emit(indent, (clauseType == "If"       ? "if " + *Condition(clause)
                                  : clauseType == "ElseIf" ? "elif " + *Condition(clause)
                                                           : std::string("else")) +
                                     ids);
                    const std::size_t stop = k + 1 < clauses.size() ? clauses[k + 1] : close;
                    // Stops at the next clause or the End, so no multi-command form can reach
                    // across a clause, and shares `options` so numbering runs on through the
                    // chain.
                    WriteRange(blockIndex, clauses[k] + 1, stop, indent + 4, block, options, path);
                }
                i = close + 1;
                continue;
            }
        }
        // A question: the line right above options stays with them.
        const bool beforeOption = IsOption(commands, i + 1, end);
        if (type == "Portrait" && i + 1 < end && TypeOf(commands[i + 1]) == "Say") {
            const Json& say = commands[i + 1];
            const bool question = IsOption(commands, i + 2, end);
            const auto line = StoryLine(say, question);
            const auto show = PortraitLine(command);
            const std::string ids = IdsOf(blockIndex, i, 2, std::nullopt, commandPath);
            // The two are joined only when the portrait has no fields the short form would lose
            // and both name the same character.
            if (line && show && HasOnly(command, {"character", "portrait", "display"}) && command.contains("portrait") &&
                say.contains("character") && say["character"] == command["character"] &&
                !(ids.empty() && EndsLikeIds(*line))) {
                // Takes the portrait line's last word as the expression and sets it between the
                // speaker and the rest of the spoken line: "Theo: Hi." with happy becomes "Theo
                // (happy): Hi."
                const std::string expression = show->substr(show->rfind(' ') + 1);
                const std::string speaker = Str(say["character"]);
                Emit(indent, fmt::format("{} ({}){}{}", speaker, expression, line->substr(speaker.size()), ids));
                i += 2;
                continue;
            }
        }
        std::optional<std::string> line;
        std::size_t used = 1;
        if (type == "Say") {
            line = StoryLine(command, beforeOption);
        } else if (type == "Call" && HasOnly(command, {"targetBlock"}) && IsBlockName(command.value("targetBlock", Json()))) {
            line = "-> " + Str(command["targetBlock"]);
        } else if (type == "Portrait") {
            line = PortraitLine(command);
        } else if (type == "SetVariable") {
            line = SetLine(command);
        } else if (type == "SetActive" && (line = BackgroundAt(commands, i, end))) {
            used = backgrounds_.size();
        }
        if (!line) line = FormLine(command);
        const std::string ids = IdsOf(blockIndex, i, used, std::nullopt, commandPath);
        if (line && !(ids.empty() && EndsLikeIds(*line))) {
            Emit(indent, *line + ids);
            i += used;
            continue;
        }
        // Writes just this one command with its own id, whatever number of commands the form tried
        // above would have covered.
        WriteGeneric(command, indent, "", commandPath, IdsOf(blockIndex, i, 1, std::nullopt, commandPath));
        ++i;
    }
}

// Writes any command or handler as @Type with its fields in document order. The type is skipped in
// the loop because the head already names it.
void Decompiler::WriteGeneric(const Json& command, int indent, std::string_view lead, const std::string& path,
                              std::string_view ids) {
    std::vector<std::string> fields;
    for (auto it = command.begin(); it != command.end(); ++it) {
        if (it.key() == "type") continue;
        if (!IsName(it.key())) {
            // Nothing of the command is written in this case, as no line has been emitted yet.
            Problem(path + "/" + it.key(), "a script writes fields whose names are one word");
            return;
        }
        fields.push_back(it.key() + ": " + WriteValue(*it));
    }
    const std::string head = fmt::format("{}@{}", lead, TypeOf(command));
    std::size_t length = head.size() + static_cast<std::size_t>(indent);
    for (const std::string& f : fields) length += f.size() + 1;
    // The length counts the indent, the head and a space before each field, but not the ids. An
    // indent of 4, a head of 10 and two fields of 47 make 110 and stay on one line; one more
    // character puts each field on a line of its own.
    if (length <= 110) {
        std::string line = head;
        for (const std::string& f : fields) line += " " + f;
        Emit(indent, line + std::string(ids));
        return;
    }
    // When split, the ids stay on the head line, since that is the line standing for the command.
    Emit(indent, head + std::string(ids));
    for (const std::string& f : fields) Emit(indent + 4, f);
}

}  // namespace

DecompileResult DecompileChapter(const nlohmann::ordered_json& document, std::string_view sourceName) {
    return Decompiler(document, sourceName).Run();
}

// Compares two chapters by content. Copying into nlohmann::json sorts the object keys, so the
// order of fields does not count, while the order inside lists still does.
bool SameChapter(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
    auto plain = [](const nlohmann::ordered_json& chapter) {
        nlohmann::json out(chapter);
        if (out.is_object()) {
            // An empty variable list equals none, and a missing block list equals an empty one: a
            // document with only version 1 matches one that adds both lists empty.
            if (out.contains("variables") && out["variables"] == nlohmann::json::array()) out.erase("variables");
            if (!out.contains("blocks")) out["blocks"] = nlohmann::json::array();
        }
        return out;
    };
    return plain(a) == plain(b);
}

}  // namespace flowchart::script
