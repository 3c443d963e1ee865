#include "app/text/screen_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>

#include <fmt/format.h>

#include "app/text/player_command.h"
#include "content/chapter_hud.h"
#include "content/chapter_scene.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "flowchart/say_dialog.h"
#include "story/effect_motion.h"
#include "ui/settings_ui_toggle.h"

namespace app::text {
namespace {

using engine::GameObject;
using engine::Vec2;

// Items whose tops are this close (canvas units, about half a line of body text) share a row.
constexpr float kRowTolerance = 24;
// Rows read after everything on the canvas start here (below its lower edge), in their order.
constexpr float kAfterScreen = -100;

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\n");
    return s.substr(first, last - first + 1);
}

bool OnCanvas(Vec2 p) {
    return p.x >= 0 && p.x <= engine::kCanvasWidth && p.y >= 0 && p.y <= engine::kCanvasHeight;
}

// How much of the text's width is on screen: inside its mask (a scroll view's viewport) and on the
// canvas. A neighbouring page peeking in at the edge of a carousel is not read.
float ShownShare(const engine::DrawItem& item) {
    float left = 0, right = engine::kCanvasWidth;
    if (item.clipped) {
        left = std::max(left, item.clip.x);
        right = std::min(right, item.clip.x + item.clip.width);
    }
    float total = 0, shown = 0;
    for (const engine::DrawTextLine& line : item.lines) {
        const float a = line.x, b = line.x + static_cast<float>(line.line.width) * item.textScale;
        total += b - a;
        shown += std::max(0.0f, std::min(b, right) - std::max(a, left));
    }
    return total > 0 ? shown / total : 1;
}

bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The currency a count stands for, read from the icon beside it (an image on its parent or on a
// sibling): the HUD pills and the price badges of premium options draw their counts that way.
std::string CurrencyOf(const GameObject& object) {
    const GameObject* parent = object.Parent();
    if (!parent) return {};
    std::vector<const GameObject*> around{parent};
    for (const auto& sibling : parent->Children())
        if (sibling.get() != &object && sibling->ActiveInHierarchy()) around.push_back(sibling.get());
    for (const GameObject* o : around) {
        for (const engine::Image* image : o->GetComponents<engine::Image>()) {
            if (!image->IsActiveAndEnabled()) continue;
            const std::string& sprite = image->ActiveSprite();
            if (sprite.find("gem") != std::string::npos) return "gem";
            if (sprite.find("key") != std::string::npos) return "key";
        }
    }
    return {};
}

// "20" beside a gem icon reads "20 gems"; other texts read as they are.
std::string WithCurrency(const std::string& text, const GameObject& object, bool* isCount = nullptr) {
    if (isCount) *isCount = false;
    if (!AllDigits(text)) return text;
    const std::string currency = CurrencyOf(object);
    if (currency.empty()) return text;
    if (isCount) *isCount = true;
    return fmt::format("{} {}{}", text, currency, text == "1" ? "" : "s");
}

struct Piece {
    float top = 0;  // canvas y of the first line's top (y grows upwards)
    float x = 0;
    std::string text;
    bool count = false;  // a currency count, as on a price badge
};

bool ReadsBefore(const Piece& a, const Piece& b) {
    if (std::abs(a.top - b.top) > kRowTolerance) return a.top > b.top;
    return a.x < b.x;
}

struct Control {
    GameObject* object = nullptr;
    engine::Rect rect;
    std::vector<Piece> pieces;
};

// A control as one choice: its texts in reading order (the first row is its label, a card's
// further rows follow it indented), prices last in brackets, and its state.
std::string ControlLabel(Control& control) {
    std::sort(control.pieces.begin(), control.pieces.end(), ReadsBefore);
    std::string words, more, counts;
    float rowTop = 0;
    for (const Piece& p : control.pieces) {
        if (p.count) {
            if (!counts.empty()) counts += ", ";
            counts += p.text;
        } else if (words.empty()) {
            words = p.text;
            rowTop = p.top;
        } else if (more.empty() && std::abs(p.top - rowTop) <= kRowTolerance) {
            words += ' ';
            words += p.text;
        } else {
            more += more.empty() || std::abs(p.top - rowTop) > kRowTolerance ? "\n    " : " ";
            more += p.text;
            rowTop = p.top;
        }
    }
    std::string label = words.empty() ? ControlName(control.object->name()) : words;
    if (!counts.empty()) label += fmt::format(" ({})", counts);
    if (auto* toggle = control.object->GetComponent<engine::Toggle>()) label += toggle->IsOn() ? " [on]" : " [off]";
    // The settings' switches show their state in a picture: the terminal says it in words.
    if (auto* toggle = control.object->GetComponent<game::UIToggle>()) label += toggle->currentState ? " [on]" : " [off]";
    if (auto* field = control.object->GetComponent<engine::InputField>()) {
        // An empty field shows its placeholder, as the screen does.
        const engine::Text* placeholder = field->placeholder.Get();
        const std::string shown = !field->text.empty() || field->IsFocused() || !placeholder
                                      ? field->text
                                      : fmt::format("({})", Trim(placeholder->PlainText()));
        label = fmt::format("{}: {}{}", ControlName(control.object->name()), shown,
                            field->IsFocused() ? "_  (typing: t <text>)" : "");
    }
    if (auto* slider = control.object->GetComponent<engine::Slider>()) {
        const float span = slider->maxValue - slider->minValue;
        const float share = span != 0 ? (slider->value - slider->minValue) / span : 0;
        label += fmt::format(" ({}%)", static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * 100)));
    }
    return label + more;
}

bool Under(const GameObject& object, std::string_view ancestor) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o->name() == ancestor) return true;
    return false;
}

// The chapter HUD's buttons are read with letters of their own; the bar they sit on only keeps
// the HUD up when pressed, and reads as its caption.
bool OnHud(const GameObject& object) { return Under(object, game::kInGameHUDObject); }
bool IsHudBar(const GameObject& object) { return object.name() == game::kHUDBarObject; }
bool IsMenuOption(const GameObject& object) {
    return object.Parent() && object.Parent()->name() == game::kChapterMenuDialogObject;
}

// A letter for a HUD button: the first letter of its name that no choice has and no command is.
std::string LetterFor(const std::string& label, const std::vector<Choice>& taken) {
    const auto free = [&](char c) {
        if (std::strchr(kCommandLetters, c)) return false;
        const std::string key(1, c);
        return std::none_of(taken.begin(), taken.end(), [&](const Choice& t) { return t.key == key; });
    };
    for (char c : label) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower >= 'a' && lower <= 'z' && free(lower)) return std::string(1, lower);
    }
    for (char c = 'a'; c <= 'z'; ++c)
        if (free(c)) return std::string(1, c);
    return "?";
}

// The shown, interactable controls that a tap on their centre reaches, one per object.
std::vector<Control> ReachableControls(engine::Engine& engine) {
    std::vector<Control> controls;
    for (engine::Selectable* s : engine.FindObjectsOfType<engine::Selectable>()) {
        GameObject& object = s->gameObject();
        if (IsHudBar(object)) continue;
        Vec2 at;
        if (!TapPointOf(engine, object, at)) continue;
        if (std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return c.object == &object; })) continue;
        controls.push_back({&object, engine::ScreenRect(object), {}});
    }
    return controls;
}

Control* OwnerOf(std::vector<Control>& controls, const GameObject& object) {
    Control* owner = nullptr;
    for (Control& c : controls) {
        if (c.object != &object && !object.IsChildOf(*c.object)) continue;
        // The nearest control above the text owns it (a control inside another keeps its label).
        if (!owner || c.object->IsChildOf(*owner->object)) owner = &c;
    }
    return owner;
}

}  // namespace

std::string ControlName(const std::string& objectName) {
    // A picture of a picture menu: "VisualOption<count>_<k>".
    if (objectName.rfind("VisualOption", 0) == 0) {
        const auto underscore = objectName.rfind('_');
        if (underscore != std::string::npos && underscore + 1 < objectName.size())
            return "Picture " + objectName.substr(underscore + 1);
    }
    std::string name = objectName;
    for (const char* suffix : {"Button", "Btn", "Toggle", "Field", "Input"}) {
        const std::string s = suffix;
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
            name.erase(name.size() - s.size());
            break;
        }
    }
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '_' || c == '-') {
            if (!words.empty() && words.back() != ' ') words += ' ';
            continue;
        }
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        const bool afterLower = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])) != 0;
        // "HUDHome": a capital that starts a word after an acronym.
        const bool wordAfterAcronym = upper && i > 0 && std::isupper(static_cast<unsigned char>(name[i - 1])) &&
                                      i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
        if ((upper && afterLower) || wordAfterAcronym)
            if (!words.empty() && words.back() != ' ') words += ' ';
        words += c;
    }
    words = Trim(words);
    // What the control belongs to is the screen's business, not the control's name: "Body Tone
    // Panel Previous" reads "Previous", "HUD Home" reads "Home".
    if (const auto panel = words.rfind("Panel "); panel != std::string::npos) words = words.substr(panel + 6);
    if (words.rfind("HUD ", 0) == 0) words = words.substr(4);
    if (words == "Customization") words = "Customise";
    if (words.empty()) return objectName;
    words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    return words;
}

const Choice* ScreenText::Find(const std::string& key) const {
    for (const Choice& choice : choices)
        if (choice.key == key) return &choice;
    return nullptr;
}

bool TapPointOf(engine::Engine& engine, GameObject& control, Vec2& point) {
    auto* selectable = control.GetComponent<engine::Selectable>();
    if (!selectable || !selectable->IsInteractable() || !control.ActiveInHierarchy()) return false;
    const Vec2 at = engine::ScreenRect(control).Center();
    if (!OnCanvas(at)) return false;
    if (engine::EventSystem::Of(engine).ClickTargetAt(at) != &control) return false;
    point = at;
    return true;
}

std::string ScreenText::Render() const {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

ScreenText ReadScreen(engine::Engine& engine) {
    ScreenText screen;
    auto& events = engine::EventSystem::Of(engine);
    std::vector<Control> controls = ReachableControls(engine);
    const engine::DrawList list = engine::BuildDrawList(engine);

    // A say dialogue's name and line read as one: "Mira: Another grey morning."
    std::map<const GameObject*, const GameObject*> nameOfLine;
    std::map<const GameObject*, std::string> shownText;
    for (flowchart::SayDialog* say : engine.FindObjectsOfType<flowchart::SayDialog>()) {
        engine::Text* name = say->nameText.Get();
        engine::Text* line = say->storyText.Get();
        if (name && line) nameOfLine[&line->gameObject()] = &name->gameObject();
    }
    for (const engine::DrawItem& item : list.items)
        if (item.kind == engine::DrawKind::Text && item.source) shownText[item.source.Get()] = Trim(item.text);
    std::vector<const GameObject*> speakerNames;
    for (const auto& [line, name] : nameOfLine)
        if (shownText.count(line) && !shownText[line].empty() && shownText.count(name)) speakerNames.push_back(name);

    // Where each object is drawn: a raycast target drawn before a text lies under it, not over it.
    std::map<const GameObject*, std::size_t> drawnAt;
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i].source) drawnAt[list.items[i].source.Get()] = i;

    std::vector<Piece> rows;
    std::vector<int> rowControl;  // per piece: the index of its control, or -1
    for (std::size_t index = 0; index < list.items.size(); ++index) {
        const engine::DrawItem& item = list.items[index];
        if (item.kind != engine::DrawKind::Text || !item.source || item.lines.empty()) continue;
        const GameObject& object = *item.source.Get();
        std::string text = Trim(item.text);
        if (text.empty()) continue;
        if (std::find(speakerNames.begin(), speakerNames.end(), &object) != speakerNames.end()) continue;
        if (ShownShare(item) < 0.5f) continue;
        Piece piece{item.lines.front().top, item.lines.front().x, {}, false};

        if (Control* owner = OwnerOf(controls, object)) {
            piece.text = WithCurrency(text, object, &piece.count);
            owner->pieces.push_back(std::move(piece));
            continue;
        }
        // Under a popup's cover (drawn over the text, or an invisible blocker) the tap lands on the
        // cover: the player no longer reads that text.
        const engine::Rect seen = item.clipped ? engine::Intersect(item.clip, item.rect) : item.rect;
        const GameObject* hit = events.Raycast(seen.Center());
        if (hit && hit != &object && !object.IsChildOf(*hit)) {
            const auto drawn = drawnAt.find(hit);
            if (drawn == drawnAt.end() || drawn->second > index) continue;
        }

        if (auto name = nameOfLine.find(&object); name != nameOfLine.end() && shownText.count(name->second) &&
                                                  !shownText[name->second].empty())
            text = shownText[name->second] + ": " + text;
        piece.text = WithCurrency(text, object);
        if (OnHud(object)) screen.hudTexts.push_back(piece.text);
        rows.push_back(std::move(piece));
        rowControl.push_back(-1);
    }
    // An effect on screen is said above everything else, each on a line of its own: "(rain)".
    float effectRow = engine::kCanvasHeight + 2 * kRowTolerance * 10;
    for (const game::EffectMotion* effect : engine.FindObjectsOfType<game::EffectMotion>()) {
        if (effect->Shown() <= 0 || effect->caption.empty()) continue;
        rows.push_back({effectRow, 0, "(" + effect->caption + ")", false});
        rowControl.push_back(-1);
        effectRow -= 2 * kRowTolerance;
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        Control& c = controls[i];
        Piece piece;
        piece.x = c.rect.x;
        piece.top = c.rect.y + c.rect.height;
        if (!c.pieces.empty()) {
            const auto first = std::min_element(c.pieces.begin(), c.pieces.end(), ReadsBefore);
            piece.top = first->top;
        }
        piece.text = ControlLabel(c);
        // A menu's options are read after the question, which the box below them shows.
        if (IsMenuOption(*c.object)) piece.top = kAfterScreen - (engine::kCanvasHeight - piece.top);
        rows.push_back(std::move(piece));
        rowControl.push_back(static_cast<int>(i));
    }

    int numbered = 0;
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rows[a].top > rows[b].top; });
    // Rows: runs of pieces whose tops lie within the tolerance of the row's first, left to right.
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && rows[order[start]].top - rows[order[end]].top <= kRowTolerance) ++end;
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(start), order.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](std::size_t a, std::size_t b) { return rows[a].x < rows[b].x; });
        std::string line;
        for (std::size_t k = start; k < end; ++k) {
            const std::size_t i = order[k];
            std::string text = rows[i].text;
            if (rowControl[i] >= 0) {
                GameObject* control = controls[static_cast<std::size_t>(rowControl[i])].object;
                Choice choice{text.substr(0, text.find('\n')), control, {}};
                choice.key = OnHud(*control) ? LetterFor(choice.label, screen.choices) : std::to_string(++numbered);
                text = fmt::format("[{}] {}", choice.key, text);
                screen.choices.push_back(std::move(choice));
            }
            if (!line.empty()) line += "   ";
            line += text;
        }
        screen.lines.push_back(std::move(line));
        start = end;
    }
    return screen;
}

}  // namespace app::text
