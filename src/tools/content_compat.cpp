/*
 * Compares two content folders and writes, as plain text, what replacing the first by the second
 * does to existing saves. Compat reads each folder into a Content: the catalogue's chapters, a
 * ChapterModel per scene and the wardrobe ids. The Tell functions take both by const reference and
 * each write one section. Where a save resumes is decided by flowchart::FindResumePoint:
 * TellPositions asks it with a save made up for each old save point, TellPlayer with the player's
 * own slots. The answers hold only while ReadChapter numbers commands and blocks as the loader
 * does.
 */
#include "tools/content_compat.h"

#include <algorithm>
#include <deque>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "content/chapter_scene.h"
#include "content/chapter_source.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "flowchart/resume_point.h"
#include "flowchart/save_history.h"
#include "tools/catalog_chapters.h"

namespace storyctl {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A chapter as the save system sees it, read from its file without its scene.
struct ChapterModel {
    // Stays false when the source has errors or holds no block list; the other fields are then
    // empty, so test this before taking "no save points" as a fact about the chapter.
    bool read = false;
    // In file order, block after block and top to bottom within a block. EarlierPoints walks it
    // backwards to get the nearest point first.
    std::vector<flowchart::SavePointEntry> points;
    std::map<std::string, std::string> variables;       // key, type
    std::map<std::string, std::set<std::string>> from;  // block, the blocks that lead to it
    // One entry per block, in the order of the file, even for a block without commands.
    std::vector<flowchart::BlockShape> shape;
};

// A negative number is no id: an item with `itemId` -1 is numbered like one that has none.
bool IsId(const Json& value) { return value.is_number_integer() && value.get<long long>() >= 0; }

// Every block a command may lead to: any text of its fields that names a block of the chapter.
void BlocksNamed(const Json& value, const std::set<std::string>& blocks, std::set<std::string>& out) {
    // The whole text must equal a block name. A line of dialogue that merely mentions a block
    // inside a longer sentence does not count, but one that consists of exactly that name does.
    if (value.is_string()) {
        if (blocks.count(value.get<std::string>())) out.insert(value.get<std::string>());
    } else if (value.is_structured()) {
        for (const Json& inner : value) BlocksNamed(inner, blocks, out);
    }
}

// Builds the model in passes whose order matters: find the highest id in use, collect the block
// names, walk the commands, number the blocks, then fill in the block ids of the save points.
ChapterModel ReadChapter(const fs::path& content, const std::string& scene) {
    ChapterModel model;
    const game::ChapterSource source = game::ReadChapterSource(game::ChapterSourceFile(content / "chapters", scene));
    if (!source.json || !source.errors.empty()) return model;
    // With exceptions switched off, bad JSON comes back as a discarded value, which is no object
    // and so fails the next test.
    const Json document = Json::parse(*source.json, nullptr, false);
    if (!document.is_object() || !document.contains("blocks") || !document["blocks"].is_array()) return model;
    model.read = true;
    if (document.contains("variables") && document["variables"].is_array())
        for (const Json& v : document["variables"])
            if (v.is_object() && v.contains("key") && v["key"].is_string() && v.contains("type") && v["type"].is_string())
                model.variables[v["key"].get<std::string>()] = v["type"].get<std::string>();
    const Json& blocks = document["blocks"];
    // Ids as the loader gives them: the content's own, then commands in file order, then blocks.
    int next = 0;
    // The whole file is scanned before any id is given out, so a new id cannot collide with one
    // written further down. With a block 4 and a command 7 in the file, `next` becomes 8: the
    // first command without an id gets 8, and a block without one comes after it with 9.
    for (const Json& b : blocks) {
        if (b.contains("itemId") && IsId(b["itemId"])) next = std::max(next, b["itemId"].get<int>() + 1);
        if (b.contains("commands") && b["commands"].is_array())
            for (const Json& c : b["commands"])
                if (c.is_object() && c.contains("itemId") && IsId(c["itemId"])) next = std::max(next, c["itemId"].get<int>() + 1);
    }
    // Collected before the commands are read, because a command may lead to a block that stands
    // later in the file.
    std::set<std::string> names;
    for (const Json& b : blocks)
        if (b.is_object() && b.contains("name") && b["name"].is_string()) names.insert(b["name"].get<std::string>());
    for (const Json& b : blocks) {
        // Added before the test for commands, so that `model.shape[i]` keeps matching `blocks[i]`;
        // the numbering of the blocks below relies on it.
        flowchart::BlockShape& shape = model.shape.emplace_back();
        shape.name = b.value("name", std::string());
        if (!b.contains("commands") || !b["commands"].is_array()) continue;
        // Counts commands of every type, not just save points, so two save points of a block
        // compare by their true place in it.
        int index = 0;
        for (const Json& c : b["commands"]) {
            const int id = c.contains("itemId") && IsId(c["itemId"]) ? c["itemId"].get<int>() : next++;
            const std::string type = c.value("type", std::string());
            shape.commands.push_back(id);
            if (type == "SavePoint") {
                std::string key = c.value("savePointKey", std::string());
                // A save point without a key of its own goes by the name of its block.
                if (key.empty()) key = shape.name;
                // The -1 holds the place of the block's id, which is not known until all commands
                // are numbered.
                model.points.push_back({game::kChapterFlowchartObject, shape.name, key, -1, id, index,
                                        c.value("isStartPoint", false)});
            }
            std::set<std::string> targets;
            BlocksNamed(c, names, targets);
            for (const std::string& target : targets) model.from[target].insert(shape.name);
            ++index;
        }
    }
    // Runs after the command loop and not inside it: blocks take their numbers from the same
    // counter, once the last command has had its own.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Json& b = blocks[i];
        model.shape[i].itemId = b.contains("itemId") && IsId(b["itemId"]) ? b["itemId"].get<int>() : next++;
    }
    for (auto& point : model.points)
        for (const auto& shape : model.shape)
            if (shape.name == point.block) point.blockItemId = shape.itemId;
    return model;
}

// The save points a reader passes before `point` in `chapter`, nearest first: those above it in
// its block, then those of the blocks that lead there, block by block outwards.
std::vector<flowchart::ReachedSavePoint> EarlierPoints(const ChapterModel& chapter, const flowchart::SavePointEntry& point) {
    // Searches `from` breadth first. If A leads to B and B to C, a point in C gets the points
    // above it in C, then all of B from last to first, then all of A. Blocks at the same distance
    // come in name order, as `from` keeps them in a set.
    std::vector<flowchart::ReachedSavePoint> out;
    auto add = [&](const flowchart::SavePointEntry& p) {
        out.push_back({p.key, {p.flowchart, p.block, p.commandItemId, p.blockItemId}});
    };
    for (auto it = chapter.points.rbegin(); it != chapter.points.rend(); ++it)
        if (it->block == point.block && it->commandIndex < point.commandIndex) add(*it);
    // The starting block counts as seen, so a story that loops back to it does not add the points
    // below `point` as earlier ones. The set also ends the search when blocks lead to each other
    // in a circle.
    std::set<std::string> seen{point.block};
    std::deque<std::string> queue{point.block};
    while (!queue.empty()) {
        const std::string block = queue.front();
        queue.pop_front();
        const auto from = chapter.from.find(block);
        if (from == chapter.from.end()) continue;
        for (const std::string& before : from->second) {
            // Marked when queued, not when taken out, so a block reached over two branches gives
            // its points once, at its shortest distance.
            if (!seen.insert(before).second) continue;
            for (auto it = chapter.points.rbegin(); it != chapter.points.rend(); ++it)
                if (it->block == before) add(*it);
            queue.push_back(before);
        }
    }
    return out;
}

std::string Describe(const flowchart::SavePointEntry& p) {
    return fmt::format("'{}' (#{}, block {})", p.key, p.commandItemId, p.block);
}

// `choice.point` is an index into `points`, so pass the same list that FindResumePoint was given;
// for both callers that is the update's list, and the place described is the new one.
std::string Outcome(const std::vector<flowchart::SavePointEntry>& points, const flowchart::ResumeChoice& choice) {
    if (!choice.point) return "cannot resume: the chapter has no start point";
    const auto& p = points[*choice.point];
    switch (choice.kind) {
        case flowchart::ResumeKind::Saved: return fmt::format("resumes where it was, {}", Describe(p));
        case flowchart::ResumeKind::SameKey: return fmt::format("resumes at the save point of that name, {}", Describe(p));
        case flowchart::ResumeKind::Earlier: return fmt::format("falls back to the earlier save point {}", Describe(p));
        case flowchart::ResumeKind::Start: return fmt::format("falls back to the chapter's start {}", Describe(p));
        case flowchart::ResumeKind::Nowhere: break;
    }
    return "cannot resume";
}

// Gives nothing both for a file that cannot be read and for one that is not JSON. What does come
// back may be any JSON value, so callers still test for an object.
std::optional<Json> ReadJson(const fs::path& file) {
    const auto text = engine::ReadText(file);
    if (!text) return std::nullopt;
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// The wardrobe ids of an appearance file: hair and outfit.
std::pair<std::set<int>, std::set<int>> WardrobeIds(const fs::path& content) {
    // Without a readable appearance file both sets stay empty. For the update's folder that means
    // every item of the old content is told as vanished.
    std::pair<std::set<int>, std::set<int>> ids;
    const auto file = ReadJson(content / "appearance.json");
    if (!file || !file->is_object()) return ids;
    // The lists may sit under a `PlayerCustomizationSO` object or at the top of the file.
    // `contains` has to come first, since the const operator[] must not be used with a key that is
    // absent.
    const Json& j = file->contains("PlayerCustomizationSO") ? (*file)["PlayerCustomizationSO"] : *file;
    auto collect = [&](const char* list, const char* field, std::set<int>& out) {
        if (!j.is_object() || !j.contains(list) || !j[list].is_array()) return;
        for (const Json& item : j[list])
            if (item.is_object() && item.contains(field) && item[field].is_number_integer()) out.insert(item[field].get<int>());
    };
    collect("_playerHairSO", "_hairIndex", ids.first);
    collect("_playerOutFitSo", "_outfitIndex", ids.second);
    return ids;
}

struct Content {
    std::vector<CatalogChapter> chapters;
    std::map<std::string, ChapterModel> models;  // by scene
    std::pair<std::set<int>, std::set<int>> wardrobe;
};

Content ReadContent(const fs::path& folder) {
    Content content;
    content.chapters = ReadCatalogChapters(folder);
    // Each catalogue chapter gets an entry, also when its file cannot be read, which is why
    // TellPositions may use `models.at` for the old chapters.
    for (const CatalogChapter& c : content.chapters) content.models[c.sceneName] = ReadChapter(folder, c.sceneName);
    content.wardrobe = WardrobeIds(folder);
    return content;
}

const CatalogChapter* FindScene(const Content& content, const std::string& scene) {
    for (const CatalogChapter& c : content.chapters)
        if (c.sceneName == scene) return &c;
    return nullptr;
}

void TellChapters(const Content& before, const Content& after, std::ostream& out) {
    out << "Chapters\n";
    bool any = false;
    for (const CatalogChapter& c : after.chapters) {
        if (FindScene(before, c.sceneName)) continue;
        any = true;
        // `chapterIndex` counts from 0 and readers count from 1, so the index of a chapter is also
        // the reader's number of the one before it: index 3 is the fourth chapter and follows
        // chapter 3.
        const std::string previous =
            c.chapterIndex == 0 ? std::string("it opens its book")
                                : fmt::format("after a complete chapter {} of its book it is playable", c.chapterIndex);
        out << fmt::format("  {}  new: {} ({})\n", c.sceneName, c.title, previous);
    }
    for (const CatalogChapter& c : before.chapters) {
        if (FindScene(after, c.sceneName)) continue;
        any = true;
        out << fmt::format("  {}  removed: {}; a player's progress past it and its slot {} are kept\n", c.sceneName,
                           c.title, c.saveKey);
    }
    if (!any) out << "  no chapter added or removed\n";
}

// Tries each old save point as if a player had saved there, and tells those that FindResumePoint
// does not answer with Saved. Chapters missing from the update are left to TellChapters; those
// unreadable on either side are skipped here and warned about by Compat.
void TellPositions(const Content& before, const Content& after, std::ostream& out) {
    out << "Save positions that the update no longer has\n";
    bool any = false;
    for (const CatalogChapter& c : before.chapters) {
        const ChapterModel& old = before.models.at(c.sceneName);
        const auto now = after.models.find(c.sceneName);
        if (!old.read || now == after.models.end() || !now->second.read) continue;
        for (const auto& point : old.points) {
            flowchart::SavePointData data;
            data.sceneName = c.sceneName;
            data.savePointKey = point.key;
            data.position = {point.flowchart, point.block, point.commandItemId, point.blockItemId};
            // No player is known here, so the way to the point is taken from the old chapter's
            // blocks. A real slot brings its own list, which TellPlayer uses instead.
            data.earlier = EarlierPoints(old, point);
            const auto choice = flowchart::FindResumePoint(now->second.points, data);
            if (choice.kind == flowchart::ResumeKind::Saved) continue;
            any = true;
            out << fmt::format("  {}  {} -> {}\n", c.sceneName, Describe(point), Outcome(now->second.points, choice));
        }
    }
    if (!any) out << "  none: every save position is still there\n";
}

// Compares only variables that both versions declare; one that was added or dropped is not
// mentioned.
void TellVariables(const Content& before, const Content& after, std::ostream& out) {
    out << "Variables that changed type\n";
    bool any = false;
    for (const auto& [scene, old] : before.models) {
        const auto now = after.models.find(scene);
        if (now == after.models.end()) continue;
        for (const auto& [key, type] : old.variables) {
            const auto it = now->second.variables.find(key);
            if (it == now->second.variables.end() || it->second == type) continue;
            any = true;
            out << fmt::format("  {}  {}: {} -> {} (a saved value of the old type is skipped; the chapter's own value "
                               "stands)\n",
                               scene, key, type, it->second);
        }
    }
    if (!any) out << "  none\n";
}

void TellWardrobe(const Content& before, const Content& after, std::ostream& out) {
    out << "Wardrobe items that vanished\n";
    bool any = false;
    for (int id : before.wardrobe.first)
        if (!after.wardrobe.first.count(id)) {
            any = true;
            out << fmt::format("  hair {}\n", id);
        }
    for (int id : before.wardrobe.second)
        if (!after.wardrobe.second.count(id)) {
            any = true;
            out << fmt::format("  outfit {}\n", id);
        }
    if (!any) out << "  none\n";
}

// With `current` 2, chapters 0 and 1 are Complete and 3 onwards Locked. Chapter 2 shows Play if
// `chapterEnd` is set and Resume if it is not.
const char* StatusName(int k, int current, bool chapterEnd) {
    if (k < current) return "Complete";
    if (k == current) return chapterEnd ? "Play" : "Resume";
    return "Locked";
}

void TellPlayer(const Content& before, const Content& after, const fs::path& data, std::ostream& out) {
    out << fmt::format("This player's saves ({})\n", data.string());
    // Progress: the statuses the update shows, by the game's own rule.
    if (const auto progress = ReadJson(data / "PlayerData.json"); progress && progress->is_object()) {
        // Each missing level falls back to a default, so a progress file without this flag counts
        // as being at a chapter's end and shows Play.
        const bool chapterEnd = progress->value("gameManagerData", Json::object()).value("_isChapterEnd", true);
        const Json stories = progress->value("_storyDatas", Json::array());
        // Only the first story of the progress file is looked at. `empty` is tested before
        // `stories[0]`, which does not exist in an empty list.
        const Json books = stories.is_array() && !stories.empty() && stories[0].is_object()
                               ? stories[0].value("_bookDatas", Json::array())
                               : Json::array();
        std::map<int, std::vector<const CatalogChapter*>> byBook;
        for (const CatalogChapter& c : after.chapters) byBook[c.bookIndex].push_back(&c);
        for (const auto& [book, chapters] : byBook) {
            // A book the player's file does not reach is not an error: its current chapter is then
            // 0 and no chapter counts as stored.
            const bool known = books.is_array() && static_cast<std::size_t>(book) < books.size() && books[book].is_object();
            const int current = known ? books[book].value("_currentChapterIndex", 0) : 0;
            const std::size_t stored = known && books[book].contains("_chapterData") && books[book]["_chapterData"].is_array()
                                           ? books[book]["_chapterData"].size()
                                           : 0;
            for (const CatalogChapter* c : chapters) {
                // With three stored chapters, indexes 0 to 2 are in the file and index 3 is the
                // first new one.
                const bool isNew = static_cast<std::size_t>(c->chapterIndex) >= stored;
                out << fmt::format("  progress  {}  {}{}\n", c->sceneName, StatusName(c->chapterIndex, current, chapterEnd),
                                   isNew ? " (not in the progress file: it follows the chapter before it)" : "");
            }
        }
        // `value` returns its result by value; binding it to a const reference keeps that copy
        // alive to the end of the block.
        const auto& wardrobe = progress->value("playerCustomizationData", Json::object()).value("playerCustomizeData", Json::object());
        auto vanished = [&](const char* list, const std::set<int>& now, const char* what) {
            const Json ids = wardrobe.value(list, Json::array());
            if (!ids.is_array()) return;
            for (const Json& id : ids)
                if (id.is_number_integer() && !now.count(id.get<int>()))
                    out << fmt::format("  wardrobe  collected {} {} is not in the update's catalogue; it stays in the "
                                       "progress file\n",
                                       what, id.get<int>());
        };
        vanished("_hairCustomizationIndex", after.wardrobe.first, "hair");
        vanished("_outFitCustomizationIndex", after.wardrobe.second, "outfit");
    } else {
        out << "  progress  no readable progress file\n";
    }
    // Chapter slots: where each resumes in the update, by the way this player came.
    std::error_code ec;
    std::vector<fs::path> slots;
    // A missing `saves` folder sets `ec` and gives an iterator already at its end, so the player
    // just has no slots.
    for (const auto& entry : fs::directory_iterator(data / "saves", ec)) {
        const std::string name = entry.path().filename().string();
        // The extension of `x.paid.json` is `.json` too, so the longer ending has to be ruled out
        // by name.
        if (entry.path().extension() == ".json" && !name.ends_with(".paid.json")) slots.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives the same report on every run.
    std::sort(slots.begin(), slots.end());
    for (const fs::path& slot : slots) {
        const std::string key = slot.stem().string();
        const auto text = engine::ReadText(slot);
        flowchart::SaveHistoryData history;
        // The test for an empty history also guards the `back()` below, which needs at least one
        // save point.
        if (!text || !engine::json::Read(*text, history) || history.savePoints.empty()) {
            out << fmt::format("  slot  {}  holds no place (the chapter starts from its start)\n", key);
            continue;
        }
        const flowchart::SavePointData& latest = history.savePoints.back();
        const auto now = after.models.find(latest.sceneName);
        // A chapter whose file is in the update but cannot be read ends up here too; Compat has
        // already warned of it.
        if (now == after.models.end() || !now->second.read) {
            out << fmt::format("  slot  {}  at '{}' of {}, a chapter the update does not have\n", key,
                               latest.savePointKey, latest.sceneName);
            continue;
        }
        const auto choice = flowchart::FindResumePoint(now->second.points, latest);
        const auto old = before.models.find(latest.sceneName);
        // Changes only the wording of the line, not where the slot resumes. ContentVersion is
        // worked out from the old chapter's shape, so a match says the slot was written with the
        // content in the old folder.
        const bool sameContent = old != before.models.end() && !latest.contentVersion.empty() &&
                                 latest.contentVersion == flowchart::ContentVersion(old->second.shape);
        out << fmt::format("  slot  {}  at '{}' (#{}, block {}){}: {}\n", key, latest.savePointKey,
                           latest.position.commandItemId, latest.position.block,
                           latest.contentVersion.empty() ? " written before saves kept ids"
                           : sameContent               ? ""
                                                       : " written with other content than OLD",
                           Outcome(now->second.points, choice));
        // Chapter variables kept in the slot whose type the update changed.
        for (const auto& state : latest.flowcharts)
            for (const auto& variable : state.variables) {
                // Compares type names as text, so the chapter files must spell a type just as
                // VariableTypeName does.
                const auto it = now->second.variables.find(variable.key);
                if (it != now->second.variables.end() && it->second != flowchart::VariableTypeName(variable.type))
                    out << fmt::format("  slot  {}  variable {} saved as {}, now {}: its saved value is skipped\n", key,
                                       variable.key, flowchart::VariableTypeName(variable.type), it->second);
            }
    }
    if (slots.empty()) out << "  slots  none\n";
    // Book saves: values kept by name; a value whose variable changed type is not read into it.
    for (const auto& entry : fs::directory_iterator(data / "BookSaves", ec)) {
        const auto book = ReadJson(entry.path());
        if (!book || !book->is_object()) continue;
        // The list a value stands in is the only record of its type, so each list is paired with
        // the type name chapters declare.
        static const std::pair<const char*, const char*> kLists[] = {
            {"stringVars", "String"}, {"intVars", "Integer"}, {"floatVars", "Float"}, {"boolVars", "Boolean"}};
        for (const auto& [list, type] : kLists) {
            if (!book->contains(list) || !(*book)[list].is_array()) continue;
            for (const Json& item : (*book)[list]) {
                const std::string key = item.is_object() ? item.value("key", std::string()) : std::string();
                // A book save does not say which chapter a value belongs to, so every chapter of
                // the update is asked; one key can give several lines.
                for (const auto& [scene, model] : after.models) {
                    const auto it = model.variables.find(key);
                    if (it != model.variables.end() && it->second != type)
                        out << fmt::format("  book save  {}  {} kept as {}, {} now declares it {}\n",
                                           entry.path().stem().string(), key, type, scene, it->second);
                }
            }
        }
    }
}

}  // namespace

// Both folders are tested before anything is read or told, so exit code 2 comes with nothing
// written to `out`. Unreadable chapters give warnings on `err` and leave the exit code at 0. An
// empty `dataFolder` leaves out the player's section.
int Compat(const fs::path& oldContent, const fs::path& newContent, const fs::path& dataFolder, std::ostream& out,
           std::ostream& err) {
    for (const fs::path& folder : {oldContent, newContent}) {
        std::error_code ec;
        if (!fs::is_regular_file(folder / "catalog.json", ec)) {
            err << fmt::format("storyctl compat: {} is no content folder (it has no catalog.json)\n", folder.string());
            return 2;
        }
    }
    const Content before = ReadContent(oldContent);
    const Content after = ReadContent(newContent);
    for (const auto& [scene, model] : before.models)
        if (!model.read) err << fmt::format("warning: {} of {} cannot be read; storyctl check says why\n", scene, oldContent.string());
    for (const auto& [scene, model] : after.models)
        if (!model.read) err << fmt::format("warning: {} of {} cannot be read; storyctl check says why\n", scene, newContent.string());
    TellChapters(before, after, out);
    TellPositions(before, after, out);
    TellVariables(before, after, out);
    TellWardrobe(before, after, out);
    if (!dataFolder.empty()) TellPlayer(before, after, dataFolder, out);
    return 0;
}

}  // namespace storyctl
