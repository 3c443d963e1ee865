/*
 * Lists a flowchart's save points, computes a text that identifies its block structure, and
 * chooses where a loaded save continues after the content has changed. FindResumePoint works on
 * the entries that ListSavePoints makes and on the saved data, without touching live blocks. It
 * goes from the closest match to the loosest and leaves a note whenever the result differs from
 * what was saved.
 */
#include "flowchart/resume_point.h"

#include <cstdint>

#include <fmt/format.h>

#include "flowchart/block.h"
#include "flowchart/save_point.h"

namespace flowchart {

// Entries follow block order, then command order within a block. The searches below return the
// first match, so this order decides which of several equal keys wins.
std::vector<SavePointEntry> ListSavePoints(std::string_view flowchartName,
                                           const std::vector<std::unique_ptr<Block>>& blocks) {
    std::vector<SavePointEntry> out;
    for (const auto& block : blocks)
        for (const auto& command : block->Commands())
            if (const auto* point = dynamic_cast<const SavePoint*>(command.get()))
                out.push_back({std::string(flowchartName), block->Name(), point->Key(), block->ItemId(),
                               point->ItemId(), point->CommandIndex(), point->isStartPoint});
    return out;
}

// Covers block names, block ids and command ids, in order. Renaming a block or moving a command
// changes the text; editing a command's fields while its id stays the same does not.
std::string ContentVersion(const std::vector<BlockShape>& blocks) {
    // FNV-1a: the same chapter gives the same text on every machine and in every build.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&](std::string_view text) {
        // Bytes are read as unsigned because a negative char would be sign-extended before the
        // xor, giving non-ASCII names another hash where char is signed.
        for (unsigned char c : text) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        hash ^= 0xff;  // a separator, so "ab"+"c" and "a"+"bc" differ
        hash *= 1099511628211ull;
    };
    for (const BlockShape& block : blocks) {
        mix(block.name);
        mix(std::to_string(block.itemId));
        for (const int id : block.commands) mix(std::to_string(id));
    }
    // Padded to 16 digits, so the length is fixed: a hash of 0x1f gives 000000000000001f.
    return fmt::format("{:016x}", hash);
}

// Reduces live blocks to shapes and hashes those, so both overloads agree on the same content.
std::string ContentVersion(const std::vector<std::unique_ptr<Block>>& blocks) {
    std::vector<BlockShape> shape;
    shape.reserve(blocks.size());
    for (const auto& block : blocks) {
        BlockShape& b = shape.emplace_back();
        b.name = block->Name();
        b.itemId = block->ItemId();
        for (const auto& command : block->Commands()) b.commands.push_back(command->ItemId());
    }
    return ContentVersion(shape);
}

// The block name is not compared, so a save point still matches after its block is renamed, as
// long as flowchart, command id and key are the same.
std::optional<std::size_t> FindSavePoint(const std::vector<SavePointEntry>& points, const SavePosition& position,
                                         std::string_view key) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SavePointEntry& p = points[i];
        if (p.flowchart == position.flowchart && p.commandItemId == position.commandItemId && p.key == key) return i;
    }
    return std::nullopt;
}

namespace {

// Ignores flowchart and command id, which lets it find a save point that was moved or recreated
// under the same key.
std::optional<std::size_t> FindByKey(const std::vector<SavePointEntry>& points, std::string_view key) {
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].key == key) return i;
    return std::nullopt;
}

std::string Where(const SavePosition& at) {
    return fmt::format("block '{}' command #{} of flowchart '{}'", at.block, at.commandItemId, at.flowchart);
}

}  // namespace

// The order of the steps matters: each one runs only when the closer matches before it have
// failed.
ResumeChoice FindResumePoint(const std::vector<SavePointEntry>& points, const SavePointData& data) {
    ResumeChoice choice;
    const SavePosition& at = data.position;
    if (const auto found = FindSavePoint(points, at, data.savePointKey)) {
        choice.kind = ResumeKind::Saved;
        choice.point = found;
        // An exact match leaves the note empty unless the block's name has changed.
        if (points[*found].block != at.block)
            choice.note = fmt::format("Save: block '{}' is now named '{}'; save point '{}' resumes there", at.block,
                                      points[*found].block, data.savePointKey);
        return choice;
    }
    if (const auto byKey = FindByKey(points, data.savePointKey)) {
        choice.kind = ResumeKind::SameKey;
        choice.point = byKey;
        choice.note = fmt::format("Save: {} no longer holds save point '{}'; resuming at that save point in block '{}'",
                                  Where(at), data.savePointKey, points[*byKey].block);
        return choice;
    }
    // The player passed these on the way to the saved one, so the story's state fits them: the
    // variables saved later are kept, and the lines after them are read again.
    for (const ReachedSavePoint& reached : data.earlier) {
        // Each earlier point gets the same two tries as the saved one, position first and then
        // key, before the next is considered. The first one found in stored order wins.
        auto found = FindSavePoint(points, reached.position, reached.savePointKey);
        if (!found) found = FindByKey(points, reached.savePointKey);
        if (!found) continue;
        choice.kind = ResumeKind::Earlier;
        choice.point = found;
        choice.note = fmt::format("Save: save point '{}' ({}) is no longer in the chapter; resuming at the earlier save "
                                  "point '{}' in block '{}'",
                                  data.savePointKey, Where(at), points[*found].key, points[*found].block);
        return choice;
    }
    // With several start points, the first in list order is taken.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i].isStartPoint) continue;
        choice.kind = ResumeKind::Start;
        choice.point = i;
        choice.note = fmt::format("Save: save point '{}' ({}) no longer exists, nor any earlier one it passed; resuming "
                                  "at the start point '{}'",
                                  data.savePointKey, Where(at), points[i].key);
        return choice;
    }
    // Only the note is set here; `kind` and `point` keep their initial values.
    choice.note = fmt::format("Save: save point '{}' cannot be resumed: the scene has no such save point and no start "
                              "point",
                              data.savePointKey);
    return choice;
}

}  // namespace flowchart
