// Owns the menu dialogue's options, their presses and the countdown.
#include "flowchart/menu_dialog.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/static_state.h"
#include "engine/transcript.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flowchart/block.h"
#include "flowchart/flowchart.h"
#include "flowchart/say_dialog.h"
#include "flowchart/substitution.h"

namespace flowchart {
namespace {

// The reset handler captures `this`, so the registry must stay at one address; the static in
// Menus() gives it that. The reset drops both the active menu and the maker, so a maker has to be
// registered again afterwards.
struct Registry {
    engine::Weak<MenuDialog> active;
    std::function<MenuDialog*(engine::Engine&)> maker;
    engine::StaticReset reset{[this] {
        active.Reset();
        maker = nullptr;
    }};
};
Registry& Menus() {
    static Registry registry;
    return registry;
}

}  // namespace

MenuDialog* MenuDialog::ActiveMenuDialog() { return Menus().active.Get(); }

void MenuDialog::SetActiveMenuDialog(MenuDialog* dialog) { Menus().active = dialog; }

void MenuDialog::SetDialogMaker(std::function<MenuDialog*(engine::Engine&)> maker) { Menus().maker = std::move(maker); }

MenuDialog* MenuDialog::GetMenuDialog(engine::Engine& engine) {
    auto& registry = Menus();
    if (auto* active = registry.active.Get()) return active;
    MenuDialog* found = engine.FindObjectOfType<MenuDialog>(true);
    if (!found && registry.maker) found = registry.maker(engine);
    // A menu that was found or made becomes the active one, so later calls skip the search. When
    // both ways fail, nullptr is stored and the next call searches again.
    registry.active = found;
    return found;
}

// Options, labels and press connections are left out: a press handler captures the dialogue that
// made it, so a copy has to connect its own. The copied buttons and slider are still the
// original's references until OnCloned remaps them.
MenuDialog::MenuDialog(const MenuDialog& other)
    : engine::Cloneable<MenuDialog>(other),
      autoSelectFirstButton(other.autoSelectFirstButton),
      cachedButtons(other.cachedButtons),
      cachedSlider(other.cachedSlider) {}

void MenuDialog::OnCloned(const engine::CloneMap& map) {
    for (auto& button : cachedButtons) map.Remap(button);
    map.Remap(cachedSlider);
}

void MenuDialog::Awake() {
    // A list that is already filled, by content or by copying, is kept in its own order; the
    // search runs only for an empty one.
    if (cachedButtons.empty())
        for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(true)) cachedButtons.emplace_back(button);
    if (!cachedSlider) cachedSlider = gameObject().GetComponentInChildren<engine::Slider>(true);
    awake_ = true;
    Clear();
}

// The button is claimed before anything can return, so a hidden option uses up its index too. With
// three buttons and the second option hidden, the third option goes on button 2 and button 1 stays
// dark.
bool MenuDialog::AddOption(const std::string& text, bool interactable, bool hideOption, Block* targetBlock) {
    if (nextOptionIndex_ >= static_cast<int>(cachedButtons.size())) return false;
    const int index = nextOptionIndex_++;
    // The list grows to the options used and is not shrunk by Clear, so its size says nothing
    // about the current menu; nextOptionIndex_ does.
    if (options_.size() < static_cast<std::size_t>(nextOptionIndex_)) options_.resize(static_cast<std::size_t>(nextOptionIndex_));
    Option& option = options_[static_cast<std::size_t>(index)];
    // The slot may hold an option of an earlier menu. It is reset before the early return below,
    // so a hidden option cannot be taken through its button.
    option.target = targetBlock;
    option.shown.clear();
    option.offered = false;
    engine::Button* button = cachedButtons[static_cast<std::size_t>(index)].Get();
    if (hideOption || !button) return true;

    button->gameObject().SetActive(true);
    button->interactable = interactable;
    if (interactable && autoSelectFirstButton) {
        if (auto* events = GetEngine().Service<engine::EventSystem>()) {
            engine::GameObject* selected = events->CurrentSelected();
            // Looks at the buttons of the whole menu, so a later option does not pull the
            // selection away from an earlier one.
            const bool menuSelected = std::any_of(cachedButtons.begin(), cachedButtons.end(), [&](const auto& b) {
                return b.Get() && selected == &b.Get()->gameObject();
            });
            if (!menuSelected) events->SetSelected(&button->gameObject());
        }
    }
    // The label is not written by a writer: substituted braces are shown as braces here.
    if (text.find(kLiteralBrace) == std::string::npos) {
        option.shown.assign(text);
    } else {
        option.shown = UnescapeLiteral(text);
    }
    if (auto* label = OptionLabel(index)) label->text = option.shown;
    option.offered = true;
    ListenToPresses(index, *button);

    if (engine::Transcript::onEntry.HasSubscribers()) {
        // Told from an entry kept for the purpose, so that offering an option copies its label
        // into room the last option left; an option offered while one is being told gets its own.
        engine::TranscriptEntry nested;
        // A handler may offer another option while it is being told this one. Writing that into
        // offered_ would change the entry still being read, so the inner call uses its own.
        engine::TranscriptEntry& entry = tellingOption_ ? nested : offered_;
        entry.kind = engine::TranscriptKind::Option;
        entry.speaker.clear();
        entry.text.assign(option.shown);
        // `outer` records whether the flag was down, so this has to be built before the flag is
        // raised below. Only the outermost call lowers it again, also when a handler throws.
        struct Telling {
            bool& flag;
            bool outer = !flag;
            ~Telling() {
                if (outer) flag = false;
            }
        } telling{tellingOption_};
        tellingOption_ = true;
        engine::Transcript::onEntry.Raise(entry);
    }
    return true;
}

void MenuDialog::ListenToPresses(int index, engine::Button& button) {
    if (presses_.size() < cachedButtons.size()) presses_.resize(cachedButtons.size());
    Press& press = presses_[static_cast<std::size_t>(index)];
    // One live connection per button is enough for all menus; subscribing again for each option
    // would make one press count several times. A different button at this index gets a new
    // handler.
    if (press.button.Get() == &button && press.connection.Connected()) return;
    press.button = &button;
    press.connection = button.onClick.Subscribe([this, index] {
        // Tested at the time of the press, because the handler outlives the menu: after Clear the
        // index is 0 and nothing is offered, so a late press does nothing.
        if (index < nextOptionIndex_ && options_[static_cast<std::size_t>(index)].offered) OnOptionPressed(index);
    });
}

engine::Text* MenuDialog::OptionLabel(int index) {
    if (index < 0 || index >= static_cast<int>(cachedButtons.size())) return nullptr;
    engine::Button* button = cachedButtons[static_cast<std::size_t>(index)].Get();
    if (!button) return nullptr;
    if (labels_.size() != cachedButtons.size()) labels_.resize(cachedButtons.size());
    auto& label = labels_[static_cast<std::size_t>(index)];
    const auto below = [&](const engine::Text& t) {
        return &t.gameObject() == &button->gameObject() || t.gameObject().IsChildOf(button->gameObject());
    };
    // The kept label is used only while it still sits on or below this button; a replaced button
    // or a moved text leads to a new search.
    if (!label || !below(*label.Get())) label = button->gameObject().GetComponentInChildren<engine::Text>(true);
    return label.Get();
}

void MenuDialog::ShowTimer(float duration, Block* targetBlock) {
    if (auto* slider = cachedSlider.Get()) {
        slider->gameObject().SetActive(true);
        slider->SetNormalizedValue(1);
    }
    // The block is handed over as a weak reference, so one that is gone when the time runs out is
    // not started.
    StartCoroutine(WaitForTimeout(duration, targetBlock));
}

engine::Routine MenuDialog::WaitForTimeout(float duration, engine::Weak<Block> target) {
    double elapsed = 0;
    while (elapsed < duration) {
        // Runs from 1 down towards 0: with a duration of 4, an elapsed second gives 0.75. A
        // duration of zero skips the loop, so there is no division by it.
        if (auto* slider = cachedSlider.Get()) slider->SetNormalizedValue(static_cast<float>(1.0 - elapsed / duration));
        co_await engine::NextFrame{};
        elapsed += GetEngine().GetTime().deltaTime;
    }
    Clear();
    SetActive(false);
    HideSayDialog();
    if (Block* block = target.Get()) StartBlock(block);
}

// Also stops a running countdown, so a cleared menu cannot time out later. The slots stay in place
// with their label text, whose memory the next options reuse.
void MenuDialog::Clear() {
    StopAllCoroutines();
    // The buttons keep their press handlers, which do nothing until they offer an option again.
    for (Option& option : options_) {
        option.target.Reset();
        option.offered = false;
    }
    nextOptionIndex_ = 0;
    for (const auto& button : cachedButtons)
        if (auto* b = button.Get()) b->gameObject().SetActive(false);
    if (auto* slider = cachedSlider.Get()) slider->gameObject().SetActive(false);
}

int MenuDialog::DisplayedOptionsCount() const {
    // Counts each button's own active flag, so options put on a closed menu are counted before the
    // player can see them.
    return static_cast<int>(std::count_if(cachedButtons.begin(), cachedButtons.end(), [](const auto& b) {
        return b.Get() && b.Get()->gameObject().ActiveSelf();
    }));
}

bool MenuDialog::IsActive() const { return gameObject().ActiveInHierarchy(); }

void MenuDialog::SetActive(bool active) {
    // Ends the hold whether the menu is shown or hidden; a caller that wants to keep holding has
    // to call HoldShow again.
    showHeld_ = false;
    gameObject().SetActive(active);
}

// Before Awake the menu cannot be filled closed, since Awake ends with Clear and would drop the
// options. Automatic selection rules it out as well, because AddOption would select a button on a
// closed menu.
bool MenuDialog::CanFillClosed() const { return awake_ && !autoSelectFirstButton && !gameObject().ActiveSelf(); }

Block* MenuDialog::OptionTarget(int index) const {
    // Bounded by the options of this menu, not by the size of options_, which may still have slots
    // from a longer one.
    if (index < 0 || index >= nextOptionIndex_) return nullptr;
    return options_[static_cast<std::size_t>(index)].target.Get();
}

void MenuDialog::HideSayDialog() {
    if (SayDialog* say = SayDialog::GetSayDialog(GetEngine())) say->SetFadeWhenDone(true);
}

void MenuDialog::OnOptionPressed(int index) {
    StopOptionTimers();
    TakeOption(index);
}

void MenuDialog::StopOptionTimers() {
    if (auto* events = GetEngine().Service<engine::EventSystem>()) events->SetSelected(nullptr);
    StopAllCoroutines();
}

void MenuDialog::TakeOption(int index) {
    // Target and index are read first, because Clear below resets both. The weak reference also
    // covers a block that goes away while the menu is being hidden.
    engine::Weak<Block> target = OptionTarget(index);
    const bool known = index >= 0 && index < nextOptionIndex_;
    // The label is taken with its room and given back once told, so the next menu's label on this
    // button is written into it.
    std::string chosen;
    if (known) chosen.swap(options_[static_cast<std::size_t>(index)].shown);
    // Hiding the menu first lets the buttons go quietly under an inactive parent.
    if (target) SetActive(false);
    // An option without a target gets here with the dialogue still open: its buttons are cleared,
    // but the dialogue itself is not hidden.
    Clear();
    HideSayDialog();
    if (Block* block = target.Get()) StartBlock(block);
    // The chosen block starts at the frame's end, so the choice is told before its first line.
    if (known && !chosen.empty()) engine::Transcript::onOptionChosen.Raise(chosen);
    // Unless a handler offered a new option on the button meanwhile.
    if (known && static_cast<std::size_t>(index) < options_.size()) {
        std::string& shown = options_[static_cast<std::size_t>(index)].shown;
        // An empty label means the slot was not filled again, so the old string goes back and is
        // emptied for reuse. A label written by a handler is left alone.
        if (shown.empty()) {
            shown.swap(chosen);
            shown.clear();
        }
    }
}

void MenuDialog::StartBlock(Block* block) {
    // The start is left to the flowchart at the end of the frame, so the caller finishes its own
    // work first. A block without a flowchart is not started.
    if (Flowchart* flowchart = block->GetFlowchart()) flowchart->ExecuteBlockAtEndOfFrame(*block);
}

}  // namespace flowchart
