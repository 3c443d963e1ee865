// The SavePoint command: records the story's state in the save history when the block reaches
// it, and is where a loaded save resumes. A start point is where the story begins when the
// scene starts (SaveManager::ExecuteStartBlock).
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace flowchart {

class SavePoint : public Command {
public:
    std::string savePointKey;          // empty: the block's name
    std::string savePointDescription;  // shown in save menus
    bool isStartPoint = false;
    bool fireEvent = true;   // tell the save-point-loaded handlers when reached
    ObjectRef targetView;    // the view the camera shows here, for games that restore the camera

    static constexpr auto Fields() {
        return std::tuple{engine::Field("savePointKey", &SavePoint::savePointKey),
                          engine::Field("savePointDescription", &SavePoint::savePointDescription),
                          engine::Field("isStartPoint", &SavePoint::isStartPoint),
                          engine::Field("fireEvent", &SavePoint::fireEvent),
                          engine::Field("targetView", &SavePoint::targetView)};
    }

    std::string_view TypeName() const override { return "SavePoint"; }
    /// The key the history and the handlers know this save point by.
    std::string Key() const;

    /// Reached in order: Execute(). Reached because a save was loaded here: the state is already
    /// restored and the handlers told, so the block simply goes on.
    void OnEnter() final;
    /// Set by the restore just before the block is resumed at this command.
    void SetResuming(bool resuming) { resuming_ = resuming; }

    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.6f, 0.85f, 0.75f, 1}; }

protected:
    /// What reaching the save point does: AddToHistory(), FireSavePointEvent() when fireEvent is
    /// on, then Continue(). A game's save point overrides it and uses the helpers.
    virtual void Execute();
    void AddToHistory();
    void FireSavePointEvent();

private:
    bool resuming_ = false;
};

}  // namespace flowchart
