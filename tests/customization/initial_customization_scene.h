// A chapter scene for the customisation flows, on top of the story fixture (managers, shipped
// appearance content, temporary data folder): a layered "Player" on a layered "Stage", the
// first customisation's three panels and reconfirm panel, two situational panels and the
// overarching menu, each a holder with a hidden root whose first button is its confirm button,
// and a flowchart "Chapter" from tests/data/customization/ read with the game's story registry.
// Panels have no preview animation, so the arrows show the next item at once.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/story_scene_fixture.h"
#include "customization/character_new.h"
#include "customization/customization_commands.h"
#include "customization/initial_customization.h"
#include "customization/overarching_customization.h"
#include "customization/situational_customization.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flowchart/flowchart.h"
#include "flowchart/flowchart_loader.h"
#include "story/layered_portrait_controller.h"

namespace game::testing_support {

class CustomizationTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        LoadCatalog();
        WaitForAnalytics();  // events are sent once the service's start-up check is done
    }

    /// Builds the scene "S1B1C1" from `file` and enters it.
    void EnterChapter(const std::string& file, std::function<void(engine::Scene&)> extra = {}) {
        engine_->Scenes().Register("S1B1C1", [this, file, extra](engine::Scene& scene) {
            auto& player = scene.CreateObject("Player").AddComponent<CharacterNew>();
            player.nameText = "Player";
            scene.CreateObject("Mira").AddComponent<CharacterNew>().nameText = "Mira";
            engine::GameObject& stageObject = scene.CreateObject("Stage");
            stageObject.AddComponent<PortraitControllerNewNew>();
            stageObject.CreateChild("Portraits");
            engine::GameObject& ui = scene.CreateObject("Panels");
            tone_ = &Add<CharacterCustomizationBodyToneUIHandler>(ui, "BodyTonePanel", [](auto& p) { p.ChooseBodyTone(); });
            hair_ = &Add<CharacterCustomizationHairsUIHandler>(ui, "HairPanel", [](auto& p) { p.ChoosePlayerHair(); });
            hair_->isOverrarchingCustomization = false;
            outfit_ = &Add<CharacterCustomizationOutfitUIHandler>(ui, "OutfitPanel", [](auto& p) { p.ChooseOutFit(); });
            outfit_->isOverrarchingCustomization = false;
            reconfirm_ = &Add<CharacterCustomizationReconfirmUI>(ui, "ReconfirmPanel", [](auto& p) { p.OnConfirmButtonClick(); });
            situationalHair_ = &Add<SituationalCharacterCustomizationUIHandler_Hairs>(
                ui, "SituationalHairPanel", [](auto& p) { p.ChooseSituationalCharacterHair(); });
            situationalHair_->root = &situationalHair_->gameObject();
            situationalHair_->root.Get()->Child(0)->SetActive(true);
            situationalHair_->gameObject().SetActive(false);
            if (extra) extra(scene);

            auto& chart = scene.CreateObject("Chapter").AddComponent<flowchart::Flowchart>();
            flowchart::LoadOptions options;
            options.findObject = flowchart::SceneObjectResolver(scene);
            flowchart::CommandRegistry registry = StoryRegistry();
            RegisterCustomizationCommands(registry);
            const auto path = std::filesystem::path(STORY_TEST_DATA) / "customization" / file;
            EXPECT_TRUE(flowchart::LoadFlowchart(chart, path, registry, options)) << file;
        });
        Enter("S1B1C1");
    }

    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine_->Frame(engine::Engine::kStepSeconds);
    }
    /// Presses the first button of a panel (its confirm button).
    static void Confirm(engine::Component& panel) {
        panel.gameObject().GetComponentInChildren<engine::Button>(true)->Press();
    }
    CharacterNew& Player() const { return *engine_->Find("Player")->GetComponent<CharacterNew>(); }
    PlayerCustomizationSO& Looks() const { return *Data()._playerCustomizationData; }

    CharacterCustomizationBodyToneUIHandler* tone_ = nullptr;
    CharacterCustomizationHairsUIHandler* hair_ = nullptr;
    CharacterCustomizationOutfitUIHandler* outfit_ = nullptr;
    CharacterCustomizationReconfirmUI* reconfirm_ = nullptr;
    SituationalCharacterCustomizationUIHandler_Hairs* situationalHair_ = nullptr;

private:
    template <class Panel>
    Panel& Add(engine::GameObject& parent, const std::string& name, std::function<void(Panel&)> confirm) {
        engine::GameObject& holder = parent.CreateChild(name);
        auto& panel = holder.AddComponent<Panel>();
        engine::GameObject& root = holder.CreateChild(name + "Root");
        panel.root = &root;
        auto& button = root.CreateChild(name + "Confirm").AddComponent<engine::Button>();
        button.onClick.Add(&button, [&panel, confirm] { confirm(panel); });
        root.SetActive(false);
        return panel;
    }
};

}  // namespace game::testing_support
