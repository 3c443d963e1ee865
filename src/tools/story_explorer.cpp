// Every path of a book, chapter by chapter: within a chapter a depth-first walk over the points
// where the player decides, each state reached by replaying its decisions from the chapter's start
// on a fresh game (the first option of a point goes on in the game already there); a chapter's
// ends carry the progress file and the book saves into the next chapter's starts.
#include "tools/story_explorer.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "content/chapter_scene.h"
#include "content/chapter_source.h"
#include "content/content_records.h"
#include "engine/files.h"
#include "engine/log.h"
#include "tools/catalog_chapters.h"
#include "tools/chapter_player.h"
#include "tools/variable_usage.h"

namespace storyctl {
namespace {

namespace fs = std::filesystem;

// What a chapter file offers, read once: its menu options and picture options, by place.
struct OfferedOption {
    std::string block;
    int command = 0;
    std::string commandType;
    std::string text;  // as a player reads it, the player's name put in
};

// "{b}Look{/b} at {$playerName}" as the button shows it for a player named `name`.
std::string AsShown(const std::string& text, const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find('}', i);
        if (end == std::string::npos) {
            out += text.substr(i);
            break;
        }
        if (text.compare(i, 2, "{$") == 0) out += text.substr(i + 2, end - i - 2) == "playerName" ? name : text.substr(i, end - i + 1);
        i = end;
    }
    return out;
}

std::vector<OfferedOption> ReadOptions(const nlohmann::json& chapter) {
    std::vector<OfferedOption> out;
    if (!chapter.contains("blocks") || !chapter["blocks"].is_array()) return out;
    for (const auto& block : chapter["blocks"]) {
        const std::string name = block.value("name", std::string());
        if (!block.contains("commands") || !block["commands"].is_array()) continue;
        int index = 0;
        for (const auto& command : block["commands"]) {
            const std::string type = command.value("type", std::string());
            if (type == "Menu") out.push_back({name, index, type, AsShown(command.value("text", std::string()), "Ava")});
            if (type == "VisualMenu" && command.contains("_visualMenuOption") && command["_visualMenuOption"].is_array())
                for (const auto& option : command["_visualMenuOption"])
                    out.push_back({name, index, type, AsShown(option.value("_choiceDesText", std::string()), "Ava")});
            ++index;
        }
    }
    return out;
}

struct Start {
    std::vector<DataFile> files;  // what the chapters before left in the data folder
    std::string key;              // the carried state, for telling starts apart
};

// One step between two states: the lines read, the gems spent and earned on the way.
struct Edge {
    std::string to;
    long long lines = 0;
    int spent = 0, earned = 0;
};

// A state of a chapter: a decision point, an end, or a start (before the first line).
struct StateNode {
    std::vector<Edge> edges;
    bool end = false;
    std::string carried;  // an end: the start of the next chapter it leads to
};

struct Reached {
    std::string key;  // the state (empty: none, the search stopped before it)
    long long lines = 0;
    int gems = 0;
};

class Explorer {
public:
    Explorer(const ExploreOptions& options, std::vector<CatalogChapter> chapters, ExploreReport& report)
        : options_(options), chapters_(std::move(chapters)), report_(report) {
        for (const CatalogChapter& c : chapters_) {
            ChapterReport chapter;
            chapter.scene = c.sceneName;
            chapter.title = c.title;
            report_.chapters.push_back(std::move(chapter));
            // A chapter's story script is read as its JSON document, as the game reads it.
            const game::ChapterSource source =
                game::ReadChapterSource(game::ChapterFile(game::ContentPaths{options_.contentFolder}, c.sceneName));
            const nlohmann::json json =
                source.json ? nlohmann::json::parse(*source.json, nullptr, false) : nlohmann::json();
            options_per_.push_back(ReadOptions(json));
            chapterJson_.push_back(json);
        }
        const std::size_t n = chapters_.size();
        reached_.resize(n);
        offered_.resize(n);
        endings_.resize(n);
        graph_.resize(n);
        starts_.resize(n);
        startKeys_.resize(n);
        chapterFigures_.resize(n);
        bookFigures_.resize(n);
        chapterCut_.assign(n, false);
    }

    void Run() {
        // Chapter by chapter, every start of a chapter before the next one: when the bound cuts
        // the search, the chapters before the cut are whole.
        // Each chapter gets an even share of the states left, so that a bound that cuts the
        // search still plays every chapter from some of its starts.
        starts_[0].push_back(Start{{}, "new player"});
        for (std::size_t c = 0; c < chapters_.size(); ++c) {
            const int left = options_.maxStates - report_.states;
            budget_ = report_.states + std::max(1, left / static_cast<int>(chapters_.size() - c));
            for (std::size_t i = 0; i < starts_[c].size(); ++i) {
                if (report_.states >= budget_) {
                    report_.cut = chapterCut_[c] = true;
                    break;
                }
                ExploreStart(c, starts_[c][i]);
            }
            ChapterOf(c).knownStarts = static_cast<int>(starts_[c].size());
        }
        for (std::size_t c = 0; c < chapters_.size(); ++c) {
            std::unordered_set<std::string> walking;
            for (const Start& start : starts_[c])
                ChapterOf(c).figures.Merge(Figures(c, StartKey(start), false, walking));
            ChapterOf(c).figures.endings = static_cast<int>(endings_[c].size());
        }
        std::unordered_set<std::string> walking;
        report_.figures = Figures(0, StartKey(starts_[0].front()), true, walking);
        report_.figures.endings = static_cast<int>(endings_.back().size());
        for (std::size_t c = 0; c < chapters_.size(); ++c) Conclude(c);
        ConcludeBook();
    }

private:
    static std::string StartKey(const Start& start) { return "start|" + start.key; }

    // The paths from state `key` of chapter `c` to the chapter's end (or, `book`, to the book's).
    PathFigures Figures(std::size_t c, const std::string& key, bool book, std::unordered_set<std::string>& walking) {
        auto& memo = (book ? bookFigures_ : chapterFigures_)[c];
        if (auto it = memo.find(key); it != memo.end()) return it->second;
        PathFigures out;
        const auto node = graph_[c].find(key);
        const std::string walk = std::to_string(c) + "#" + key;
        if (node == graph_[c].end() || !walking.insert(walk).second) return out;  // cut, or a loop
        if (node->second.end) {
            if (book && c + 1 < chapters_.size())
                out = Figures(c + 1, "start|" + node->second.carried, true, walking);
            else
                out.any = true;
        }
        for (const Edge& e : node->second.edges)
            out.Merge(Figures(c, e.to, book, walking).Shifted(e.lines, e.spent, e.earned));
        walking.erase(walk);
        memo[key] = out;
        return out;
    }

    void ExploreStart(std::size_t c, Start start) {
        ++ChapterOf(c).starts;
        auto player = NewPlayer(c, start);
        std::string problem;
        if (!player->Start(problem)) {
            Add(c, FindingKind::DeadEnd, {}, problem);
            return;
        }
        const int gems = player->Gems();
        const Reached first = Node(c, start, {}, std::move(player));
        StateNode& node = graph_[c][StartKey(start)];
        if (!first.key.empty()) node.edges.push_back({first.key, first.lines, 0, first.gems - gems});
    }

    static nlohmann::json ReadJson(const fs::path& file) {
        const auto text = engine::ReadText(file);
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }

    ChapterReport& ChapterOf(std::size_t c) { return report_.chapters[c]; }

    void Add(std::size_t c, FindingKind kind, const StoryPlace& place, std::string detail) {
        auto& findings = ChapterOf(c).findings;
        // One finding per place and kind: many paths meet the same fault.
        for (const Finding& f : findings)
            if (f.kind == kind && f.block == place.block && f.command == place.command && f.detail == detail) return;
        findings.push_back({kind, chapters_[c].sceneName, place.block, place.command, place.commandType, std::move(detail)});
    }

    // A menu's place is the menu command of its first option, where the author wrote it.
    StoryPlace MenuPlace(std::size_t c, const Decision& decision) const {
        if (decision.options.empty()) return decision.place;
        const std::string& first = decision.options.front().label;
        const OfferedOption* found = nullptr;
        for (const OfferedOption& o : options_per_[c]) {
            if (o.text != first) continue;
            if (!found || o.block == decision.place.block) found = &o;
        }
        return found ? StoryPlace{found->block, found->command, found->commandType} : decision.place;
    }

    std::unique_ptr<ChapterPlayer> NewPlayer(std::size_t c, const Start& start) {
        ChapterPlayer::Setup setup;
        setup.contentFolder = options_.contentFolder;
        setup.sceneName = chapters_[c].sceneName;
        setup.bookIndex = chapters_[c].bookIndex;
        setup.chapterIndex = chapters_[c].chapterIndex;
        setup.instant = true;
        setup.browseLooks = true;
        setup.dataFiles = start.files;
        return std::make_unique<ChapterPlayer>(std::move(setup));
    }

    // A fresh game at the chapter's start, with `prefix` decided: ready to play on.
    std::unique_ptr<ChapterPlayer> Replay(std::size_t c, const Start& start, const std::vector<int>& prefix) {
        auto player = NewPlayer(c, start);
        std::string problem;
        if (!player->Start(problem)) return nullptr;
        for (int option : prefix) {
            if (player->Play() != PlayState::Deciding || !player->Take(option, problem)) return nullptr;
        }
        return player;
    }

    void Record(std::size_t c, ChapterPlayer& player) {
        const auto& blocks = player.ReachedBlocks();
        auto& reached = reached_[c];
        if (reached.size() < blocks.size()) reached.resize(blocks.size(), {std::string(), false});
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            reached[i].first = blocks[i].first;
            reached[i].second = reached[i].second || blocks[i].second;
        }
    }

    Reached Node(std::size_t c, const Start& start, const std::vector<int>& prefix,
                 std::unique_ptr<ChapterPlayer> player) {
        const PlayState state = player->Play();
        Record(c, *player);
        Reached result;
        result.lines = player->Lines();
        result.gems = player->Gems();
        if (state == PlayState::Ended) {
            const std::string carried = player->CarriedKey();
            const std::string ending = *endings_[c].insert(player->EndingKey()).first;
            result.key = "end|" + ending + carried;
            if (graph_[c].count(result.key)) return result;
            StateNode& node = graph_[c][result.key];
            node.end = true;
            node.carried = carried;
            Start next{player->CloseAndCollect(), carried};
            if (c + 1 < chapters_.size() && startKeys_[c + 1].insert(carried).second)
                starts_[c + 1].push_back(std::move(next));
            return result;
        }
        if (state != PlayState::Deciding) {
            Add(c, FindingKind::DeadEnd, player->Place(), player->StuckReason());
            return result;
        }
        const Decision decision = player->Pending();
        result.key = player->StateKey();
        if (graph_[c].count(result.key)) return result;  // explored already, or being explored (a loop)
        // Past the chapter's share the path is only followed on to an end (its first option),
        // so that the chapters after it still have starts.
        const bool forks = report_.states < budget_;
        if (forks) {
            ++report_.states;
            ++ChapterOf(c).states;
        } else {
            report_.cut = true;
            chapterCut_[c] = true;
        }
        graph_[c][result.key];
        const bool isMenu = decision.kind == DecisionKind::Menu || decision.kind == DecisionKind::PictureMenu;
        if (isMenu)
            for (const DecisionOption& o : decision.options) offered_[c].insert(o.label);
        if (decision.kind == DecisionKind::Offer)
            for (const DecisionOption& o : decision.options) offeredItems_.insert(o.label);

        std::vector<int> within;
        for (std::size_t i = 0; i < decision.options.size() && (forks || within.empty()); ++i)
            if (decision.options[i].price <= result.gems) within.push_back(static_cast<int>(i));
        if (within.empty()) {
            Add(c, FindingKind::SoftLock, isMenu ? MenuPlace(c, decision) : decision.place,
                fmt::format("every option of the {} costs more than the {} gems this player has", KindName(decision.kind),
                            result.gems));
        }
        std::map<std::string, std::vector<std::string>> byChild;  // the state each option leads to
        std::vector<Edge> edges;
        for (std::size_t k = 0; k < within.size(); ++k) {
            const int option = within[k];
            const std::string& label = decision.options[static_cast<std::size_t>(option)].label;
            std::vector<int> path = prefix;
            path.push_back(option);
            // One game runs at a time (the game's managers are single instances): the game at
            // hand goes on with the first option, and each other option replays from the start
            // once the paths before it are done.
            std::unique_ptr<ChapterPlayer> child;
            if (k == 0) {
                std::string problem;
                if (!player->Take(option, problem)) {
                    Add(c, FindingKind::DeadEnd, decision.place, problem);
                    continue;
                }
                child = std::move(player);
            } else {
                child = Replay(c, start, path);
                if (!child) {
                    Add(c, FindingKind::DeadEnd, decision.place,
                        fmt::format("replaying the path to \"{}\" went another way", label));
                    continue;
                }
            }
            const int price = decision.options[static_cast<std::size_t>(option)].price;
            const Reached next = Node(c, start, path, std::move(child));
            if (next.key.empty()) continue;
            edges.push_back({next.key, next.lines - result.lines, price, next.gems - result.gems + price});
            byChild[next.key].push_back(label);
        }
        graph_[c][result.key].edges = std::move(edges);
        if (isMenu) {
            for (const auto& [key, labels] : byChild) {
                if (labels.size() < 2) continue;
                std::string list;
                for (const std::string& label : labels) list += (list.empty() ? "\"" : ", \"") + label + "\"";
                Add(c, FindingKind::ChoiceChangesNothing, MenuPlace(c, decision), list + " lead to the same state");
            }
        }
        return result;
    }

    void Conclude(std::size_t c) {
        ChapterReport& chapter = ChapterOf(c);
        chapter.figures.endings = static_cast<int>(endings_[c].size());
        if (chapter.starts == 0) return;  // never played: the chapters before it did not end
        // Blocks are only judged when the search saw every path of the chapter.
        if (!chapterCut_[c]) {
            for (const auto& [name, reached] : reached_[c])
                if (!reached) Add(c, FindingKind::UnreachedBlock, {name, -1, ""}, "no path runs it");
            for (const OfferedOption& o : options_per_[c])
                if (!offered_[c].count(o.text))
                    Add(c, FindingKind::OptionNeverOffered, {o.block, o.command, o.commandType},
                        fmt::format("\"{}\" is never shown", o.text));
        }
    }

    void ConcludeBook() {
        std::map<std::string, VariableUse> uses;
        std::map<std::string, std::vector<std::string>> saved;
        std::vector<VariableSite> loads;
        for (std::size_t c = 0; c < chapters_.size(); ++c)
            CollectVariableUses(chapters_[c].sceneName, chapterJson_[c], uses, saved, loads);
        ResolveBookLoads(loads, saved, uses);
        const auto finding = [&](FindingKind kind, const std::string& key, const VariableSite& site) {
            for (std::size_t c = 0; c < chapters_.size(); ++c)
                if (chapters_[c].sceneName == site.chapter)
                    Add(c, kind, {site.block, site.command, site.commandType}, fmt::format("\"{}\"", key));
        };
        for (const auto& [key, use] : uses) {
            if (!use.writes.empty() && use.reads.empty()) finding(FindingKind::WrittenNeverRead, key, use.writes.front());
            if (use.writes.empty() && !use.reads.empty()) finding(FindingKind::ReadNeverWritten, key, use.reads.front());
        }
        if (report_.cut) return;
        // Items beyond the starting collection come only from offers on the way.
        const auto appearance = ReadJson(options_.contentFolder / "appearance.json");
        if (!appearance.contains("PlayerCustomizationSO")) return;
        const auto& looks = appearance["PlayerCustomizationSO"];
        const auto items = [&](const char* list, const char* count, const char* title, const char* what) {
            if (!looks.contains(list) || !looks[list].is_array()) return;
            const int owned = looks.value(count, 0);
            int i = 0;
            for (const auto& item : looks[list]) {
                const std::string name = item.value(title, std::string());
                if (i++ >= owned && !offeredItems_.count(name))
                    report_.findings.push_back({FindingKind::WardrobeItemNeverOffered, "", "", -1, "",
                                                fmt::format("{} \"{}\"", what, name)});
            }
        };
        items("_playerHairSO", "_initialPlayerHairCount", "_hairTitle", "hair style");
        items("_playerOutFitSo", "_initialPlayerDressCount", "_bodyoutfitTitle", "outfit");
    }

    const ExploreOptions& options_;
    std::vector<CatalogChapter> chapters_;
    ExploreReport& report_;
    std::vector<std::vector<OfferedOption>> options_per_;
    std::vector<nlohmann::json> chapterJson_;
    std::vector<std::vector<std::pair<std::string, bool>>> reached_;
    std::vector<std::set<std::string>> offered_;
    std::vector<std::set<std::string>> endings_;
    std::set<std::string> offeredItems_;
    std::vector<std::unordered_map<std::string, StateNode>> graph_;
    std::vector<std::vector<Start>> starts_;
    std::vector<std::set<std::string>> startKeys_;
    std::vector<std::unordered_map<std::string, PathFigures>> chapterFigures_, bookFigures_;
    std::vector<bool> chapterCut_;
    int budget_ = 0;  // the state count at which the chapter being explored stops
};

}  // namespace

ExploreReport ExploreBook(const ExploreOptions& options, std::string& problem) {
    engine::log::SetEcho(false);  // the game's log lines are not the report
    ExploreReport report;
    report.book = options.book;
    report.maxStates = options.maxStates;
    std::vector<CatalogChapter> chapters;
    std::vector<std::string> books;
    for (CatalogChapter& c : ReadCatalogChapters(options.contentFolder)) {
        if (std::find(books.begin(), books.end(), c.bookSaveKey) == books.end()) books.push_back(c.bookSaveKey);
        const std::string prefix = c.sceneName.substr(0, c.sceneName.find('C'));
        if (c.bookSaveKey == options.book || prefix == options.book) chapters.push_back(std::move(c));
    }
    if (chapters.empty()) {
        problem = fmt::format("no book \"{}\" in {}; the catalogue's books are {}", options.book,
                              (options.contentFolder / "catalog.json").string(), fmt::join(books, ", "));
        return report;
    }
    const auto started = std::chrono::steady_clock::now();
    Explorer(options, std::move(chapters), report).Run();
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

}  // namespace storyctl
