// Plays small chapter flowcharts from tests/data/game_story/ headless, on top of the managers'
// fixture (catalogue stand-in with the single instances, services, temporary data folder): a
// chapter scene with a flowchart "Chapter" read with the game's registry, and a Record command
// that writes what the story reaches into a transcript with the frame time.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/game_commands.h"
#include "core/manager_fixture.h"
#include "engine/engine.h"
#include "flowchart/command.h"
#include "flowchart/flowchart.h"
#include "flowchart/flowchart_loader.h"

namespace game::testing_support {

/// Lines written by Record commands: the substituted text, "@" and the frame time ("line@2.03").
inline std::vector<std::string>& StoryTranscript() {
    static std::vector<std::string> lines;
    return lines;
}

class Record : public flowchart::Command {
public:
    std::string text;
    static constexpr auto Fields() { return std::tuple{engine::Field("text", &Record::text)}; }
    std::string_view TypeName() const override { return "Record"; }
    void OnEnter() override {
        flowchart::Flowchart* owner = GetFlowchart();
        StoryTranscript().push_back(
            fmt::format("{}@{:.2f}", owner->SubstituteVariables(text), owner->GetEngine().GetTime().time));
        Continue();
    }
};

inline flowchart::CommandRegistry StoryRegistry() {
    flowchart::CommandRegistry registry = GameCommandRegistry();
    registry.RegisterCommand<Record>("Record");
    return registry;
}

inline std::filesystem::path StoryFile(const std::string& name) {
    return std::filesystem::path(STORY_TEST_DATA) / "game_story" / name;
}

/// Builds the flowchart object "Chapter" from a file of tests/data/game_story/ into `scene`.
inline flowchart::Flowchart& AddChapterFlowchart(engine::Scene& scene, const std::string& file) {
    auto& chart = scene.CreateObject("Chapter").AddComponent<flowchart::Flowchart>();
    flowchart::LoadOptions options;
    options.findObject = flowchart::SceneObjectResolver(scene);
    EXPECT_TRUE(flowchart::LoadFlowchart(chart, StoryFile(file), StoryRegistry(), options)) << file;
    return chart;
}

class StoryTest : public ManagerTest {
protected:
    void SetUp() override {
        StoryTranscript().clear();
        ManagerTest::SetUp();
    }

    /// Registers a chapter scene: whatever `extra` adds (objects the flowchart names must exist
    /// before it is read), then the flowchart of `file`.
    void RegisterChapter(const std::string& sceneName, const std::string& file,
                         std::function<void(engine::Scene&)> extra = {}) {
        engine_->Scenes().Register(sceneName, [file, extra](engine::Scene& scene) {
            if (extra) extra(scene);
            AddChapterFlowchart(scene, file);
        });
    }

    /// Loads a scene and runs its first frame.
    void Enter(const std::string& sceneName) {
        ASSERT_TRUE(engine_->Scenes().LoadScene(sceneName));
        engine_->Frame(engine::Engine::kStepSeconds);
    }

    flowchart::Flowchart* Chart() const {
        engine::GameObject* object = engine_->Find("Chapter");
        return object ? object->GetComponent<flowchart::Flowchart>() : nullptr;
    }

    /// Runs a block of the chapter flowchart from its first command.
    void Run(const std::string& block) {
        ASSERT_NE(Chart(), nullptr);
        ASSERT_TRUE(Chart()->ExecuteBlock(block)) << block;
    }

    /// Events of the events file with this name, as JSON objects.
    std::vector<nlohmann::json> EventsNamed(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& event : Events())
            if (event["event"] == name) out.push_back(event);
        return out;
    }
};

}  // namespace game::testing_support
