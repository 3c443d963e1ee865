// The dialogue history popup.
#include "ui/history_popup.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "ui/reader_settings.h"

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

void HistoryPopUp::ApplyTextSize() {
    const auto size = static_cast<std::size_t>(ReaderSettings::Size(GetEngine()));
    const int fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(rowFontSize) * textScales[size])));
    for (const auto& row : rows)
        if (engine::Text* text = row.Get()) text->font.size = fontSize;
}

float HistoryPopUp::RowHeight(engine::Text& text, const std::string& line) const {
    text.text = line;
    return std::max(minRowHeight, static_cast<float>(text.UpdateLayout().height) + rowPadding);
}

int HistoryPopUp::LastFirst() {
    const DialogueHistory* h = history.Get();
    engine::Text* measure = rows.empty() ? nullptr : rows.front().Get();
    const int count = EntryCount();
    if (!h || !measure) return std::max(0, count - static_cast<int>(rows.size()));
    // From the newest entry up, while the rows and the room last; the newest always shows.
    int first = count;
    float used = 0;
    while (first > 0 && count - first < static_cast<int>(rows.size())) {
        const float height =
            RowHeight(*measure, RowText(h->Entries()[static_cast<std::size_t>(first - 1)])) + (first < count ? rowGap : 0);
        if (first < count && used + height > rowsRoom) break;
        used += height;
        --first;
    }
    return first;
}

void HistoryPopUp::EnterState() {
    if (!history) engine::log::Error("HistoryPopUp: no dialogue history to show; the chapter HUD builds one");
    ShowRoot(true);
    PlaySound(_panelInAudioBehaviourType);
    ApplyTextSize();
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
    // Each row as tall as its lines, stacked from the top: an entry that would run past the
    // room is left for the next scroll, with the rows after it.
    float top = rowsTop;
    bool full = false;
    shown_ = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        engine::Text* text = rows[row].Get();
        if (!text) continue;
        const int index = first_ + static_cast<int>(row);
        const std::string line = h && index < count && !full ? RowText(h->Entries()[static_cast<std::size_t>(index)])
                                                             : std::string();
        float height = RowHeight(*text, line);
        if (!line.empty() && shown_ > 0 && rowsTop - top + height > rowsRoom) {
            full = true;
            height = RowHeight(*text, std::string());
        } else if (!line.empty()) {
            ++shown_;
        }
        engine::RectTransform& rect = text->gameObject().Rect();
        rect.anchoredPosition.y = top;
        rect.sizeDelta.y = height;
        top -= height + rowGap;
    }
    if (engine::Text* position = positionText.Get()) {
        const int last = first_ + shown_;
        position->text = count == 0 ? std::string("No lines yet")
                                    : fmt::format("Lines {}-{} of {}", first_ + 1, last, count);
    }
}

void HistoryPopUp::OnEnable() {
    sizeChanged_ = ReaderSettings::onChanged.Subscribe([this] {
        if (!IsShown()) return;  // opening puts the size on
        ApplyTextSize();
        // The newest entries stay in sight when they were, and no scroll ends past them.
        const bool atNewest = first_ + shown_ >= EntryCount();
        const int last = LastFirst();
        first_ = atNewest ? last : std::min(first_, last);
        Refresh();
    });
}

void HistoryPopUp::OnDisable() { sizeChanged_.Disconnect(); }

void HistoryPopUp::Update() {
    const engine::Input& input = GetEngine().GetInput();
    if (!input.GetKeyDown(engine::Key::H)) return;
    if (IsShown())
        AnimateOut();
    else if (!OtherPanelOverGame())  // never over a customisation panel or the settings
        EnterState();
}

}  // namespace game
