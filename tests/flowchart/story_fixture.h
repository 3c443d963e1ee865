// Plays small flowcharts headless: a fresh engine on a temporary data folder, a scene holding
// a flowchart (and a save manager), a stepped 60 Hz clock, and test commands that write what
// the story does into a transcript.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "flowchart/command_registry.h"
#include "flowchart/flowchart.h"
#include "flowchart/flowchart_loader.h"
#include "flowchart/save_manager.h"

namespace story_test {

/// Lines written by Record commands, in order: the substituted text, "@" and the frame time in
/// seconds with two decimals ("line@1.00").
inline std::vector<std::string>& Transcript() {
    static std::vector<std::string> lines;
    return lines;
}

/// Writes its text (after substitution) to the transcript and goes on.
class Record : public flowchart::Command {
public:
    std::string text;
    static constexpr auto Fields() { return std::tuple{engine::Field("text", &Record::text)}; }
    std::string_view TypeName() const override { return "Record"; }
    void OnEnter() override {
        auto* flowchart = GetFlowchart();
        Transcript().push_back(fmt::format("{}@{:.2f}", flowchart->SubstituteVariables(text),
                                           flowchart->GetEngine().GetTime().time));
        Continue();
    }
};

/// Waits until the test releases it through Release(); counts its exits.
class Hold : public flowchart::Command {
public:
    static constexpr auto Fields() { return std::tuple{}; }
    std::string_view TypeName() const override { return "Hold"; }
    void OnEnter() override { release = ContinueCallback(); }
    void OnExit() override { ++exits; }
    void Release() {
        if (release) release();
    }
    std::function<void()> release;
    int exits = 0;
};

inline flowchart::CommandRegistry TestRegistry() {
    flowchart::CommandRegistry registry = flowchart::StandardRegistry();
    registry.RegisterCommand<Record>("Record");
    registry.RegisterCommand<Hold>("Hold");
    return registry;
}

inline std::filesystem::path DataFile(const std::string& name) {
    return std::filesystem::path(STORY_TEST_DATA) / "flowchart" / name;
}

class StoryTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "story-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataFolder = pattern;
        Transcript().clear();
        engine::log::SetEcho(false);
    }
    void TearDown() override {
        engine.reset();
        engine::log::SetEcho(true);
        std::filesystem::remove_all(dataFolder);
    }

    /// A fresh engine on the data folder (an earlier one is torn down first) whose scene "Story"
    /// holds the flowchart object "Story" and, when asked, a "SaveManager". With a file, the
    /// flowchart is loaded from tests/data/flowchart/<file>. The scene is loaded and one frame run.
    void Boot(const std::string& file = {}, bool saveManager = false) {
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{dataFolder});
        engine->Scenes().Register("Story", [file, saveManager](engine::Scene& scene) {
            auto& story = scene.CreateObject("Story").AddComponent<flowchart::Flowchart>();
            if (saveManager) scene.CreateObject("SaveManager").AddComponent<flowchart::SaveManager>();
            if (!file.empty()) {
                flowchart::LoadOptions options;
                options.findObject = flowchart::SceneObjectResolver(scene);
                EXPECT_TRUE(flowchart::LoadFlowchart(story, DataFile(file), TestRegistry(), options));
            }
        });
        engine->Scenes().LoadScene("Story");
        engine->Frame(engine::Engine::kStepSeconds);
        flowchart = engine->Find("Story")->GetComponent<flowchart::Flowchart>();
    }

    flowchart::SaveManager* Manager() const { return flowchart::SaveManager::Instance(); }

    std::filesystem::path dataFolder;
    std::unique_ptr<engine::Engine> engine;
    flowchart::Flowchart* flowchart = nullptr;
};

}  // namespace story_test
