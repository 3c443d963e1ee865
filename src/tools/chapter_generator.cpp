// Generated chapters: the knots' JSON and the content folder around them.
#include "tools/chapter_generator.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "engine/files.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSpeakers[] = {"Wren", "Theo", "Silas"};
// Indexed by option number in AppendKnot, so it needs at least as many entries as the largest menu
// has options, which is three.
constexpr const char* kMoods[] = {"calm", "wary", "bold"};

// Lines of one, three and six rendered lines in the dialogue box, so the box opens, grows and
// shrinks as a real chapter's does. {K} is the knot's number.
constexpr const char* kShortLines[] = {
    "Knot {K}. Are you listening, {$playerName}?",
    "The lamp flickers twice in knot {K}.",
    "Trust stands at {$trust} now.",
};
constexpr const char* kMediumLines[] = {
    "{$playerName}, the tide turns at midnight in knot {K}, and whatever the harbour keeps will be gone "
    "before the bell strikes one.",
    "The logbook is open at a page of knot {K} that nobody has written on, yet the ink on it is still wet "
    "and the pen still warm.",
};
constexpr const char* kLongLines[] = {
    "Listen, {$playerName}: in knot {K} the keeper climbed the stairs three times a night, counted every "
    "step, wrote the count in the margin of the log, and the night the numbers stopped adding up was the "
    "night the light went out for the first time in forty years, with trust at {$trust}.",
};

// Makes text fit for a JSON string by putting a backslash before quotes and backslashes. Control
// characters pass through as they are, so the line templates must not hold a line break.
std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Line `line` of knot `knot`: its length cycles so that the boxes come in all three sizes.
std::string LineText(int knot, int line) {
    const int pick = knot * kGeneratedLinesPerKnot + line;
    std::string text;
    switch (pick % 4) {
        case 0:
        case 2: text = kShortLines[pick % std::size(kShortLines)]; break;
        case 1: text = kMediumLines[pick % std::size(kMediumLines)]; break;
        default: text = kLongLines[pick % std::size(kLongLines)]; break;
    }
    const std::string number = std::to_string(knot);
    // The search resumes behind the inserted number, so replaced text is not scanned again.
    // Placeholders such as {$playerName} don't match {K} and stay in the text for the game to fill
    // in.
    for (std::size_t at = text.find("{K}"); at != std::string::npos; at = text.find("{K}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

std::string Say(int knot, int line, const std::string& suffix = "") {
    const char* speaker = kSpeakers[(knot + line) % std::size(kSpeakers)];
    return fmt::format(R"(                {{"type": "Say", "character": "{}", "storyText": "{}{}"}},)", speaker,
                       Escaped(LineText(knot, line)), suffix) +
           "\n";
}

// Appends the knot's own block and then one small block for each of its options. Line numbers 0 to
// 7 must stay in step with kGeneratedLinesPerKnot, because LineText uses that constant to number
// lines across knots. `knots` is needed for the wrap-round and for the last comma.
void AppendKnot(std::string& out, int knot, int knots) {
    out += fmt::format("        {{\n            \"name\": \"{}\",\n            \"commands\": [\n", GeneratedKnotName(knot));
    out += Say(knot, 0);
    out += Say(knot, 1);
    out += Say(knot, 2);
    // One line of each branch: the knot's line count is the same whichever way it goes.
    out += fmt::format(R"(                {{"type": "If", "variable": "trust", "compareOperator": ">=", "value": {}}},)",
                       knot / 2) +
           "\n";
    out += Say(knot, 3, " The keeper trusts you.");
    out += "                {\"type\": \"Else\"},\n";
    out += Say(knot, 3, " The keeper is not sure of you yet.");
    out += "                {\"type\": \"End\"},\n";
    out += Say(knot, 4);
    out += "                {\"type\": \"SetVariable\", \"variable\": \"trust\", \"setOperator\": \"Add\", \"value\": 1},\n";
    out += Say(knot, 5);
    // The mood tested here was set by the option that led to this knot, or is the variable's
    // starting value in the first knot played. The first option sets "calm".
    out += R"(                {"type": "If", "variable": "mood", "compareOperator": "==", "value": "calm"},)" "\n";
    out += Say(knot, 6, " The sea is calm.");
    out += "                {\"type\": \"Else\"},\n";
    out += Say(knot, 6, " The sea is not calm.");
    out += "                {\"type\": \"End\"},\n";
    out += "                {\"type\": \"SetVariable\", \"variable\": \"visits\", \"setOperator\": \"Add\", \"value\": 1},\n";
    out += Say(knot, 7);
    const int options = GeneratedOptionCount(knot);
    for (int o = 0; o < options; ++o) {
        // The label counts from 1 and the target block from 0: "Choice 1 of knot 5" leads to
        // Knot5_0. The last option gets no comma because it ends the command list.
        out += fmt::format(R"(                {{"type": "Menu", "text": "Choice {} of knot {}, {{$playerName}}", )"
                           R"("targetBlock": "{}_{}", "artButton": "OptionTemplate"}}{})",
                           o + 1, knot, GeneratedKnotName(knot), o, o + 1 < options ? "," : "") +
                   "\n";
    }
    // The comma is unconditional because at least two option blocks follow every knot.
    out += "            ]\n        },\n";
    // The option's own block: it sets the mood and jumps one to three knots ahead.
    for (int o = 0; o < options; ++o) {
        // The modulo wraps the last knots round to the first: with 10 knots, option 1 of knot 9
        // calls (9 + 1 + 1) % 10 = Knot1. `knots` must not be 0 here, which GenerateChapterJson
        // ensures.
        out += fmt::format(
            "        {{\"name\": \"{}_{}\", \"commands\": [\n"
            "                {{\"type\": \"SetVariable\", \"variable\": \"mood\", \"value\": \"{}\"}},\n"
            "                {{\"type\": \"Call\", \"targetBlock\": \"{}\"}}\n        ]}}",
            GeneratedKnotName(knot), o, kMoods[o], GeneratedKnotName((knot + 1 + o) % knots));
        // Only the last option of the last knot goes without a comma, since it closes the "blocks"
        // array and JSON allows no trailing comma.
        out += knot + 1 < knots || o + 1 < options ? ",\n" : "\n";
    }
}

// Copies a file or a folder from the shipped content; false with `problem` set when it fails.
bool CopyFromShipped(const fs::path& shipped, const fs::path& folder, const char* name, std::string& problem) {
    std::error_code error;
    if (!fs::exists(shipped / name, error)) return true;  // an optional file the game does without
    // Overwriting lets the same folder be generated again. Folders are merged: files already in
    // the target that the shipped folder lacks stay there.
    fs::copy(shipped / name, folder / name,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) problem = fmt::format("could not copy {} into {}: {}", (shipped / name).string(), folder.string(),
                                     error.message());
    return !error;
}

}  // namespace

// Block names, menu targets and calls are all built from this one function, so they keep matching
// if the naming changes.
std::string GeneratedKnotName(int index) { return "Knot" + std::to_string(index); }

int GeneratedOptionCount(int index) { return index % 2 == 0 ? 2 : 3; }

std::string GenerateChapterJson(int knots) {
    // Zero or a negative count becomes one knot, so the Knot0 that "Start" calls exists and the
    // modulo in AppendKnot has a valid divisor.
    knots = std::max(1, knots);
    std::string out;
    // Only an estimate to spare reallocations; the text may outgrow it. The cast comes first so
    // that the product is not computed in int.
    out.reserve(static_cast<std::size_t>(knots) * 3200);
    out += "{\n    \"version\": 1,\n    \"variables\": [\n";
    // These keys must match the names used in the line templates and in AppendKnot's conditions
    // and updates.
    out += R"(        {"key": "playerName", "type": "String", "value": "Mira", "scope": "Public"},)" "\n";
    out += R"(        {"key": "mood", "type": "String", "value": "calm"},)" "\n";
    out += R"(        {"key": "trust", "type": "Integer", "value": 0},)" "\n";
    out += R"(        {"key": "visits", "type": "Integer", "value": 0})" "\n";
    out += "    ],\n    \"blocks\": [\n";
    out += "        {\n            \"name\": \"Start\",\n            \"commands\": [\n";
    out += R"(                {"type": "SavePoint", "itemId": 1, "savePointKey": "Start", "isStartPoint": true},)" "\n";
    out += R"(                {"type": "SetActive", "targetGameObject": "story_bg_lighthouse", "activeState": true},)" "\n";
    out += R"(                {"type": "Portrait", "stage": "Stage", "character": "Wren", "portrait": "char_wren_neutral", )"
           R"("display": "Show", "toPosition": "Left"},)" "\n";
    out += R"(                {"type": "Portrait", "stage": "Stage", "character": "Theo", "portrait": "char_theo_neutral", )"
           R"("display": "Show", "toPosition": "Right"},)" "\n";
    out += fmt::format(R"(                {{"type": "Call", "targetBlock": "{}"}})", GeneratedKnotName(0)) + "\n";
    out += "            ]\n        },\n";
    for (int knot = 0; knot < knots; ++knot) AppendKnot(out, knot, knots);
    out += "    ]\n}\n";
    return out;
}

std::optional<std::string> WriteGeneratedContent(const fs::path& shipped, const fs::path& folder, int knots) {
    if (!engine::CreateFolder(folder / "chapters")) return fmt::format("could not create {}", (folder / "chapters").string());
    std::string problem;
    for (const char* name : {"catalog.json", "appearance.json", "theme.json", "game.json", "audio.json", "sprites", "audio"})
        if (!CopyFromShipped(shipped, folder, name, problem)) return problem;
    // CopyFromShipped counts an absent file as success, so the one file that is required is
    // checked afterwards, in the target folder.
    if (!fs::exists(folder / "catalog.json")) return fmt::format("{} holds no catalog.json", shipped.string());
    // The file is named after the scene, the same constant that callers use to name the chapter.
    const fs::path chapter = folder / "chapters" / (std::string(kGeneratedChapterScene) + ".json");
    if (!engine::WriteText(chapter, GenerateChapterJson(knots))) return fmt::format("could not write {}", chapter.string());
    return std::nullopt;
}

}  // namespace game
