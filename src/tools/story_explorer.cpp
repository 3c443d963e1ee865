// Every path of a book: a depth-first walk over the points where the player decides. A state is
// reached by replaying its decisions from the chapter's start on a fresh game (the first option of
// each point goes on in the game already there); a chapter's end carries the progress file and
// the book saves into the next chapter's start.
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

// Results of a state, relative to it: what the paths from it to the chapter's end and to the
// book's end read and spend.
struct Continuation {
    PathFigures chapter, book;
};

struct NodeResult {
    std::string key;  // the state reached (empty: none, the search stopped there)
    long long lines = 0;
    int gems = 0;
    Continuation rest;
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
            const nlohmann::json json = ReadJson(game::ChapterFile(game::ContentPaths{options_.contentFolder}, c.sceneName));
            options_per_.push_back(ReadOptions(json));
            chapterJson_.push_back(json);
        }
        reached_.resize(chapters_.size());
        offered_.resize(chapters_.size());
        endings_.resize(chapters_.size());
        memo_.resize(chapters_.size());
        startMemo_.resize(chapters_.size());
    }

    void Run() {
        report_.figures = FromChapter(0, Start{{}, "new player"}).book;
        report_.figures.endings = static_cast<int>(endings_.empty() ? 0 : endings_.back().size());
        for (std::size_t c = 0; c < chapters_.size(); ++c) Conclude(c);
        ConcludeBook();
    }

private:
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

    Continuation FromChapter(std::size_t c, const Start& start) {
        if (c >= chapters_.size()) {
            Continuation done;
            done.chapter.any = done.book.any = true;
            return done;
        }
        if (auto it = startMemo_[c].find(start.key); it != startMemo_[c].end()) return it->second;
        ++ChapterOf(c).starts;
        auto player = NewPlayer(c, start);
        std::string problem;
        Continuation result;
        if (!player->Start(problem)) {
            Add(c, FindingKind::DeadEnd, {}, problem);
        } else {
            // The figures from here count from the chapter's first line.
            NodeResult node = Node(c, start, {}, std::move(player));
            result.chapter = node.rest.chapter.Shifted(node.lines, 0, 0);
            result.book = node.rest.book.Shifted(node.lines, 0, 0);
            ChapterOf(c).figures.Merge(result.chapter);
        }
        startMemo_[c][start.key] = result;
        return result;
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

    NodeResult Node(std::size_t c, const Start& start, const std::vector<int>& prefix,
                    std::unique_ptr<ChapterPlayer> player) {
        const PlayState state = player->Play();
        Record(c, *player);
        NodeResult result;
        result.lines = player->Lines();
        result.gems = player->Gems();
        if (state == PlayState::Ended) {
            const std::string carried = player->CarriedKey();
            const auto endingKey = endings_[c].insert(player->EndingKey()).first;
            Start next{player->CloseAndCollect(), carried};
            player.reset();
            result.key = "end|" + *endingKey + carried;
            result.rest.chapter.any = true;
            result.rest.book = FromChapter(c + 1, next).book;
            return result;
        }
        if (state != PlayState::Deciding) {
            Add(c, FindingKind::DeadEnd, player->Place(), player->StuckReason());
            return result;
        }
        const Decision decision = player->Pending();
        result.key = player->StateKey();
        if (auto it = memo_[c].find(result.key); it != memo_[c].end()) {
            result.rest = it->second;
            return result;
        }
        if (!inProgress_.insert(result.key).second) return result;  // a loop back to a state being explored
        if (report_.states >= options_.maxStates) {
            report_.cut = true;
            inProgress_.erase(result.key);
            result.key.clear();
            return result;
        }
        ++report_.states;
        ++ChapterOf(c).states;
        const bool isMenu = decision.kind == DecisionKind::Menu || decision.kind == DecisionKind::PictureMenu;
        if (isMenu)
            for (const DecisionOption& o : decision.options) offered_[c].insert(o.label);
        if (decision.kind == DecisionKind::Offer)
            for (const DecisionOption& o : decision.options) offeredItems_.insert(o.label);

        std::vector<int> within;
        for (std::size_t i = 0; i < decision.options.size(); ++i)
            if (decision.options[i].price <= result.gems) within.push_back(static_cast<int>(i));
        if (within.empty()) {
            Add(c, FindingKind::SoftLock, isMenu ? MenuPlace(c, decision) : decision.place,
                fmt::format("every option of the {} costs more than the {} gems this player has", KindName(decision.kind),
                            result.gems));
        }
        std::map<std::string, std::vector<std::string>> byChild;  // the state each option leads to
        for (std::size_t k = 0; k < within.size(); ++k) {
            const int option = within[k];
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
                        fmt::format("replaying the path to \"{}\" went another way", decision.options[static_cast<std::size_t>(option)].label));
                    continue;
                }
            }
            const int price = decision.options[static_cast<std::size_t>(option)].price;
            NodeResult next = Node(c, start, path, std::move(child));
            const long long lines = next.lines - result.lines;
            const int earned = next.gems - result.gems + price;
            result.rest.chapter.Merge(next.rest.chapter.Shifted(lines, price, earned));
            result.rest.book.Merge(next.rest.book.Shifted(lines, price, earned));
            if (!next.key.empty()) byChild[next.key].push_back(decision.options[static_cast<std::size_t>(option)].label);
        }
        if (isMenu) {
            for (const auto& [key, labels] : byChild) {
                if (labels.size() < 2) continue;
                std::string list;
                for (const std::string& label : labels) list += (list.empty() ? "\"" : ", \"") + label + "\"";
                Add(c, FindingKind::ChoiceChangesNothing, MenuPlace(c, decision), list + " lead to the same state");
            }
        }
        inProgress_.erase(result.key);
        memo_[c][result.key] = result.rest;
        return result;
    }

    void Conclude(std::size_t c) {
        ChapterReport& chapter = ChapterOf(c);
        chapter.figures.endings = static_cast<int>(endings_[c].size());
        if (chapter.starts == 0) return;  // never played: the chapters before it did not end
        // Blocks are only judged when the search saw every path.
        if (!report_.cut) {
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
    std::vector<std::unordered_map<std::string, Continuation>> memo_;
    std::vector<std::unordered_map<std::string, Continuation>> startMemo_;
    std::unordered_set<std::string> inProgress_;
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
