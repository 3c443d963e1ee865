// A chapter-like scene for the stage and portrait tests: a canvas with a stage of three
// positions ("Left", "Middle", "Right"), its portrait canvas and a layered portrait template,
// a preferences store on a temporary folder, and layered characters made on demand. Frames are
// stepped at the engine's fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "customization/character_new.h"
#include "customization/layered_portrait.h"
#include "customization/layered_portrait_template.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "flowchart/portrait.h"

namespace game::testing_stage {

class StageScene : public ::testing::Test {
protected:
    StageScene() {
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("stage-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine.SetService(std::make_shared<engine::Preferences>(folder_ / "preferences.json"));
        engine.Scenes().Register("S", [](engine::Scene&) {});
        engine.Scenes().LoadScene("S");
        Frame();
    }
    ~StageScene() override {
        engine.Scenes().UnloadAll();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    engine::Scene& Scene() { return *engine.Scenes().ActiveScene(); }
    void Frame() { engine.Frame(engine::Engine::kStepSeconds); }
    void Advance(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) Frame();
    }

    /// Builds the stage object with `Stage` (a stage type taking portraitPrefab) and runs a frame.
    template <class Stage>
    Stage& MakeStage() {
        engine::GameObject& root = Scene().CreateObject("StageCanvas");
        root.AddComponent<engine::Canvas>();
        engine::GameObject& object = root.CreateChild("Stage");
        object.Rect().Stretch();
        const auto position = [&](const char* name, float x) {
            engine::GameObject& p = object.CreateChild(name);
            p.Rect().anchoredPosition = {x, 80};
            p.Rect().sizeDelta = {640, 1100};
        };
        position("Left", -270);
        position("Middle", 0);
        position("Right", 270);
        portraits = &object.CreateChild("Portraits");
        portraits->Rect().Stretch();
        engine::GameObject& portraitTemplate = BuildLayeredPortraitTemplate(root, "LayeredPortrait");
        portraitTemplate.Rect().sizeDelta = {640, 1100};
        auto& stage = object.AddComponent<Stage>();
        stage.portraitCanvas = portraits;
        stage.defaultPosition = object.Find("Middle");
        stage.portraitPrefab = &portraitTemplate;
        Frame();
        return stage;
    }

    /// A layered character named `name` whose profile (and first portrait) is `name`_neutral.
    CharacterNew& MakeCharacter(const std::string& name) {
        auto& character = Scene().CreateObject(name).AddComponent<CharacterNew>();
        character.nameText = name;
        character.portraits = {name + "_neutral", name + "_happy"};
        character.profileSprite = name + "_neutral";
        character.hairBackImage = name + "_hair_back";
        character.hairFrontImage = name + "_hair_front";
        character.faceImage = name + "_face";
        character.bodyImage = name + "_body";
        character.clothImage = name + "_cloth";
        return character;
    }

    engine::Preferences& Prefs() { return *engine.Service<engine::Preferences>(); }
    static engine::Image& ImageOf(flowchart::Character& who) { return *who.state.portraitImage.Get(); }
    static CharacterPortraitPrefabController& PortraitOf(flowchart::Character& who) {
        return *ImageOf(who).gameObject().GetComponent<CharacterPortraitPrefabController>();
    }

    engine::Engine engine;
    engine::GameObject* portraits = nullptr;

private:
    std::filesystem::path folder_;
};

}  // namespace game::testing_stage
