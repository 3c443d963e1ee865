// Records the chapter's lines and choices from the story's transcript events.
#include "story/dialogue_history.h"

#include "engine/transcript.h"

namespace game {

namespace {
// Transcript events feed Add and MarkChosen while the component is enabled, and a restored save
// goes through Replace; all of them store into one ring of reused slots and raise onChanged once
// the entries are in place. ToSaved and Replace carry kinds as the names given here, so KindName
// and KindFromName must agree: a kind missing from either comes back as a line.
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

HistoryEntry& HistoryEntries::PushBack() {
    // Below the limit first_ is still 0, so the new entry's slot is simply number count_; after a
    // clear that slot may already exist and is reused. The returned reference holds only until the
    // next PushBack, which may grow slots_.
    if (count_ < limit_) {
        if (slots_.size() <= count_) slots_.emplace_back();
        return (*this)[count_++];
    }
    HistoryEntry& oldest = slots_[first_];
    // With a limit of 250, entry 251 overwrites slot 0 and first_ becomes 1: index 0 now reads
    // slot 1, and index 249 wraps round to slot 0, the newest.
    first_ = (first_ + 1) % slots_.size();
    return oldest;
}

void DialogueHistory::OnEnable() {
    entryConnection_ = engine::Transcript::onEntry.Subscribe([this](const engine::TranscriptEntry& entry) {
        if (entry.kind == engine::TranscriptKind::Line)
            Add(HistoryEntryKind::Line, entry.speaker, entry.text);
        else if (entry.kind == engine::TranscriptKind::Option)
            Add(HistoryEntryKind::Option, {}, entry.text);
    });
    chosenConnection_ = engine::Transcript::onOptionChosen.Subscribe([this](const std::string& text) { MarkChosen(text); });
    // A resumed save brings back the lines that were shown before it.
    restoreConnection_ = flowchart::SaveRestore::onRestored.Subscribe(
        [this](const flowchart::SavePointData& data) { Replace(data.history); });
}

void DialogueHistory::OnDisable() {
    // The callbacks capture `this`, so they must not outlive the enabled time. The entries
    // themselves stay.
    entryConnection_.Disconnect();
    chosenConnection_.Disconnect();
    restoreConnection_.Disconnect();
}

void DialogueHistory::Add(HistoryEntryKind kind, std::string_view speaker, std::string_view text) {
    HistoryEntry& slot = entries_.PushBack();
    slot.kind = kind;
    slot.speaker.assign(speaker);
    slot.text.assign(text);
    onChanged.Raise();
}

void DialogueHistory::MarkChosen(const std::string& text) {
    // Only the options of the latest menu are candidates: they follow the latest line.
    for (std::size_t i = entries_.size(); i-- > 0 && entries_[i].kind != HistoryEntryKind::Line;) {
        HistoryEntry& entry = entries_[i];
        if (entry.kind == HistoryEntryKind::Option && entry.text == text) {
            // Changed in place, so the menu keeps its order: after a line with options "Stay" and
            // "Go", choosing "Stay" passes "Go" and marks the entry before it. Of two equal texts
            // the later one is marked.
            entry.kind = HistoryEntryKind::Chosen;
            onChanged.Raise();
            return;
        }
    }
    Add(HistoryEntryKind::Chosen, {}, text);
}

void DialogueHistory::Clear() {
    entries_.clear();
    onChanged.Raise();
}

std::vector<flowchart::SavedHistoryEntry> DialogueHistory::ToSaved() const {
    std::vector<flowchart::SavedHistoryEntry> saved;
    saved.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const HistoryEntry& entry = entries_[i];
        saved.push_back({KindName(entry.kind), entry.speaker, entry.text});
    }
    return saved;
}

void DialogueHistory::Replace(const std::vector<flowchart::SavedHistoryEntry>& saved) {
    entries_.clear();
    for (const auto& entry : saved) {
        HistoryEntry& slot = entries_.PushBack();
        slot.kind = KindFromName(entry.kind);
        slot.speaker = entry.speaker;
        // Slots are filled directly instead of through Add, so listeners hear one change for the
        // whole history, not one per entry.
        slot.text = entry.text;
    }
    onChanged.Raise();
}

}  // namespace game
