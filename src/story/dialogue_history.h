// The reader's dialogue history of one chapter scene: every line shown (with its speaker), every
// option offered and the option taken, newest last, the oldest dropped past a limit. It records;
// showing the lines belongs to the history popup.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "flowchart/save_point_data.h"

namespace game {

enum class HistoryEntryKind { Line, Option, Chosen };

struct HistoryEntry {
    HistoryEntryKind kind = HistoryEntryKind::Line;
    std::string speaker;  // lines only; empty for narration
    std::string text;
};

/// The kept entries, oldest first, in a ring of slots that are reused: a new entry past the limit
/// overwrites the oldest one's texts in place, so a chapter's lines cost no allocation once the
/// slots have grown to the longest line.
class HistoryEntries {
public:
    explicit HistoryEntries(std::size_t limit) : limit_(limit) {}

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const HistoryEntry& operator[](std::size_t i) const { return slots_[(first_ + i) % slots_.size()]; }
    HistoryEntry& operator[](std::size_t i) { return slots_[(first_ + i) % slots_.size()]; }
    const HistoryEntry& front() const { return (*this)[0]; }
    const HistoryEntry& back() const { return (*this)[count_ - 1]; }

    /// The slot of a new newest entry, with the texts of whatever it held before (the caller
    /// overwrites every field); the oldest entry goes once the limit is reached.
    HistoryEntry& PushBack();
    void clear() {
        first_ = 0;
        count_ = 0;
    }

private:
    std::vector<HistoryEntry> slots_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::size_t limit_;
};

class DialogueHistory final : public engine::Component {
public:
    /// Entries kept; older ones are dropped first. Room for a long chapter's last hundred lines
    /// with the choices between them.
    static constexpr std::size_t kMaxEntries = 250;

    const HistoryEntries& Entries() const { return entries_; }
    /// Raised after an entry was added or the history was rebuilt.
    engine::Event<> onChanged;

    void Add(const HistoryEntry& entry) { Add(entry.kind, entry.speaker, entry.text); }
    void Add(HistoryEntryKind kind, std::string_view speaker, std::string_view text);
    /// Marks the option just taken: the latest offered option with that text becomes the choice.
    /// An option never offered (a picture menu's) is added as a choice.
    void MarkChosen(const std::string& text);
    void Clear();

    /// The entries as a save keeps them, oldest first.
    std::vector<flowchart::SavedHistoryEntry> ToSaved() const;
    /// Replaces the history with a saved one (a resume); unknown kinds are read as lines.
    void Replace(const std::vector<flowchart::SavedHistoryEntry>& saved);

    std::string TypeName() const override { return "DialogueHistory"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    HistoryEntries entries_{kMaxEntries};
    engine::Connection entryConnection_;
    engine::Connection chosenConnection_;
    engine::Connection restoreConnection_;
};

}  // namespace game
