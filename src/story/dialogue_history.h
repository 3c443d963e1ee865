// The reader's dialogue history of one chapter scene: every line shown (with its speaker), every
// option offered and the option taken, newest last, the oldest dropped past a limit. It records;
// showing the lines belongs to the history popup.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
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

class DialogueHistory final : public engine::Component {
public:
    /// Entries kept; older ones are dropped first. Room for a long chapter's last hundred lines
    /// with the choices between them.
    static constexpr std::size_t kMaxEntries = 250;

    const std::deque<HistoryEntry>& Entries() const { return entries_; }
    /// Raised after an entry was added or the history was rebuilt.
    engine::Event<> onChanged;

    void Add(HistoryEntry entry);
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
    void Trim();

    std::deque<HistoryEntry> entries_;
    engine::Connection entryConnection_;
    engine::Connection chosenConnection_;
    engine::Connection restoreConnection_;
};

}  // namespace game
