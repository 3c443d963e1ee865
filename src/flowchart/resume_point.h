// Where a save resumes in a chapter as the chapter is now: the saved save point, else the save
// point with its key, else the nearest earlier one the player reached that still exists, else the
// start point. It reads only the chapter's blocks, so the game and the tools decide alike.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flowchart/save_point_data.h"

namespace flowchart {

class Block;

/// One save point of a chapter, as saves name it.
struct SavePointEntry {
    std::string flowchart;
    std::string block;
    std::string key;
    int blockItemId = -1;
    int commandItemId = -1;
    int commandIndex = -1;
    bool isStartPoint = false;
};

/// The save points of `blocks`, in block and command order.
std::vector<SavePointEntry> ListSavePoints(std::string_view flowchartName, const std::vector<std::unique_ptr<Block>>& blocks);

/// A block as the fingerprint below sees it: its name and id, its commands' ids.
struct BlockShape {
    std::string name;
    int itemId = -1;
    std::vector<int> commands;
};

/// A fingerprint of the chapter's shape: every block's name and id, every command's id in order.
/// Editing a line's text keeps it; adding, removing or moving a command or a block changes it.
std::string ContentVersion(const std::vector<BlockShape>& blocks);
std::string ContentVersion(const std::vector<std::unique_ptr<Block>>& blocks);

enum class ResumeKind {
    Saved,    // the saved save point is still there (its block may have been renamed)
    SameKey,  // a save point with the saved key, elsewhere
    Earlier,  // the nearest earlier save point the player reached
    Start,    // the chapter's start point
    Nowhere,  // none of these
};

struct ResumeChoice {
    ResumeKind kind = ResumeKind::Nowhere;
    std::optional<std::size_t> point;  // into the list searched
    /// The log line that tells a player's support where the save went and why; empty when it
    /// resumes where it was saved in the same block.
    std::string note;
};

/// The save point of `points` that `position` with `key` names: the same flowchart, command id
/// and key. A command id alone could be a position in a chapter without ids of its own.
std::optional<std::size_t> FindSavePoint(const std::vector<SavePointEntry>& points, const SavePosition& position,
                                         std::string_view key);

/// Where `data` resumes among `points` (the save points of the scene as it is now).
ResumeChoice FindResumePoint(const std::vector<SavePointEntry>& points, const SavePointData& data);

}  // namespace flowchart
