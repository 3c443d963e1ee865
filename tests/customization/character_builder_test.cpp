// The character builder: face lists and clamped options on enabling, set and random assembly,
// and the two commands around player figures.
#include "customization/character_builder.h"

#include <set>

#include <gtest/gtest.h>

#include "customization/character_builder_commands.h"
#include "engine/log.h"
#include "flowchart/flowchart.h"
#include "flowchart/flowchart_loader.h"
#include "story/portrait_commands.h"
#include "story/layered_stage_scene.h"

namespace game {
namespace {

class CharacterBuilderTest : public testing_stage::StageScene {
protected:
    // Content fills the builder before it wakes: it is made inactive and activated last.
    CharacterBuilder& MakeBuilder(bool active) {
        engine::GameObject& object = Scene().CreateObject("Builder");
        // The object must be inactive before the component is added. Otherwise the builder could
        // wake with empty lists and slots and clamp its options against nothing.
        object.SetActive(false);
        auto& builder = object.AddComponent<CharacterBuilder>();
        builder.hairbacks = {"hb0", "hb1", "hb2"};
        builder.hairFronts = {"hf0", "hf1", "hf2"};
        builder.clothes = {"c0", "c1"};
        builder.bodies = {"b0", "b1"};
        // There is one face list for each body: these faces belong to "b0" and the next list to
        // "b1". The first digit of a face name is its body and the second its position in the
        // list.
        builder.facesBody0 = {"f00", "f01"};
        builder.facesBody1 = {"f10", "f11"};
        for (const char* slot : {"HairBack", "Body", "Cloth", "Face", "HairFront"})
            object.CreateChild(slot).AddComponent<engine::SpriteRenderer>();
        builder.hairBackSlot = object.Find("HairBack")->GetComponent<engine::SpriteRenderer>();
        builder.bodySlot = object.Find("Body")->GetComponent<engine::SpriteRenderer>();
        builder.clothSlot = object.Find("Cloth")->GetComponent<engine::SpriteRenderer>();
        builder.faceSlot = object.Find("Face")->GetComponent<engine::SpriteRenderer>();
        builder.hairFrontSlot = object.Find("HairFront")->GetComponent<engine::SpriteRenderer>();
        // Lists and slots are complete by now, so a builder activated here wakes with its full
        // content.
        object.SetActive(active);
        return builder;
    }
    // Reads through the weak reference without a check, so the slot's renderer must still exist.
    static std::string Sprite(const engine::Weak<engine::SpriteRenderer>& slot) { return slot->sprite; }
};

TEST_F(CharacterBuilderTest, OptionsPastTheListsAreClampedWhenTheBuilderWakesAndThenUsed) {
    CharacterBuilder& builder = MakeBuilder(false);
    // With random assembly off, the command uses the four options, which makes the resulting
    // sprites predictable.
    builder.randomize = false;
    // Three hair styles allow 0 to 2, so 7 becomes 2. The clothes option -3 rises to 0, and body 5
    // falls to 1, the last of two.
    builder.hairOption = 7;
    builder.clothesOption = -3;
    builder.bodyOption = 5;
    // The face option is limited by the list of the body: body 1 has two faces, so 9 becomes 1 and
    // gives "f11".
    builder.faceOption = 9;

    CustomPotrait command;
    command.characterBuilder = flowchart::ObjectRef("Builder", &builder.gameObject());
    command.position = {1.5f, -2, 0};
    // The builder is still inactive here. Entering the command activates it, which clamps the
    // options, and then assembles the figure from the clamped values.
    command.OnEnter();
    EXPECT_TRUE(builder.gameObject().ActiveSelf());
    EXPECT_EQ(builder.gameObject().Rect().localPosition.x, 1.5f);
    EXPECT_EQ(builder.hairOption, 2);
    EXPECT_EQ(builder.clothesOption, 0);
    EXPECT_EQ(builder.bodyOption, 1);
    EXPECT_EQ(builder.faceOption, 1);
    EXPECT_EQ(Sprite(builder.hairBackSlot), "hb2");
    EXPECT_EQ(Sprite(builder.hairFrontSlot), "hf2");
    EXPECT_EQ(Sprite(builder.clothSlot), "c0");
    EXPECT_EQ(Sprite(builder.bodySlot), "b1");
    EXPECT_EQ(Sprite(builder.faceSlot), "f11");  // the face list of the chosen body
}

TEST_F(CharacterBuilderTest, ARandomAssemblyPairsHairHalvesAndTakesTheFaceOfItsBody) {
    CharacterBuilder& builder = MakeBuilder(true);
    Frame();
    // A fixed seed makes the draws repeatable, so a failure in the loop can be reproduced.
    builder.Seed(7);
    for (int i = 0; i < 20; ++i) {
        builder.RandomSwap();
        const std::string back = Sprite(builder.hairBackSlot);
        // Dropping "hb" leaves the number of the style: "hb1" gives "1", so the front must be
        // "hf1".
        EXPECT_EQ(Sprite(builder.hairFrontSlot), "hf" + back.substr(2));
        const std::string body = Sprite(builder.bodySlot);
        // Compares the body number with the first digit of the face: "b1" allows "f10" and "f11",
        // both starting with "f1".
        EXPECT_EQ(Sprite(builder.faceSlot).substr(0, 2), "f" + body.substr(1));
    }
}

TEST_F(CharacterBuilderTest, TheXKeyAssemblesANewRandomLookEachTimeItGoesDown) {
    CharacterBuilder& builder = MakeBuilder(true);
    Frame();
    builder.Seed(3);
    // The front hair is left out because it follows the back hair and would add nothing to the
    // comparison.
    auto look = [&] {
        return Sprite(builder.hairBackSlot) + Sprite(builder.bodySlot) + Sprite(builder.clothSlot) + Sprite(builder.faceSlot);
    };
    // Down and up go into separate frames. The release matters, because the key has to be up
    // before the next press can count as going down.
    auto press = [&](engine::Key key) {
        engine.GetInput().Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyDown, key));
        Frame();
        engine.GetInput().Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyUp, key));
        Frame();
    };
    // Waking alone assembles nothing: the slots stay empty until a key press or a command fills
    // them.
    EXPECT_EQ(look(), "");
    press(engine::Key::H);  // another key leaves the slots
    EXPECT_EQ(look(), "");
    std::set<std::string> looks;
    for (int i = 0; i < 12; ++i) {
        press(engine::Key::X);
        EXPECT_FALSE(Sprite(builder.bodySlot).empty());
        looks.insert(look());
    }
    EXPECT_GT(looks.size(), 1u);  // 36 looks to draw from: twelve presses do not all draw one
    const std::string held = look();
    Advance(1);  // no press, no new look
    EXPECT_EQ(look(), held);
}

// Plays one block through the game's registry, as a chapter would.
flowchart::Flowchart& Play(engine::Scene& scene, const std::string& commands) {
    auto& chart = scene.CreateObject("Chapter").AddComponent<flowchart::Flowchart>();
    flowchart::CommandRegistry registry;
    RegisterPortraitCommands(registry);
    flowchart::LoadOptions options;
    // The resolver turns a name in the JSON, such as "Builder", into an object of this scene. The
    // loader and the chart are both given it.
    options.findObject = flowchart::SceneObjectResolver(scene);
    auto result = flowchart::ReadFlowchart(
        R"({"version": 1, "blocks": [{"name": "Start", "commands": [)" + commands + "]}]}", "test", registry, options);
    // An ASSERT cannot be used in a function that returns a value, so a failed read is reported
    // here and the test goes on.
    EXPECT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
    chart.SetObjectResolver(options.findObject);
    // The content is moved out, so result.content must not be used after this line.
    chart.SetContent(std::move(result.content));
    chart.ExecuteBlock("Start");
    return chart;
}

TEST_F(CharacterBuilderTest, TheCommandsReadTheirFieldsAndDestroyPlayerRemovesTheFirstPortrait) {
    CharacterBuilder& builder = MakeBuilder(false);
    engine::GameObject& root = Scene().CreateObject("Canvas");
    // The portrait is a copy of the template under the same canvas, so the scene holds two
    // portrait controllers, and the copy is then made active.
    engine::GameObject& portrait = engine.Instantiate(BuildLayeredPortraitTemplate(root, "Template"), &root);
    portrait.SetName("Player");
    portrait.SetActive(true);
    Frame();

    // DestroyPlayer runs twice although one portrait is active. The second run has no further
    // portrait to take and must leave the template alone.
    Play(Scene(), R"({"type": "CustomPotrait", "characterBuilder": "Builder", "position": [3, 4, 0]},
                     {"type": "DestroyPlayer"}, {"type": "DestroyPlayer"})");
    Frame();
    EXPECT_EQ(builder.gameObject().Rect().localPosition.y, 4.0f);
    EXPECT_FALSE(Sprite(builder.bodySlot).empty());  // assembled at random
    EXPECT_EQ(engine.FindObjectOfType<CharacterPortraitPrefabController>(), nullptr);
    // The template stays: only active portraits are found.
    EXPECT_NE(Scene().FindDeep("Template"), nullptr);
}

}  // namespace
}  // namespace game
