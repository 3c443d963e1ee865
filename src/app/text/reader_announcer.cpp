#include "app/text/reader_announcer.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include <fmt/format.h>

#include "content/chapter_customization.h"
#include "content/chapter_scene.h"
#include "engine/game_object.h"

namespace app::text {
namespace {

// A row that holds a control ("[2] Lumenfall", "[c] Customise   [s] Settings"): the action list
// says it instead.
bool IsActionRow(const std::string& row) {
    static const std::regex kMark(R"((^|\s)\[[0-9a-z]+\] )");
    return std::regex_search(row, kMark);
}

// A row of counts alone ("20 gems", "3 keys   20 gems"): the balances say it instead.
bool IsCountRow(const std::string& row) {
    static const std::regex kCounts(R"(\s*(\d+ (gems?|keys?)\s*)+)");
    return std::regex_match(row, kCounts);
}

bool IsStoryOption(const Choice& choice) {
    for (const engine::GameObject* o = choice.control.Get(); o; o = o->Parent()) {
        if (o->name() == game::kChapterMenuDialogObject || o->name() == game::kVisualMenuPanelObject) return true;
    }
    return false;
}

// "Look closer (5 gems)" -> "Look closer, costs 5 gems, you have 20"; a card's further rows are
// read on the same line.
std::string Spoken(const std::string& label, int gems) {
    static const std::regex kPrice(R"(^(.*) \((\d+) gems?\)$)");
    std::string flat;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '\n') {
            flat += ',';
            while (i + 1 < label.size() && label[i + 1] == ' ') ++i;
            flat += ' ';
        } else {
            flat += label[i];
        }
    }
    std::smatch price;
    if (!std::regex_match(flat, price, kPrice)) return flat;
    const int cost = std::stoi(price[2].str());
    std::string said = fmt::format("{}, costs {} gem{}", price[1].str(), cost, cost == 1 ? "" : "s");
    if (gems >= 0) said += fmt::format(", you have {}", gems);
    return said;
}

std::string Counted(int count, const char* what) { return fmt::format("{} {}{}", count, what, count == 1 ? "" : "s"); }

bool IsHudAction(const Choice& choice) {
    return !choice.key.empty() && std::isdigit(static_cast<unsigned char>(choice.key[0])) == 0;
}

}  // namespace

std::string ActionList(const std::vector<Choice>& choices, int gems) {
    if (choices.empty()) return {};
    const bool story = std::any_of(choices.begin(), choices.end(), IsStoryOption);
    const bool hud = std::all_of(choices.begin(), choices.end(), IsHudAction);
    std::string list = hud ? "Menu: " : story ? "Choice: " : "Actions: ";
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) list += "; ";
        list += choices[i].key + " " + Spoken(choices[i].label, gems);
    }
    return list;
}

std::vector<std::string> ReaderAnnouncer::Announce(const ScreenText& screen, Balances balances) {
    std::vector<std::string> said;
    // The rows of text, without the controls' rows (a card's indented rows go with its control).
    std::vector<std::string> rows;
    bool inAction = false;
    for (const std::string& row : screen.lines) {
        const bool continues = inAction && row.rfind("    ", 0) == 0;
        inAction = IsActionRow(row) || continues;
        if (!inAction && !IsCountRow(row) && !row.empty()) rows.push_back(row);
    }
    // A row already heard on the screen before is not said again; one heard twice there covers two.
    std::vector<std::string> unheard = heard_;
    for (const std::string& row : rows) {
        const auto it = std::find(unheard.begin(), unheard.end(), row);
        if (it != unheard.end()) {
            unheard.erase(it);
            continue;
        }
        const bool hud = std::find(screen.hudTexts.begin(), screen.hudTexts.end(), row) != screen.hudTexts.end();
        if (hud && std::find(hudSaid_.begin(), hudSaid_.end(), row) != hudSaid_.end()) continue;
        if (hud) hudSaid_.push_back(row);
        said.push_back(row);
    }
    heard_ = std::move(rows);

    if (balances != balances_) {
        const bool knownBefore = balances_.gems >= 0 || balances_.keys >= 0;
        if (!knownBefore && balances.gems >= 0 && balances.keys >= 0) {
            said.push_back(fmt::format("You have {} and {}.", Counted(balances.gems, "gem"), Counted(balances.keys, "key")));
        } else {
            const auto change = [&](const char* what, int now, int before) {
                if (now == before || now < 0) return;
                said.push_back(before < 0 ? fmt::format("{}: {}.", what, now)
                                          : fmt::format("{}: {}, was {}.", what, now, before));
            };
            change("Gems", balances.gems, balances_.gems);
            change("Keys", balances.keys, balances_.keys);
        }
        balances_ = balances;
    }

    std::vector<Choice> numbered, lettered;
    for (const Choice& choice : screen.choices) (IsHudAction(choice) ? lettered : numbered).push_back(choice);
    std::string actions = ActionList(numbered, balances.gems);
    if (actions != actions_) {
        if (!actions.empty()) said.push_back(actions);
        actions_ = std::move(actions);
    }
    std::string hudActions = ActionList(lettered, balances.gems);
    if (!hudActions.empty() && hudActions != hudActions_) {
        said.push_back(hudActions);
        hudActions_ = std::move(hudActions);
    }
    return said;
}

}  // namespace app::text
