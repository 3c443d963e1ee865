// Compiles a story script (content/chapters/<scene>.story; the language is in docs/story-script.md)
// into the flowchart JSON document the flowchart loader reads, with the script place of every
// variable, block, command and field, so the loader's mistakes can be told at the script's line
// and column. It checks the script's own grammar and names; the loader checks everything else.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace flowchart::script {

struct SourcePlace {
    int line = 1;
    int column = 1;
};

/// Where each part of the generated document was written in the script.
struct SourceMap {
    struct Command {
        SourcePlace at;
        std::vector<std::pair<std::string, SourcePlace>> fields;  // field name, place of its value
    };
    std::vector<SourcePlace> variables;
    std::vector<SourcePlace> blocks;
    std::vector<std::string> blockNames;
    std::vector<std::vector<Command>> commands;  // per block, in order

    /// The script place a JSON path of the document points at (a field, else its command, block
    /// or variable; the file's start for anything else), and the name of the block it is in ("" if none).
    SourcePlace Find(std::string_view jsonPath, std::string* blockName = nullptr) const;
};

/// One id a script line names or should name, in the line's order: a command's, or with
/// command -1 a block's (its == line, or an option with lines of its own).
struct IdSlot {
    int line = 0;
    std::size_t block = 0;
    int command = -1;
    bool given = false;  // the script gives it (at the line's end, or as the command's id field)
};

struct CompileResult {
    /// One line per mistake: "<source>:<line>:<column>: [block "Name": ]<problem>".
    std::vector<std::string> errors;
    /// The document, as far as it could be made (complete when errors is empty).
    nlohmann::ordered_json document;
    SourceMap map;
    /// Every id the script's lines name or leave out, in file order; storyctl ids fills the gaps.
    std::vector<IdSlot> idSlots;
    bool Ok() const { return errors.empty(); }
};

/// Compiles `text`; `sourceName` opens each error. `commandTypes`, when not empty, are the command
/// types an @Type line may name (others are mistakes with the nearest name as a hint).
CompileResult CompileScript(std::string_view text, std::string_view sourceName,
                            const std::vector<std::string>& commandTypes = {});

/// The line without the ids at its end ("Theo: Hi. #12" gives "Theo: Hi."); the line itself when
/// it names none. A last word "#" and digits always reads as ids.
std::string_view WithoutLineIds(std::string_view line);

/// Sets a command's "itemId" where chapter files keep it, right after its "type".
void PutItemId(nlohmann::ordered_json& command, int id);

/// The ids a line names, as its end writes them: "#12,14-16" (a run of three or more as a range).
std::string IdsToken(const std::vector<int>& ids);

/// The document as chapter files are laid out: one variable or command a line.
std::string WriteChapterJson(const nlohmann::ordered_json& document);

/// The name of `valid` one edit away from `name` (ties: the first), else "".
std::string NearName(std::string_view name, const std::vector<std::string>& valid);

/// The portrait sprite an expression of `character` names: face_tone1_<expression> for the
/// player (their own tone is shown), char_<character in lower case>_<expression> for others.
std::string ExpressionSprite(std::string_view character, std::string_view expression);

}  // namespace flowchart::script
