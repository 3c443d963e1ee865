/*
 * Copies the story's state out of the scene into a record and puts it back. Capturing takes names,
 * ids, variables and execution counts from the live flowcharts, and builds on the history's latest
 * save. Restoring keeps a fixed order: stop blocks and set their state, choose the save point,
 * raise onRestored, run the block from that command, then notify the handlers. The codec at the
 * end writes each variable's type beside its value, since a JSON number alone does not tell an int
 * from a float.
 */
#include "flowchart/save_point_data.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "flowchart/block.h"
#include "flowchart/event_handler.h"
#include "flowchart/flowchart.h"
#include "flowchart/literal.h"
#include "flowchart/resume_point.h"
#include "flowchart/save_data.h"
#include "flowchart/save_history.h"
#include "flowchart/save_point.h"

namespace flowchart {

std::vector<Flowchart*> FlowchartsToSave(engine::Engine& engine) {
    std::vector<Flowchart*> out;
    if (const SaveData* saveData = engine.FindObjectOfType<SaveData>(true)) {
        for (const auto& weak : saveData->flowcharts)
            if (Flowchart* f = weak.Get()) out.push_back(f);
        // Entries whose flowchart is gone are skipped above, so a list holding only such entries
        // counts as empty and every flowchart is saved.
        if (!out.empty()) return out;
    }
    return engine.FindObjectsOfType<Flowchart>(true);
}

SavePointData CaptureSavePoint(const SavePoint& point, const SavePointData* previous) {
    SavePointData data;
    const Flowchart* own = point.GetFlowchart();
    const Block* block = point.ParentBlock();
    // Without a flowchart or block the record comes back with its defaults: no scene, no key, ids
    // of -1.
    if (!own || !block) return data;
    if (const engine::Scene* scene = own->gameObject().GetScene()) data.sceneName = scene->name();
    data.savePointKey = point.Key();
    data.savePointDescription = point.savePointDescription;
    // Filled by position: the command's id comes before the block's. Both are ints, so swapping
    // them would still compile.
    data.position = {own->GetName(), block->Name(), point.ItemId(), block->ItemId()};
    data.contentVersion = ContentVersion(own->Blocks());
    // The way here: the previous save of this scene and the ones before it, newest first. A start
    // point begins the story afresh, and reaching a save point again cuts the loop since it.
    if (previous && previous->sceneName == data.sceneName && !point.isStartPoint) {
        // The previous save goes in front of its own list, which keeps the newest first: after A
        // and then B, capturing a new point C gives B, A.
        data.earlier.push_back({previous->savePointKey, previous->position});
        data.earlier.insert(data.earlier.end(), previous->earlier.begin(), previous->earlier.end());
        const auto again = std::find_if(data.earlier.begin(), data.earlier.end(), [&](const ReachedSavePoint& r) {
            return r.savePointKey == data.savePointKey && r.position.flowchart == data.position.flowchart &&
                   r.position.commandItemId == data.position.commandItemId;
        });
        data.earlier.erase(again, data.earlier.end());
    }
    for (const Flowchart* flowchart : FlowchartsToSave(own->GetEngine())) {
        FlowchartState state;
        state.flowchart = flowchart->GetName();
        for (const auto& v : flowchart->Variables()) state.variables.push_back({v->Key(), v->Type(), v->Value()});
        for (const auto& b : flowchart->Blocks()) state.executionCounts.push_back({b->Name(), b->ExecutionCount()});
        data.flowcharts.push_back(std::move(state));
    }
    return data;
}

SavePointData CaptureSavePoint(const SavePoint& point) {
    // Must run before the new save is added, as AddToHistory does; afterwards the latest entry
    // would be the new save itself.
    return CaptureSavePoint(point, SaveHistory::Instance().LatestSavePoint());
}

namespace {

Flowchart* FindFlowchart(const std::vector<Flowchart*>& flowcharts, std::string_view name) {
    // Saves know flowcharts by object name alone; when two share a name, the first in the list is
    // used.
    auto it = std::find_if(flowcharts.begin(), flowcharts.end(), [&](Flowchart* f) { return f->GetName() == name; });
    return it == flowcharts.end() ? nullptr : *it;
}

void RestoreState(Flowchart& flowchart, const FlowchartState& state) {
    for (const SavedVariable& saved : state.variables) {
        Variable* v = flowchart.GetVariable(saved.key);
        if (!v) {
            engine::log::Warning(fmt::format("Save: flowchart '{}' has no variable '{}' any more; its saved value is skipped",
                                             flowchart.GetName(), saved.key));
            continue;
        }
        // Compared before the value is set, so a variable whose type has changed keeps its current
        // value and not one of the old type.
        if (v->Type() != saved.type) {
            engine::log::Warning(fmt::format("Save: variable '{}' of flowchart '{}' is now a {}, saved as a {}; skipped",
                                             saved.key, flowchart.GetName(), VariableTypeName(v->Type()),
                                             VariableTypeName(saved.type)));
            continue;
        }
        // A copy, because the record is const and a reference needs its target filled in. Saves
        // keep references by name, so the flowchart's resolver looks the live object up again;
        // with an empty name or no resolver the target is left as it is.
        VariableValue value = saved.value;
        if (auto* ref = std::get_if<ObjectRef>(&value); ref && !ref->name.empty() && flowchart.GetObjectResolver())
            ref->target = flowchart.GetObjectResolver()(ref->name);
        v->SetValue(std::move(value));
    }
    // Counts are matched by block name. A block that was renamed or removed is passed over without
    // a log line, and a renamed one keeps its present count.
    for (const SavedExecutionCount& count : state.executionCounts)
        if (Block* b = flowchart.FindBlock(count.block)) b->SetExecutionCount(count.count);
}

// A null point means there is nowhere to resume, whatever the other two hold.
struct Place {
    Flowchart* flowchart = nullptr;
    Block* block = nullptr;
    SavePoint* point = nullptr;
};

// Where to resume, by the same rule the tools use on the content (FindResumePoint), told in the log.
Place FindResumePlace(const std::vector<Flowchart*>& flowcharts, const SavePointData& data) {
    std::vector<SavePointEntry> points;
    std::vector<Flowchart*> owners;
    for (Flowchart* f : flowcharts) {
        auto listed = ListSavePoints(f->GetName(), f->Blocks());
        // Keeps owners in step with points, one owner for each listed save point. Flowcharts with
        // 2 and 3 save points give f1, f1, f2, f2, f2, so a choice of index 3 belongs to f2.
        owners.insert(owners.end(), listed.size(), f);
        points.insert(points.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
    }
    const ResumeChoice choice = FindResumePoint(points, data);
    if (!choice.point) {
        engine::log::Error(choice.note);
        return {};
    }
    if (!choice.note.empty()) engine::log::Warning(choice.note);
    const SavePointEntry& entry = points[*choice.point];
    Flowchart* f = owners[*choice.point];
    Block* b = f->FindBlock(entry.block);
    // The list was built from the live blocks just above, so commandIndex is current. A missing
    // block or a command of another type gives a null point.
    return {f, b, b ? dynamic_cast<SavePoint*>(b->CommandAt(entry.commandIndex)) : nullptr};
}

}  // namespace

bool RestoreSavePoint(engine::Engine& engine, const SavePointData& data) {
    const std::vector<Flowchart*> all = engine.FindObjectsOfType<Flowchart>(true);
    for (const FlowchartState& state : data.flowcharts) {
        Flowchart* flowchart = FindFlowchart(all, state.flowchart);
        if (!flowchart) {
            engine::log::Warning(fmt::format("Save: no flowchart '{}' in the scene; its saved state is skipped",
                                             state.flowchart));
            continue;
        }
        // Stopped before its state is set, so a running block does not go on changing the
        // variables being restored.
        flowchart->StopAllBlocks();
        RestoreState(*flowchart, state);
    }
    Place place = FindResumePlace(all, data);
    if (!place.point) return false;
    // The chosen flowchart need not be among the saved ones, as SaveData may list only some. Its
    // block may therefore still be running here.
    place.flowchart->StopBlock(*place.block);
    SaveRestore::onRestored.Raise(data);
    // Set before the block runs, because the command may be entered within ExecuteBlock. Without
    // it the save point would execute normally and add itself to the history a second time.
    place.point->SetResuming(true);
    // Resuming goes on with the saved run; it does not count as another run of the block.
    const int count = place.block->ExecutionCount();
    const bool started = place.flowchart->ExecuteBlock(*place.block, place.point->CommandIndex());
    // With a restored count of 2, the count is 2 again here, whatever ExecuteBlock made of it.
    place.block->SetExecutionCount(count);
    // A flag left on would make the next ordinary arrival at this save point go by unrecorded.
    if (!started) place.point->SetResuming(false);
    // The handlers hear the key from the save, which can differ from the chosen point's own key
    // when the resume fell back to another one.
    SavePointLoaded::NotifyEventHandlers(engine, data.savePointKey);
    return started;
}

}  // namespace flowchart

nlohmann::ordered_json engine::json::Codec<flowchart::SavedVariable>::ToJson(const flowchart::SavedVariable& variable) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["key"] = variable.key;
    // Written as a name that FromJson looks up again, so the names here and those EnumFromName
    // knows must agree.
    j["type"] = std::string(flowchart::VariableTypeName(variable.type));
    // Each kind of value has its exact overload. Without the bool one, a bool would promote to int
    // and be written as a number instead of true or false.
    struct Visitor {
        nlohmann::ordered_json operator()(const std::string& s) const { return s; }
        nlohmann::ordered_json operator()(int i) const { return i; }
        nlohmann::ordered_json operator()(float f) const { return engine::json::ToJson(f); }
        nlohmann::ordered_json operator()(bool b) const { return b; }
        nlohmann::ordered_json operator()(const flowchart::ObjectRef& r) const {
            return engine::json::Codec<flowchart::ObjectRef>::ToJson(r);
        }
    };
    j["value"] = std::visit(Visitor{}, variable.value);
    return j;
}

bool engine::json::Codec<flowchart::SavedVariable>::FromJson(const nlohmann::json& j, flowchart::SavedVariable& out,
                                                             std::string& error) {
    // Key and type are required; a missing value is accepted and handled below.
    if (!j.is_object() || !j.contains("key") || !j["key"].is_string() || !j.contains("type") ||
        !j["type"].is_string()) {
        error = "expected {\"key\": string, \"type\": type name, \"value\": ...}";
        return false;
    }
    const auto type = engine::json::EnumFromName<flowchart::VariableType>(j["type"].get<std::string>());
    if (!type) {
        error = fmt::format("unknown variable type \"{}\"", j["type"].get<std::string>());
        return false;
    }
    // Stands when the record has no value, so the variable reads as its type's default.
    flowchart::VariableValue value = flowchart::DefaultValue(*type);
    if (auto it = j.find("value"); it != j.end()) {
        flowchart::Literal literal;
        if (!engine::json::Codec<flowchart::Literal>::FromJson(*it, literal, error)) return false;
        // The JSON is read as a literal first and then converted to the declared type, so a value
        // that does not fit the type fails the read with the converter's error.
        auto converted = flowchart::ConvertLiteral(literal, *type, error);
        if (!converted) return false;
        value = std::move(*converted);
    }
    // The output is touched only after every check has passed, so a failed read leaves it as it
    // was.
    out.key = j["key"].get<std::string>();
    out.type = *type;
    out.value = std::move(value);
    return true;
}
