// The dialogue history popup.
#include "ui/history_popup.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"

namespace game {

namespace {
void SetOverGame(bool over) {
    if (auto* gameManager = GameManager::GameManager_()) gameManager->isAnyUIEnableOverGame = over;
}
bool OtherPanelOverGame() {
    auto* gameManager = GameManager::GameManager_();
    return gameManager && gameManager->isAnyUIEnableOverGame;
}
}  // namespace

std::string HistoryPopUp::RowText(const HistoryEntry& entry) {
    switch (entry.kind) {
        case HistoryEntryKind::Option: return "Option: " + entry.text;
        case HistoryEntryKind::Chosen: return "You chose: " + entry.text;
        case HistoryEntryKind::Line: break;
    }
    return entry.speaker.empty() ? entry.text : entry.speaker + ": " + entry.text;
}

int HistoryPopUp::EntryCount() const {
    const DialogueHistory* h = history.Get();
    return h ? static_cast<int>(h->Entries().size()) : 0;
}

int HistoryPopUp::LastFirst() const { return std::max(0, EntryCount() - static_cast<int>(rows.size())); }

void HistoryPopUp::EnterState() {
    if (!history) engine::log::Error("HistoryPopUp: no dialogue history to show; the chapter HUD builds one");
    ShowRoot(true);
    PlaySound(_panelInAudioBehaviourType);
    first_ = LastFirst();
    Refresh();
    Trigger("in");
    Announce(true);
    SetOverGame(true);
}

void HistoryPopUp::ExitState() {
    ShowRoot(false);
    PlaySound(_panelaOutAudioBehaviourType);
    Announce(false);
    // Closed by the back key too (no out animation then): the story must not stay held.
    SetOverGame(false);
}

void HistoryPopUp::ScrollUp() {
    first_ = std::max(0, first_ - kScrollStep);
    Refresh();
}

void HistoryPopUp::ScrollDown() {
    first_ = std::min(LastFirst(), first_ + kScrollStep);
    Refresh();
}

void HistoryPopUp::Refresh() {
    const DialogueHistory* h = history.Get();
    const int count = EntryCount();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        engine::Text* text = rows[row].Get();
        if (!text) continue;
        const int index = first_ + static_cast<int>(row);
        text->text = h && index < count ? RowText(h->Entries()[static_cast<std::size_t>(index)]) : std::string();
    }
    if (engine::Text* position = positionText.Get()) {
        const int last = std::min(count, first_ + static_cast<int>(rows.size()));
        position->text = count == 0 ? std::string("No lines yet")
                                    : fmt::format("Lines {}-{} of {}", first_ + 1, last, count);
    }
}

void HistoryPopUp::Update() {
    const engine::Input& input = GetEngine().GetInput();
    if (!input.GetKeyDown(engine::Key::H)) return;
    if (IsShown())
        AnimateOut();
    else if (!OtherPanelOverGame())  // never over a customisation panel or the settings
        EnterState();
}

}  // namespace game
