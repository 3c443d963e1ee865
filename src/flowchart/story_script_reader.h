// The story script compiler's reader, shared by its files: the lines of a script, the
// helpers that read their words, and the reader that turns them into the chapter document.
// story_script_compiler.cpp reads the file's structure (header, blocks, indentation, @ commands);
// story_script_line_forms.cpp reads the line forms (story lines, options, conditions, stage);
// story_script_ids.cpp reads the ids at the lines' ends.
// Nothing outside the compiler includes it.
#pragma once

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "flowchart/story_script_compiler.h"
#include "flowchart/story_script_words.h"

namespace flowchart::script::reading {

using Json = nlohmann::ordered_json;

struct Line {
    int number = 0;
    int indent = 0;
    std::string_view text;  // without the indentation and trailing spaces
};

inline bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

inline std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// `text` starts with `word` as a whole word: "else" and "else ...", never "elsewhere".
inline bool StartsWithWord(std::string_view text, std::string_view word) {
    return StartsWith(text, word) && (text.size() == word.size() || text[word.size()] == ' ');
}

inline bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A name at the start of `text` (letters, digits, underscores, not starting with a digit), or "".
inline std::string_view LeadingName(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsNameChar(text[n])) ++n;
    if (n == 0 || std::isdigit(static_cast<unsigned char>(text[0]))) return {};
    return text.substr(0, n);
}

// The ids at the end of a line ("#12,14-16" after a space), or "" when it ends otherwise.
inline std::string_view IdsTokenOf(std::string_view text) {
    const std::size_t space = text.rfind(' ');
    if (space == std::string_view::npos) return {};
    const std::string_view token = text.substr(space + 1);
    if (token.size() < 2 || token[0] != '#' || !std::isdigit(static_cast<unsigned char>(token[1])) ||
        token.find_first_not_of("0123456789,-", 1) != std::string_view::npos)
        return {};
    return token;
}

// The line's text without its ids.
inline std::string_view WithoutIds(std::string_view text) {
    const std::string_view token = IdsTokenOf(text);
    return token.empty() ? text : Trim(text.substr(0, text.size() - token.size()));
}

inline std::optional<std::string> PositionName(std::string_view word) {
    if (word == "left") return "Left";
    if (word == "middle") return "Middle";
    if (word == "right") return "Right";
    return std::nullopt;
}

/// Reads one script once (Run): every mistake is collected, and the document is made as far as
/// the lines allow, each command with its place.
class Compiler {
public:
    Compiler(std::string_view text, std::string_view source, const std::vector<std::string>& commandTypes)
        : source_(source), commandTypes_(commandTypes) {
        Split(text);
    }

    CompileResult Run();

private:
    struct BlockContext {
        std::size_t index = 0;
        std::string name;
        int options = 0;          // options with lines of their own, for their blocks' names
        bool endsWithJump = false;
    };

    // ------------------------------------------------------------ errors and places
    SourcePlace At(const Line& line, std::string_view part) const {
        const auto offset = part.data() >= line.text.data() && part.data() <= line.text.data() + line.text.size()
                                ? static_cast<int>(part.data() - line.text.data())
                                : 0;
        return {line.number, line.indent + 1 + offset};
    }
    void Error(SourcePlace at, std::string_view message) {
        const std::string block = block_ ? fmt::format("block \"{}\": ", block_->name) : std::string();
        result_.errors.push_back(fmt::format("{}:{}:{}: {}{}", source_, at.line, at.column, block, message));
    }
    void Error(const Line& line, std::string_view part, std::string_view message) { Error(At(line, part), message); }

    void Split(std::string_view text);
    bool AtBlockHeader(std::size_t i) const { return i < lines_.size() && StartsWith(lines_[i].text, "=="); }

    // ------------------------------------------------------------ the header
    void ReadHeader();
    void ReadHeaderLine(const Line& line);
    void ReadVariable(const Line& line);
    std::vector<std::string> ReadNames(std::string_view list) const;

    // ------------------------------------------------------------ blocks
    void DeclareBlocks();
    void ReadBlock(const Line& header);
    std::size_t AddBlock(std::string name, SourcePlace at);
    void ReadLines(int indent, BlockContext& block);
    void ReadLine(const Line& line, int indent, BlockContext& block);
    bool HasBody(int indent) const {
        return pos_ < lines_.size() && !AtBlockHeader(pos_) && lines_[pos_].indent > indent;
    }
    bool NextStartsWith(int indent, std::string_view head) const {
        return pos_ < lines_.size() && !AtBlockHeader(pos_) && lines_[pos_].indent == indent &&
               StartsWith(lines_[pos_].text, head);
    }
    bool NextStartsWithWord(int indent, std::string_view word) const {
        return NextStartsWith(indent, word) && StartsWithWord(lines_[pos_].text, word);
    }

    Json& Add(BlockContext& block, const Line& line, Json command);

    // ------------------------------------------------------------ ids
    // "#12" or "#12,14-16" at the end of a line names the ids of what the line makes, in order:
    // its commands, then, for an option with lines of its own, its block.
    struct LineIds {
        std::vector<int> ids;
        std::size_t next = 0;
        SourcePlace at;
    };
    /// The line without its ids, which the commands it makes take in turn (NextId).
    Line TakeIds(const Line& line);
    std::optional<int> NextId(const Line& line);
    /// Gives `command` the line's next id; a command given its id as a field too keeps it when both agree.
    void ApplyId(Json& command, const Line& line);
    void SetBlockId(std::size_t index, int id, const Line& line);
    bool ClaimId(int id, const Line& line);
    void CheckUnusedIds();
    void Field(const Line& line, std::string_view part, std::string_view field) {
        result_.map.commands[current_.first].back().fields.emplace_back(field, At(line, part));
    }

    void ReadStoryLine(const Line& line, std::string_view text, bool narration, int indent, BlockContext& block,
                       bool question);
    void ReadOption(const Line& line, int indent, BlockContext& block);
    void ReadChain(const Line& line, int indent, BlockContext& block);
    bool ReadCondition(const Line& line, std::string_view text, Json& command);
    void ReadSet(const Line& line, BlockContext& block);
    void ReadPortrait(const Line& line, bool show, BlockContext& block);
    void ReadBackground(const Line& line, BlockContext& block);
    void ReadForm(const Line& line, const CommandWords& form, BlockContext& block);
    void ReadGeneric(const Line& line, int indent, BlockContext& block, bool handler);
    bool ReadFields(const Line& line, std::string_view rest, Json& object, bool record);
    bool CheckSpeaker(const Line& line, std::string_view name);

    std::string source_;
    const std::vector<std::string>& commandTypes_;
    std::vector<Line> lines_;
    std::size_t pos_ = 0;
    CompileResult result_;
    Json root_ = Json::object();
    Json variables_ = Json::array();
    Json blocks_ = Json::array();
    std::vector<std::string> characters_;
    bool charactersGiven_ = false;
    std::vector<std::string> backgrounds_;
    std::string start_;
    SourcePlace startPlace_;
    std::vector<std::string> declared_;  // block names of the script, for hints
    const BlockContext* block_ = nullptr;
    std::pair<std::size_t, std::size_t> current_{0, 0};  // block index and command index being written
    std::map<int, LineIds> lineIds_;  // by line number
    std::set<int> idsTaken_;          // lines whose ids were read (a line is read in parts)
    std::map<int, int> idLines_;      // every id given, with its line
};

}  // namespace flowchart::script::reading
