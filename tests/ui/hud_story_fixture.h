// A chapter stand-in for the HUD's, scene state's and effects' tests: the managers' catalogue,
// then a chapter scene with whatever objects a test builds and a flowchart "Chapter" read from
// JSON text with the game's commands (and Record, which writes a transcript line with the time).
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/story_scene_fixture.h"
#include "flowchart/flowchart_loader.h"
#include "ui/ui_commands.h"

namespace game::testing_support {

class HudStoryTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        LoadCatalog();
        WaitForAnalytics();
    }

    /// Enters "S1B1C1" built by `build` (objects first) with the flowchart `json`.
    void EnterChapter(std::function<void(engine::Scene&)> build, const std::string& json) {
        engine_->Scenes().Register("S1B1C1", [build, json](engine::Scene& scene) {
            if (build) build(scene);
            auto& chart = scene.CreateObject("Chapter").AddComponent<flowchart::Flowchart>();
            flowchart::CommandRegistry registry = StoryRegistry();
            RegisterUiCommands(registry);
            flowchart::LoadOptions options;
            options.findObject = flowchart::SceneObjectResolver(scene);
            auto result = flowchart::ReadFlowchart(json, "test chapter", registry, options);
            for (const auto& error : result.errors) ADD_FAILURE() << error;
            chart.SetObjectResolver(options.findObject);
            chart.SetContent(std::move(result.content));
        });
        Enter("S1B1C1");
    }

    /// The transcript's lines without their times.
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const std::string& line : StoryTranscript()) out.push_back(line.substr(0, line.find('@')));
        return out;
    }
};

}  // namespace game::testing_support
