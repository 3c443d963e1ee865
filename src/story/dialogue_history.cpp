// Records the chapter's lines and choices from the story's transcript events.
#include "story/dialogue_history.h"

#include "engine/transcript.h"

namespace game {

namespace {
const char* KindName(HistoryEntryKind kind) {
    switch (kind) {
        case HistoryEntryKind::Option: return "Option";
        case HistoryEntryKind::Chosen: return "Chosen";
        case HistoryEntryKind::Line: break;
    }
    return "Line";
}

HistoryEntryKind KindFromName(const std::string& name) {
    if (name == "Option") return HistoryEntryKind::Option;
    if (name == "Chosen") return HistoryEntryKind::Chosen;
    return HistoryEntryKind::Line;
}
}  // namespace

void DialogueHistory::OnEnable() {
    entryConnection_ = engine::Transcript::onEntry.Subscribe([this](const engine::TranscriptEntry& entry) {
        if (entry.kind == engine::TranscriptKind::Line)
            Add({HistoryEntryKind::Line, entry.speaker, entry.text});
        else if (entry.kind == engine::TranscriptKind::Option)
            Add({HistoryEntryKind::Option, {}, entry.text});
    });
    chosenConnection_ = engine::Transcript::onOptionChosen.Subscribe([this](const std::string& text) { MarkChosen(text); });
    // A resumed save brings back the lines that were shown before it.
    restoreConnection_ = flowchart::SaveRestore::onRestored.Subscribe(
        [this](const flowchart::SavePointData& data) { Replace(data.history); });
}

void DialogueHistory::OnDisable() {
    entryConnection_.Disconnect();
    chosenConnection_.Disconnect();
    restoreConnection_.Disconnect();
}

void DialogueHistory::Add(HistoryEntry entry) {
    entries_.push_back(std::move(entry));
    Trim();
    onChanged.Raise();
}

void DialogueHistory::MarkChosen(const std::string& text) {
    // Only the options of the latest menu are candidates: they follow the latest line.
    for (auto it = entries_.rbegin(); it != entries_.rend() && it->kind != HistoryEntryKind::Line; ++it) {
        if (it->kind == HistoryEntryKind::Option && it->text == text) {
            it->kind = HistoryEntryKind::Chosen;
            onChanged.Raise();
            return;
        }
    }
    entries_.push_back({HistoryEntryKind::Chosen, {}, text});
    Trim();
    onChanged.Raise();
}

void DialogueHistory::Clear() {
    entries_.clear();
    onChanged.Raise();
}

std::vector<flowchart::SavedHistoryEntry> DialogueHistory::ToSaved() const {
    std::vector<flowchart::SavedHistoryEntry> saved;
    saved.reserve(entries_.size());
    for (const HistoryEntry& entry : entries_) saved.push_back({KindName(entry.kind), entry.speaker, entry.text});
    return saved;
}

void DialogueHistory::Replace(const std::vector<flowchart::SavedHistoryEntry>& saved) {
    entries_.clear();
    for (const auto& entry : saved) entries_.push_back({KindFromName(entry.kind), entry.speaker, entry.text});
    Trim();
    onChanged.Raise();
}

void DialogueHistory::Trim() {
    while (entries_.size() > kMaxEntries) entries_.pop_front();
}

}  // namespace game
