/*
 * Finds the blocks and commands of a chapter that lack an itemId, numbers them upwards from one
 * past the highest id in use, and builds the new file text. ChapterIds picks the file and sends
 * .json text to AddJsonIds and other text to AddScriptIds. Both work in memory and report through
 * IdsResult, so the file changes only when ChapterIds is told to write. The JSON way edits the
 * parsed document and lays it out anew; the script way edits single lines, then compiles its own
 * output to check that only ids were added.
 */
#include "tools/chapter_ids.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "flowchart/story_script_compiler.h"
#include "story/story_commands.h"

namespace storyctl {

namespace {

using Json = nlohmann::ordered_json;

// Accepts whole numbers from 0 to 2147483647. The range is compared as long long so that a larger
// number is turned down before anyone narrows it with get<int>.
bool IsId(const Json& value) {
    return value.is_number_integer() && value.get<long long>() >= 0 &&
           value.get<long long>() <= std::numeric_limits<int>::max();
}

// One past the highest id the document gives a block or a command.
int NextFreeId(const Json& document) {
    // Gaps are not filled: with the ids 0, 4 and 7 the next one is 8, and with no ids at all it is
    // 0. Values that IsId turns down do not count.
    int next = 0;
    if (!document.contains("blocks") || !document["blocks"].is_array()) return next;
    for (const Json& block : document["blocks"]) {
        if (!block.is_object()) continue;
        if (block.contains("itemId") && IsId(block["itemId"])) next = std::max(next, block["itemId"].get<int>() + 1);
        if (!block.contains("commands") || !block["commands"].is_array()) continue;
        for (const Json& command : block["commands"])
            if (command.is_object() && command.contains("itemId") && IsId(command["itemId"]))
                next = std::max(next, command["itemId"].get<int>() + 1);
    }
    return next;
}

// The document's blocks and commands with the ids `before` did not give removed: what a chapter
// with ids added must equal.
Json WithoutNewIds(Json after, const Json& before) {
    // Both documents are walked by the same indices, so before must have a block and a command
    // wherever after has one. after is a copy, and erasing from it leaves the caller's document
    // alone.
    Json& blocks = after["blocks"];
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Json& was = before["blocks"][b];
        // Only ids that before lacked are taken out. One that was there stays in, so a changed id
        // still shows up as a difference.
        if (!was.contains("itemId")) blocks[b].erase("itemId");
        Json& commands = blocks[b]["commands"];
        for (std::size_t c = 0; c < commands.size(); ++c)
            if (!was["commands"][c].contains("itemId")) commands[c].erase("itemId");
    }
    return after;
}

}  // namespace

IdsResult AddScriptIds(std::string_view text, std::string_view sourceName) {
    IdsResult result;
    const auto types = game::StoryCommandRegistry().CommandTypeNames();
    const auto compiled = flowchart::script::CompileScript(text, sourceName, types);
    if (!compiled.Ok()) {
        result.errors = compiled.errors;
        return result;
    }
    const Json& blocks = compiled.document["blocks"];
    const auto& slots = compiled.idSlots;
    // Runs parallel to slots: ids[i] belongs to slots[i] and is -1 until it is known.
    std::vector<int> ids(slots.size(), -1);
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A slot with a negative command stands for the block itself, any other for that command
        // within the block.
        const Json& owner = slots[i].command < 0 ? blocks[slots[i].block]
                                                 : blocks[slots[i].block]["commands"][static_cast<std::size_t>(slots[i].command)];
        // An id is kept only if the slot is marked as given and the document holds a usable number
        // there. Otherwise the slot joins those to be numbered.
        if (slots[i].given && owner.contains("itemId") && IsId(owner["itemId"])) ids[i] = owner["itemId"].get<int>();
        else missing.push_back(i);
    }
    // The loader's order: commands block by block, then blocks; so the ids a chapter was played
    // with (and the localisation keys made of them) stay as they were.
    std::stable_sort(missing.begin(), missing.end(), [&](std::size_t a, std::size_t b) {
        // With two blocks of one command each, no ids, and 10 as the next free one, the commands
        // get 10 and 11 and the blocks 12 and 13. Returning blockB puts a first exactly when b is
        // the block.
        const bool blockA = slots[a].command < 0, blockB = slots[b].command < 0;
        if (blockA != blockB) return blockB;
        if (slots[a].block != slots[b].block) return slots[a].block < slots[b].block;
        return slots[a].command < slots[b].command;
    });
    int next = NextFreeId(compiled.document);
    for (std::size_t i : missing) {
        ids[i] = next++;
        if (result.first < 0) result.first = ids[i];
        result.last = ids[i];
        ++result.added;
    }
    // Gathers the ids of each line in slot order, old ones included, because a line that gains an
    // id has its whole id list written again.
    std::map<int, std::vector<int>> lineIds;
    std::set<int> changed;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        lineIds[slots[i].line].push_back(ids[i]);
        // Lines whose ids were all there stay out of this set and are copied as they are.
        if (ids[i] >= 0 && std::find(missing.begin(), missing.end(), i) != missing.end()) changed.insert(slots[i].line);
    }
    int number = 0;
    std::string out;
    // The test on number lets an empty text through once. For "a\nb\n" the rest is empty after the
    // second newline, so no third line is made up.
    for (std::string_view rest = text; !rest.empty() || number == 0;) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Counted up before the lookup, so the first line is number 1.
        ++number;
        // The carriage return is set aside so that the ids go in front of it and the line keeps
        // its ending.
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.remove_suffix(1);
        if (changed.count(number)) {
            out += flowchart::script::WithoutLineIds(line);
            out += " " + flowchart::script::IdsToken(lineIds[number]);
        } else {
            out += line;
        }
        if (cr) out += '\r';
        // Added only where the text had one, so a last line without a newline stays without.
        if (end != std::string_view::npos) out += '\n';
        if (end == std::string_view::npos) break;
    }
    // What is written must be the same chapter with ids added, and every id in place.
    const auto again = flowchart::script::CompileScript(out, sourceName, types);
    const bool complete = std::all_of(again.idSlots.begin(), again.idSlots.end(), [](const auto& s) { return s.given; });
    // The comparison comes last because it walks both documents in step. Both sides are turned
    // into the plain json type, whose objects are sorted by key, so the place of an itemId among
    // its neighbours makes no difference.
    if (!again.Ok() || !complete || again.idSlots.size() != slots.size() ||
        nlohmann::json(WithoutNewIds(again.document, compiled.document)) != nlohmann::json(compiled.document)) {
        // The count and the range of ids are already filled in at this point, so a caller must
        // look at errors before using them. The text stays empty.
        result.errors.push_back(fmt::format("{}: the ids could not be written without changing the chapter; nothing "
                                            "written",
                                            sourceName));
        for (const std::string& e : again.errors) result.errors.push_back(e);
        return result;
    }
    result.text = std::move(out);
    return result;
}

IdsResult AddJsonIds(std::string_view text, std::string_view sourceName) {
    IdsResult result;
    // With exceptions switched off, broken JSON gives a discarded value, which the test below
    // turns into an error message.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("blocks") ||
        !document["blocks"].is_array()) {
        result.errors.push_back(fmt::format("{}: expected a chapter's JSON object with its blocks; storyctl check says "
                                            "what is wrong",
                                            sourceName));
        return result;
    }
    int next = NextFreeId(document);
    // Gives the holder the next id and keeps the count and range up to date. An itemId that is
    // there is left alone, so no number is used up for it.
    auto give = [&](Json& holder) {
        if (holder.contains("itemId")) return;
        flowchart::script::PutItemId(holder, next);
        if (result.first < 0) result.first = next;
        result.last = next++;
        ++result.added;
    };
    // All commands are numbered before the first block, as in a script: two blocks of one command
    // each, with no ids, get 0 and 1 for the commands and 2 and 3 for the blocks.
    for (Json& block : document["blocks"])
        if (block.is_object() && block.contains("commands") && block["commands"].is_array())
            for (Json& command : block["commands"])
                if (command.is_object()) give(command);
    for (Json& block : document["blocks"]) {
        if (!block.is_object() || block.contains("itemId")) continue;
        give(block);
        // The id goes right after the name, where chapter files keep it.
        Json ordered = Json::object();
        // This JSON type keeps its members in the order of insertion, so copying them one by one
        // decides where the id stands: name, commands, itemId becomes name, itemId, commands.
        for (auto it = block.begin(); it != block.end(); ++it)
            if (it.key() != "itemId") {
                ordered[it.key()] = it.value();
                if (it.key() == "name") ordered["itemId"] = block["itemId"];
            }
        block = std::move(ordered);
    }
    result.text = flowchart::script::WriteChapterJson(document);
    return result;
}

int ChapterIds(const std::string& chapter, const std::filesystem::path& contentFolder, bool write, std::ostream& out,
               std::ostream& err) {
    namespace fs = std::filesystem;
    // The argument is tried as a path first. If that and both candidates fail, file still holds
    // the argument and the read below reports it.
    fs::path file = chapter;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        // The script is tried first, so it wins when a scene has both files. S1B1C1 is looked for
        // as chapters/S1B1C1.story, then chapters/S1B1C1.json.
        for (const char* extension : {".story", ".json"}) {
            const fs::path candidate = contentFolder / "chapters" / (chapter + extension);
            if (fs::is_regular_file(candidate, ec)) {
                file = candidate;
                break;
            }
        }
    }
    const auto text = engine::ReadText(file);
    if (!text) {
        err << fmt::format("storyctl ids: no chapter file {} (give a .story or .json file, or a scene like S1B1C1)\n",
                           chapter);
        return 2;
    }
    const IdsResult result =
        file.extension() == ".json" ? AddJsonIds(*text, file.string()) : AddScriptIds(*text, file.string());
    if (!result.errors.empty()) {
        for (const std::string& e : result.errors) err << "error: " << e << "\n";
        return 1;
    }
    // Returns before any writing, so a complete chapter keeps its layout even with --write.
    if (result.added == 0) {
        out << fmt::format("{}: every command and block has its id\n", file.string());
        return 0;
    }
    if (!write) {
        out << fmt::format("{}: {} id{} missing; storyctl ids {} --write gives them #{} to #{}\n", file.string(),
                           result.added, result.added == 1 ? "" : "s", chapter, result.first, result.last);
        return 0;
    }
    // A failed write ends with exit code 2, like a file that cannot be read.
    if (!engine::WriteAtomic(file, result.text)) {
        err << fmt::format("storyctl ids: cannot write {}\n", file.string());
        return 2;
    }
    out << fmt::format("{}: {} id{} added, #{} to #{}\n", file.string(), result.added, result.added == 1 ? "" : "s",
                       result.first, result.last);
    return 0;
}

}  // namespace storyctl
