// The command that deletes every chapter slot of the book, so that the chapters that follow
// start from their beginning instead of resuming an old place.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"

namespace game {

class ResetSaveOnChapterStart : public flowchart::Command {
public:
    std::string saveDataKey;  // the last key it deleted

    static constexpr auto Fields() {
        return std::tuple{engine::Field("saveDataKey", &ResetSaveOnChapterStart::saveDataKey)};
    }

    std::string_view TypeName() const override { return "ResetSaveOnChapterStart"; }
    /// Deletes each chapter's existing slot (emptying the history with it) and continues. With no
    /// save manager in the scene nothing can be deleted: one error line, and the story goes on,
    /// since stopping would leave the player in a stalled chapter for a missing scene object.
    void OnEnter() override;
    engine::Color GetButtonColor() const override { return {255 / 255.f, 65 / 255.f, 112 / 255.f, 245 / 255.f}; }
};

}  // namespace game
