// The state record of one save point: where the story stood (block name and the save point's
// item id, never a pointer or index), the flowcharts' variables by key with their types, and
// the blocks' execution counts. Capturing reads it from the scene; restoring puts it back and
// resumes the story at the save point.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/event.h"
#include "engine/json_record.h"
#include "flowchart/variable.h"

namespace engine {
class Engine;
}

namespace flowchart {

class Flowchart;
class SavePoint;

struct SavedVariable {
    std::string key;
    VariableType type = VariableType::String;
    VariableValue value;  // of `type`; references are kept by name
};

struct SavedExecutionCount {
    std::string block;
    int count = 0;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("block", &SavedExecutionCount::block),
                          engine::Field("count", &SavedExecutionCount::count)};
    }
};

struct FlowchartState {
    std::string flowchart;  // the flowchart's object name
    std::vector<SavedVariable> variables;
    std::vector<SavedExecutionCount> executionCounts;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("flowchart", &FlowchartState::flowchart),
                          engine::Field("variables", &FlowchartState::variables),
                          engine::Field("executionCounts", &FlowchartState::executionCounts)};
    }
};

// A save point's place by the content's own ids, which stay put when lines are added around it
// or its block is renamed. A save written before blocks had ids has no blockItemId (-1): its
// command id may then be a position in the file, so it is trusted only with the same block
// name and key.
struct SavePosition {
    std::string flowchart;
    std::string block;
    int commandItemId = -1;  // the save point command's item id
    int blockItemId = -1;    // its block's item id
    static constexpr auto Fields() {
        return std::tuple{engine::Field("flowchart", &SavePosition::flowchart),
                          engine::Field("block", &SavePosition::block),
                          engine::Field("commandItemId", &SavePosition::commandItemId),
                          engine::Field("blockItemId", &SavePosition::blockItemId)};
    }
};

/// A save point reached before the one a save records, where a resume falls back to when the
/// saved one is gone from the chapter.
struct ReachedSavePoint {
    std::string savePointKey;
    SavePosition position;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("savePointKey", &ReachedSavePoint::savePointKey),
                          engine::Field("position", &ReachedSavePoint::position)};
    }
};

/// One entry of the reader's dialogue history as a save keeps it: "Line" (with its speaker),
/// "Option" (offered) or "Chosen" (the option the player took).
struct SavedHistoryEntry {
    std::string kind = "Line";
    std::string speaker;
    std::string text;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("kind", &SavedHistoryEntry::kind),
                          engine::Field("speaker", &SavedHistoryEntry::speaker),
                          engine::Field("text", &SavedHistoryEntry::text)};
    }
};

struct SavePointData {
    static constexpr int kVersion = 1;
    int version = kVersion;
    std::string sceneName;
    std::string savePointKey;
    std::string savePointDescription;
    SavePosition position;
    std::vector<FlowchartState> flowcharts;
    // The lines shown in the scene before this save point, newest last, filled by a game that
    // shows them again after a resume. A save written without them reads as an empty list.
    std::vector<SavedHistoryEntry> history;
    // The fingerprint of the chapter's blocks and commands when the save was made (ContentVersion);
    // empty in a save written before it was kept.
    std::string contentVersion;
    // The save points of this scene reached before this one since its story last began, newest
    // first; empty in a save written before they were kept.
    std::vector<ReachedSavePoint> earlier;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("version", &SavePointData::version),
                          engine::Field("sceneName", &SavePointData::sceneName),
                          engine::Field("savePointKey", &SavePointData::savePointKey),
                          engine::Field("savePointDescription", &SavePointData::savePointDescription),
                          engine::Field("position", &SavePointData::position),
                          engine::Field("flowcharts", &SavePointData::flowcharts),
                          engine::Field("history", &SavePointData::history),
                          engine::Field("contentVersion", &SavePointData::contentVersion),
                          engine::Field("earlier", &SavePointData::earlier)};
    }
};

/// The flowcharts whose state a save records: those listed on the scene's SaveData component
/// when it lists any, else every flowchart of the engine.
std::vector<Flowchart*> FlowchartsToSave(engine::Engine& engine);

/// The state at `point`, which must sit in a block of a flowchart. `previous` is the save the
/// history held last, whose own and earlier save points of the same scene become `earlier`.
SavePointData CaptureSavePoint(const SavePoint& point, const SavePointData* previous);
/// The same, after the history's latest save point.
SavePointData CaptureSavePoint(const SavePoint& point);

/// Puts the flowcharts of `data` back as they were and resumes the story at its save point,
/// in the active scene: every block of those flowcharts is stopped, the variables and
/// execution counts are set (unknown keys and changed types are skipped with a warning), the
/// save point's block runs from the save point command, and the save-point-loaded handlers
/// hear the key. Where it resumes is FindResumePoint's choice, told in the log when it is not
/// the saved save point. False when there was nowhere to resume.
bool RestoreSavePoint(engine::Engine& engine, const SavePointData& data);

struct SaveRestore {
    /// Raised by RestoreSavePoint once the saved state is back, just before the story resumes.
    static inline engine::StaticEvent<const SavePointData&> onRestored;
};

}  // namespace flowchart

// {"key": "score", "type": "Integer", "value": 3}; the value's JSON kind follows the type.
template <>
struct engine::json::Codec<flowchart::SavedVariable> {
    static nlohmann::ordered_json ToJson(const flowchart::SavedVariable& variable);
    static bool FromJson(const nlohmann::json& j, flowchart::SavedVariable& out, std::string& error);
};
