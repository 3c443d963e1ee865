// The story list: one card per story with its name, cover and reading position. Entered right
// after a finished chapter, it hands over to the book panel with the chapter feedback instead.
#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_base_handler.h"

namespace game {

class StoryDataHandler final : public UIBaseHandler {
public:
    /// One story card of the list (a record of the panel, not the progress file's StoryData).
    struct StoryData {
        std::string _storyName;
        engine::Weak<engine::Image> _storyImage;
        engine::Weak<engine::Text> _storyStatusText;
        engine::Weak<engine::Text> _storyTitleText;
        engine::Weak<engine::GameObject> _storyPanel;
    };
    std::vector<StoryData> _storyData;
    int index = 0;  // position of the current story

    void EnterState() override;
    void ExitState() override;
    /// Writes the first card's reading position: "Chapter <n> of <chapters>".
    void SetStoryUIData();
    /// After a finished chapter: the feedback popup over the book panel, at the book's new chapter.
    void LoadChapterPanelOnLavelEnd();
    std::string TypeName() const override { return "StoryDataHandler"; }
};

}  // namespace game
