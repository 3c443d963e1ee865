/*
 * Compares each screen with what was said before and returns only what is new. Announce first
 * drops the rows that ActionList or the balances will say, then adds unheard text rows, balance
 * changes, numbered actions and lettered actions, in that order. The members carry the memory from
 * one call to the next, so one announcer has to be given the screens in the order they are shown.
 */
#include "app/text/reader_announcer.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <fmt/format.h>

#include "content/chapter_customization.h"
#include "content/chapter_scene.h"
#include "engine/game_object.h"

namespace app::text {
namespace {

// The empty test is needed because all_of is true for an empty range. The unsigned char parameter
// keeps bytes above 0x7f from reaching isdigit as negative values.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A row that holds a control ("[2] Lumenfall", "[c] Customise   [s] Settings"): the action list
// says it instead.
bool IsActionRow(std::string_view row) {
    // Goes on to the next bracket when one does not fit, since a control may stand after plain
    // text in the row. A key needs a space or the row's start before it and "] " after it, so
    // "Sound [on]" at a row's end is no control.
    for (std::size_t open = row.find('['); open != std::string_view::npos; open = row.find('[', open + 1)) {
        if (open > 0 && row[open - 1] != ' ') continue;
        const std::size_t close = row.find("] ", open);
        if (close == std::string_view::npos || close == open + 1) continue;
        const std::string_view key = row.substr(open + 1, close - open - 1);
        if (std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c) || std::islower(c); }))
            return true;
    }
    return false;
}

// A row of counts alone ("20 gems", "3 keys   20 gems"): the balances say it instead.
bool IsCountRow(std::string_view row) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < row.size();) {
        const std::size_t start = row.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        // For the last word find gives npos, which min turns into the row's end.
        const std::size_t end = std::min(row.find(' ', start), row.size());
        words.push_back(row.substr(start, end - start));
        at = end;
    }
    // Words are read as number and unit pairs, so an odd count can't be a row of counts alone.
    if (words.empty() || words.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < words.size(); i += 2) {
        const std::string_view unit = words[i + 1];
        if (!AllDigits(words[i]) || (unit != "gem" && unit != "gems" && unit != "key" && unit != "keys")) return false;
    }
    return true;
}

// Climbs from the control through its parents. A control that is gone gives null, so the loop
// never runs and the answer is false.
bool IsStoryOption(const Choice& choice) {
    for (const engine::GameObject* o = choice.control.Get(); o; o = o->Parent()) {
        if (o->name() == game::kChapterMenuDialogObject || o->name() == game::kVisualMenuPanelObject) return true;
    }
    return false;
}

// "Look closer (5 gems)" -> "Look closer, costs 5 gems, you have 20"; a card's further rows are
// read on the same line.
std::string Spoken(const std::string& label, int gems) {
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
    // The price the screen shows in brackets at the label's end: " (5 gems)".
    const std::size_t open = flat.rfind(" (");
    if (open == std::string::npos || flat.back() != ')') return flat;
    // Leaves out the " (" and the ")": for "Look closer (5 gems)", 20 characters with `open` at
    // 11, this takes 6 characters from 13, "5 gems".
    const std::string_view inside = std::string_view(flat).substr(open + 2, flat.size() - open - 3);
    const std::size_t space = inside.find(' ');
    if (space == std::string_view::npos) return flat;
    const std::string_view number = inside.substr(0, space), unit = inside.substr(space + 1);
    // At most six digits keeps stoi within int. A bracket with anything else in it, such as "(5
    // gems, 2 keys)", stays in the label as it is.
    if (!AllDigits(number) || number.size() > 6 || (unit != "gem" && unit != "gems")) return flat;
    const int cost = std::stoi(std::string(number));
    std::string said = fmt::format("{}, costs {} gem{}", flat.substr(0, open), cost, cost == 1 ? "" : "s");
    // A negative balance means it is unknown, so only the cost is said.
    if (gems >= 0) said += fmt::format(", you have {}", gems);
    return said;
}

std::string Counted(int count, const char* what) { return fmt::format("{} {}{}", count, what, count == 1 ? "" : "s"); }

bool IsHudAction(const Choice& choice) {
    return !choice.key.empty() && std::isdigit(static_cast<unsigned char>(choice.key[0])) == 0;
}

}  // namespace

// The empty list returns early, as all_of would otherwise make it a "Menu: ". One story option is
// enough for "Choice: ", but the menu heading needs every key to be a letter.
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
    // True while the rows belong to a control, so indented rows are dropped only when they
    // directly follow one; elsewhere they are read as text.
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
        // HUD rows are checked against all those ever said, other rows only against the last
        // screen.
        if (hud && std::find(hudSaid_.begin(), hudSaid_.end(), row) != hudSaid_.end()) continue;
        if (hud) hudSaid_.push_back(row);
        said.push_back(row);
    }
    // Replaces the old rows instead of adding to them: a line that is away for one screen and then
    // returns is said again.
    heard_ = std::move(rows);

    if (balances != balances_) {
        const bool knownBefore = balances_.gems >= 0 || balances_.keys >= 0;
        if (!knownBefore && balances.gems >= 0 && balances.keys >= 0) {
            said.push_back(fmt::format("You have {} and {}.", Counted(balances.gems, "gem"), Counted(balances.keys, "key")));
        } else {
            const auto change = [&](const char* what, int now, int before) {
                // A balance that becomes unknown is not spoken, but it is still stored below, so
                // when it returns it is said without "was". Going from 20 to 15 gems gives "Gems:
                // 15, was 20."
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
    // The text holds the balance for options with a gem price, so spending gems makes the list
    // differ and it is said again with the new amount.
    std::string actions = ActionList(numbered, balances.gems);
    if (actions != actions_) {
        if (!actions.empty()) said.push_back(actions);
        // An empty list is stored too, so the same actions are said again after a screen without
        // any.
        actions_ = std::move(actions);
    }
    std::string hudActions = ActionList(lettered, balances.gems);
    // Unlike above, an empty list leaves the stored one alone; otherwise the menu would be
    // repeated each time the HUD slid back in.
    if (!hudActions.empty() && hudActions != hudActions_) {
        said.push_back(hudActions);
        hudActions_ = std::move(hudActions);
    }
    return said;
}

}  // namespace app::text
