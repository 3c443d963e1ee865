// A chapter scene for the story presentation tests, on top of the managers' fixture: the game's
// dialogue box (writer, input, animator with its hidden measuring text, skeleton), the game's menu
// of three option buttons with price badges, a character "Mira", and a flowchart "Chapter" read
// from tests/data/story/ with the story registry. Lines break only at "\n" in the measuring text,
// so a text's rendered line count is its number of lines whatever the font.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/story_scene_fixture.h"
#include "engine/font.h"
#include "engine/game_object.h"
#include "engine/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flowchart/character.h"
#include "flowchart/flowchart_loader.h"
#include "flowchart/writer.h"
#include "story/dialog_input_new.h"
#include "story/menu_dialog_new.h"
#include "story/say_dialog_new.h"
#include "story/story_commands.h"
#include "story/writer_animator_player.h"

namespace game::testing_support {

inline void BuildBoxScene(engine::Scene& scene, const std::string& file) {
    auto& mira = scene.CreateObject("Mira").AddComponent<flowchart::Character>();
    mira.nameText = "Mira";

    engine::GameObject& ui = scene.CreateObject("UI");
    ui.AddComponent<engine::Canvas>();
    engine::GameObject& box = ui.CreateChild("SayDialog");
    box.Rect().anchoredPosition = {0, -700};
    box.Rect().sizeDelta = {1000, 400};
    auto& canvas = box.AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    auto& group = box.AddComponent<engine::CanvasGroup>();
    box.AddComponent<engine::Image>();
    auto& name = box.CreateChild("NameText").AddComponent<engine::Text>();
    auto& story = box.CreateChild("StoryText").AddComponent<engine::Text>();
    auto& dummy = box.CreateChild("StoryTextDummy").AddComponent<engine::Text>();
    story.gameObject().Rect().sizeDelta = dummy.gameObject().Rect().sizeDelta = {900, 300};
    story.wrap = dummy.wrap = false;
    dummy.gameObject().SetActive(false);
    auto& skeleton = box.AddComponent<engine::SkeletonGraphic>();
    for (const char* clip : {WriterAnimatorPlayer::A_0_1, WriterAnimatorPlayer::A_0_2, WriterAnimatorPlayer::A_0_3,
                             WriterAnimatorPlayer::A_1_2, WriterAnimatorPlayer::A_1_3, WriterAnimatorPlayer::A_1_0,
                             WriterAnimatorPlayer::A_2_3, WriterAnimatorPlayer::A_2_1, WriterAnimatorPlayer::A_2_0,
                             WriterAnimatorPlayer::A_3_2, WriterAnimatorPlayer::A_3_1, WriterAnimatorPlayer::A_3_0})
        skeleton.SetAnimationDuration(clip, 0.3);
    box.AddComponent<flowchart::Writer>().writingSpeed = 0;
    box.AddComponent<DialogInputNew>();
    auto& say = box.AddComponent<SayDialogNew>();
    say.nameText = &name;
    say.storyText = &story;
    say.mCanvasGroup = &group;
    auto& animator = box.AddComponent<WriterAnimatorPlayer>();
    animator.skeletonGraphic = &skeleton;
    animator.canvas = &canvas;
    animator.mSayDialog = &say;
    animator.animDuration = 0.3f;
    animator.dialogTextDummy = &dummy;

    engine::GameObject& menu = ui.CreateChild("MenuDialog");
    menu.Rect().sizeDelta = {800, 600};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& option = menu.CreateChild("Option" + std::to_string(i));
        option.Rect().anchoredPosition = {0, 200.0f - static_cast<float>(i) * 150};
        option.Rect().sizeDelta = {700, 120};
        option.AddComponent<engine::Image>();
        option.AddComponent<engine::Button>();
        option.CreateChild("Label").AddComponent<engine::Text>().raycastTarget = false;
        option.CreateChild("PriceBadge").CreateChild("PriceText").AddComponent<engine::Text>();
    }
    menu.CreateChild("Timer").AddComponent<engine::Slider>();
    menu.AddComponent<MenuDialogNew>();
    engine::GameObject& premiumLook = ui.CreateChild("PremiumLook");
    premiumLook.AddComponent<engine::Image>().sprite = "story_option_premium";
    premiumLook.AddComponent<engine::Button>();
    premiumLook.CreateChild("Label").AddComponent<engine::Text>().font.bold = true;
    premiumLook.SetActive(false);

    auto& chart = scene.CreateObject("Chapter").AddComponent<flowchart::Flowchart>();
    flowchart::LoadOptions options;
    options.findObject = flowchart::SceneObjectResolver(scene);
    flowchart::CommandRegistry registry = StoryCommandRegistry();
    registry.RegisterCommand<Record>("Record");
    EXPECT_TRUE(flowchart::LoadFlowchart(chart, std::filesystem::path(STORY_TEST_DATA) / "story" / file, registry, options))
        << file;
}

class BoxTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        engine_->SetService<engine::FontMetrics>(std::make_shared<engine::FreeTypeFonts>());
        engine::EventSystem::Of(*engine_);
        LoadCatalog();
    }

    /// Enters the box scene with the flowchart of `file` and runs its first frame.
    void EnterStory(const std::string& file) {
        engine_->Scenes().Register("Story", [file](engine::Scene& scene) { BuildBoxScene(scene, file); });
        Enter("Story");
    }

    void Advance(double seconds) { engine_->Advance(seconds); }
    /// Enters the box scene of box.json and says its block `block` through in one frame, as a skip
    /// does: the writer instant and past every wait for a tap.
    void SkipThroughInOneFrame(const char* block) {
        EnterStory("box.json");
        auto& writer = Get<flowchart::Writer>("SayDialog");
        writer.instant = true;
        writer.instantSkipsInputWaits = true;
        Chart()->ExecuteBlockAtEndOfFrame(*Chart()->FindBlock(block));
        engine_->Frame(engine::Engine::kStepSeconds);
    }
    void TapScreen() {
        auto& input = engine_->GetInput();
        input.Push(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerDown, {540, 1700}));
        engine_->Frame(engine::Engine::kStepSeconds);
        input.Push(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerUp, {540, 1700}));
        engine_->Frame(engine::Engine::kStepSeconds);
    }

    template <class T>
    T& Get(const std::string& objectName) {
        engine::GameObject* object = engine_->Scenes().ActiveScene()->FindDeep(objectName);
        EXPECT_NE(object, nullptr) << objectName;
        return *object->GetComponent<T>();
    }
    SayDialogNew& Say() { return Get<SayDialogNew>("SayDialog"); }
    WriterAnimatorPlayer& Animator() { return Get<WriterAnimatorPlayer>("SayDialog"); }
    MenuDialogNew& Menu() { return Get<MenuDialogNew>("MenuDialog"); }
    /// The animation on the box's track 0, or "" when none was played.
    std::string Playing() {
        const engine::TrackEntry* entry = Get<engine::SkeletonGraphic>("SayDialog").State().GetCurrent(0);
        return entry ? entry->animation : std::string();
    }
    std::string StoryText() { return Get<engine::Text>("StoryText").text; }
    std::string NameText() { return Get<engine::Text>("NameText").text; }
};

}  // namespace game::testing_support
