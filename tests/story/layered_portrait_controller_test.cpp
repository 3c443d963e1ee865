// The layered stage: portrait objects per character, fades and scales in and out, replace,
// waiting requests, the customisation portrait, re-dressing on the done events, and the
// player's own faces in PortraitNew.
#include "story/layered_portrait_controller.h"

#include <gtest/gtest.h>

#include "customization/layered_portrait_events.h"
#include "layered_stage_scene.h"
#include "story/portrait_commands.h"
#include "story/stage_new_layered.h"

namespace game {
namespace {

using flowchart::DisplayType;

// Tests send requests to a LayeredStage through Run, which counts finished requests in
// completions, then step time with Advance and read the result from the character's own portrait
// image. Nothing moves between frames, so a check placed straight after Run sees what the stage
// did at once, and one after Advance sees the state at that time. Alpha, ScaleOf and Where
// dereference state.portraitImage, so a character must have been shown before they are used.
// Durations are chosen around a 0.5 s fade, a 1 s move and a 0.9 s face delay; changing those
// defaults means changing the Advance values too.
class LayeredStageTest : public testing_stage::StageScene {
protected:
    void SetUp() override { stage = &MakeStage<LayeredStage>(); }

    // Leaving out the position or portrait leaves the choice to the stage: a first show then ends
    // on the character's neutral face, and a replace ends where the replaced character stood.
    std::shared_ptr<PortraitOptionsNew> Request(flowchart::Character& who, DisplayType display, const char* to = "",
                                                const char* portrait = "") {
        auto options = std::make_shared<PortraitOptionsNew>();
        options->character = &who;
        options->display = display;
        options->toPosition = stage->GetPosition(to);
        options->portrait = portrait;
        return options;
    }
    void Run(std::shared_ptr<flowchart::PortraitOptions> options) {
        // The callback may run inside this call or in a later frame. Requests without
        // waitUntilFinished are expected to complete before it returns.
        stage->RunPortraitCommand(std::move(options), [this] { ++completions; });
    }
    float Alpha(flowchart::Character& who) { return ImageOf(who).color.a; }
    float ScaleOf(flowchart::Character& who) { return ImageOf(who).gameObject().Rect().localScale.y; }
    // Both this and PositionOf go through PivotOnCanvas, so a portrait and a stage position can be
    // compared although they have different parents.
    engine::Vec2 Where(flowchart::Character& who) { return flowchart::PivotOnCanvas(ImageOf(who).gameObject()); }
    engine::Vec2 PositionOf(const char* name) { return flowchart::PivotOnCanvas(*stage->GetPosition(name)); }

    LayeredStage* stage = nullptr;
    // Never reset within a test; gtest builds a new fixture for each test, so counting starts at
    // 0.
    int completions = 0;
};

TEST_F(LayeredStageTest, ShowingTwiceReusesTheObjectAndOnlyMovesWhenTheFaceIsAlreadyShown) {
    CharacterNew& ada = MakeCharacter("Ada");
    Run(Request(ada, DisplayType::Show, "Left"));
    EXPECT_EQ(completions, 1);
    Advance(1.2);
    // The address is kept to prove that the second show works on this very object and not on an
    // equal copy.
    engine::GameObject* object = &ImageOf(ada).gameObject();
    EXPECT_EQ(object->name(), "Ada");
    EXPECT_EQ(Alpha(ada), 1.0f);
    EXPECT_EQ(ScaleOf(ada), 1.0f);
    EXPECT_EQ(PortraitOf(ada).hairBackSlot->sprite, "Ada_hair_back");
    EXPECT_EQ(PortraitOf(ada).faceSlot->sprite, "Ada_neutral");
    EXPECT_EQ(Where(ada), PositionOf("Left"));

    auto again = Request(ada, DisplayType::Show, "Right");
    again->move = true;
    Run(again);
    EXPECT_EQ(Alpha(ada), 1.0f);  // same face, fully shown: no fade
    // 1.1 s is 66 frames, just past the 1 s (60 frame) move.
    Advance(1.1);
    EXPECT_EQ(&ImageOf(ada).gameObject(), object);
    EXPECT_EQ(stage->CharacterPrefabs().size(), 1u);
    EXPECT_EQ(Where(ada), PositionOf("Right"));
}

TEST_F(LayeredStageTest, HidingShrinksAndFadesOnlyThatCharacterAndShowingAgainRestoresIt) {
    CharacterNew& ada = MakeCharacter("Ada");
    CharacterNew& bo = MakeCharacter("Bo");
    Run(Request(ada, DisplayType::Show, "Left"));
    Run(Request(bo, DisplayType::Show, "Right"));
    Advance(1);
    Run(Request(ada, DisplayType::Hide));
    // 36 frames, enough for the 0.5 s fade of 30 frames to end.
    Advance(0.6);
    EXPECT_EQ(Alpha(ada), 0.0f);
    // A hidden portrait stops at 0.9 of its size, not at zero, so the next show has to scale it
    // back up as well as fade it in.
    EXPECT_FLOAT_EQ(ScaleOf(ada), 0.9f);
    EXPECT_FALSE(ada.state.onScreen);
    EXPECT_FALSE(stage->IsOnStage(ada));
    EXPECT_EQ(Alpha(bo), 1.0f);
    EXPECT_TRUE(stage->IsOnStage(bo));

    Run(Request(ada, DisplayType::Show, "Left"));
    Advance(0.6);
    EXPECT_EQ(Alpha(ada), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(ada), 1.0f);
    // Hiding keeps the object in the list, and showing Ada again reuses it: still one each for Ada
    // and Bo.
    EXPECT_EQ(stage->CharacterPrefabs().size(), 2u);
}

TEST_F(LayeredStageTest, ANewFaceCrossFadesAfterTheFaceDelay) {
    CharacterNew& ada = MakeCharacter("Ada");
    Run(Request(ada, DisplayType::Show, "Middle"));
    Advance(1.2);
    Run(Request(ada, DisplayType::Show, "Middle", "Ada_happy"));
    CharacterPortraitPrefabController& portrait = PortraitOf(ada);
    // 48 frames, short of the 54 that make up the delay. The next step brings the total to 72
    // frames, 0.3 s past it.
    Advance(0.8);
    EXPECT_EQ(portrait.faceSlot->sprite, "Ada_neutral");  // still waiting for the 0.9 s delay
    Advance(0.4);
    // The slots trade roles: the face slot ends with the new sprite at full alpha, while the swap
    // slot keeps the old one.
    EXPECT_EQ(portrait.faceSlot->sprite, "Ada_happy");
    EXPECT_EQ(portrait.faceSwapSlot->sprite, "Ada_neutral");
    EXPECT_EQ(portrait.faceSlot->color.a, 1.0f);
    EXPECT_EQ(ada.state.portrait, "Ada_happy");
}

TEST_F(LayeredStageTest, ReplaceShowsTheNewCharacterWhereTheOldStoodAndHidesTheOld) {
    CharacterNew& ada = MakeCharacter("Ada");
    CharacterNew& bo = MakeCharacter("Bo");
    Run(Request(ada, DisplayType::Show, "Right"));
    Advance(1);
    // No position is given, so Bo can only reach "Right" by taking over Ada's place.
    auto replace = Request(bo, DisplayType::Replace);
    replace->replacedCharacter = &ada;
    Run(replace);
    Advance(1.2);
    EXPECT_EQ(Where(bo), PositionOf("Right"));
    EXPECT_EQ(Alpha(bo), 1.0f);
    EXPECT_EQ(Alpha(ada), 0.0f);
    EXPECT_FALSE(ada.state.onScreen);
    EXPECT_TRUE(stage->IsOnStage(bo));
}

TEST_F(LayeredStageTest, AWaitingRequestCompletesAfterTheFadeNotTheMove) {
    CharacterNew& ada = MakeCharacter("Ada");
    auto options = Request(ada, DisplayType::Show, "Right");
    // Start and target must differ, or the last check could not tell a running move from a
    // finished one.
    options->fromPosition = stage->GetPosition("Left");
    options->move = true;
    options->waitUntilFinished = true;
    Run(options);
    // 27 frames, 3 short of the fade's end. The next 6 make 33, past the fade but far from the
    // move's 60.
    Advance(0.45);
    EXPECT_EQ(completions, 0);
    Advance(0.1);  // the 0.5 s fade is over; the 1 s move still runs
    EXPECT_EQ(completions, 1);
    EXPECT_NE(Where(ada), PositionOf("Right"));
}

TEST_F(LayeredStageTest, RequestsThatCannotApplyCompleteAtOnce) {
    CharacterNew& ada = MakeCharacter("Ada");
    Run(Request(ada, DisplayType::Hide));     // not on screen
    Run(Request(ada, DisplayType::Replace));  // nobody to replace
    Run(std::make_shared<PortraitOptionsNew>());
    // No frame has been stepped, so all three completed inside Run. A request that is turned down
    // must still call back, or a story waiting on it would stop, and it must not leave a portrait
    // object behind.
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(stage->CharacterPrefabs().empty());
}

// Relies on StageScene starting from an emptied preferences folder, so that kCharacterInitKey is
// not yet set. Ada is shown first to put an owned portrait under the same canvas, which the search
// has to pass over.
TEST_F(LayeredStageTest, BeforeTheFirstCustomisationAnUnownedPortraitIsTakenOverButNoCharactersOwn) {
    CharacterNew& ada = MakeCharacter("Ada");
    Run(Request(ada, DisplayType::Show, "Left"));
    // The customisation portrait: a portrait under the canvas that no character owns.
    engine::GameObject& custom = engine.Instantiate(*stage->portraitPrefab.Get(), portraits);
    custom.SetName("CustomisationPortrait");
    custom.SetActive(true);
    Frame();

    CharacterNew& player = MakeCharacter("Player");
    Run(Request(player, DisplayType::Show, "Right"));
    EXPECT_EQ(&ImageOf(player).gameObject(), &custom);
    EXPECT_EQ(custom.name(), "Player");
    EXPECT_EQ(ImageOf(ada).gameObject().name(), "Ada");

    CharacterNew& bo = MakeCharacter("Bo");  // nothing left to take: Bo gets an object of his own
    Run(Request(bo, DisplayType::Show, "Middle"));
    EXPECT_NE(&ImageOf(bo).gameObject(), &ImageOf(ada).gameObject());
    EXPECT_NE(&ImageOf(bo).gameObject(), &custom);
}

TEST_F(LayeredStageTest, AfterTheFirstCustomisationEveryCharacterGetsItsOwnObject) {
    CharacterNew& ada = MakeCharacter("Ada");
    Run(Request(ada, DisplayType::Show, "Left"));
    engine::GameObject& custom = engine.Instantiate(*stage->portraitPrefab.Get(), portraits);
    custom.SetActive(true);
    // The call goes by method name, hence the assertion that it was found: without it the key
    // stays unset and the rest of the test would check the wrong case.
    ASSERT_TRUE(flowchart::OperationTarget::CallOn(stage->gameObject(), "CharacterCustomisationDone"));
    EXPECT_EQ(Prefs().GetInt(kCharacterInitKey), 1);

    CharacterNew& player = MakeCharacter("Player");
    Run(Request(player, DisplayType::Show, "Right"));
    EXPECT_NE(&ImageOf(player).gameObject(), &custom);
    // One object for Ada and one for Player; the unowned portrait is not counted.
    EXPECT_EQ(stage->CharacterPrefabs().size(), 2u);
}

TEST_F(LayeredStageTest, ADoneEventReDressesOnlyTheObjectNamedLikeTheCharacter) {
    CharacterNew& ada = MakeCharacter("Ada");
    CharacterNew& bo = MakeCharacter("Bo");
    Run(Request(ada, DisplayType::Show, "Left"));
    Run(Request(bo, DisplayType::Show, "Right"));
    Advance(1);
    ada.SetHairFrontImage("short_front");
    ada.SetClothImage("gown");
    // No frame follows before the checks, so the portrait has to be re-dressed during Raise
    // itself.
    LayeredPortraitEvents::situationalCustomizationDone.Raise(&ada, stage);
    EXPECT_EQ(PortraitOf(ada).hairFrontSlot->sprite, "short_front");
    EXPECT_EQ(PortraitOf(ada).clothSlot->sprite, "gown");
    EXPECT_EQ(PortraitOf(bo).clothSlot->sprite, "Bo_cloth");

    ada.SetClothImage("jacket");
    LayeredPortraitEvents::overarchingCustomizationDone.Raise(&ada, stage);
    EXPECT_EQ(PortraitOf(ada).clothSlot->sprite, "jacket");

    CharacterNew& stranger = MakeCharacter("Stranger");  // no portrait object: nothing changes
    stranger.SetClothImage("cape");
    LayeredPortraitEvents::overarchingCustomizationDone.Raise(&stranger, stage);
    EXPECT_EQ(PortraitOf(ada).clothSlot->sprite, "jacket");
    EXPECT_EQ(PortraitOf(bo).clothSlot->sprite, "Bo_cloth");
}

// Reaches the options a PortraitNew command hands to its stage.
class PortraitNewOptions : public PortraitNew {
public:
    // The cast gives null if the command makes options of another type, which is why the test
    // asserts on the pointer before reading it.
    std::shared_ptr<PortraitOptionsNew> For(flowchart::Stage& stage) {
        return std::dynamic_pointer_cast<PortraitOptionsNew>(MakeOptions(stage));
    }
};

TEST_F(LayeredStageTest, PortraitNewGivesThePlayerTheirOwnFaceOfTheAuthoredExpression) {
    CharacterNew& player = MakeCharacter("Player");
    // Replaces the faces from MakeCharacter. The authored "face_tone1_happy" is not in this list;
    // its counterpart with the same expression, "face_tone2_happy", is what the command should
    // pick.
    player.portraits = {"face_tone2_neutral", "face_tone2_happy", "face_tone2_sad"};
    CharacterNew& ada = MakeCharacter("Ada");

    PortraitNewOptions command;
    command.character = flowchart::ObjectRef("Player", &player.gameObject());
    command.characterNew = flowchart::ObjectRef("Player", &player.gameObject());
    command.display = DisplayType::Show;
    command.portrait = "face_tone1_happy";  // authored with the first skin tone
    command.toPosition = "left";
    command.background = "beach";
    command.faceChangeDelay = 0.4f;
    auto options = command.For(*stage);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->portrait, "face_tone2_happy");
    EXPECT_EQ(options->backgroundSprite, "beach");
    EXPECT_EQ(options->faceChangeDelay, 0.4f);
    // The command says "left" while the stage's object is named "Left", so the lookup has to
    // ignore case.
    EXPECT_EQ(options->toPosition.Get(), stage->GetPosition("Left"));

    command.display = DisplayType::Hide;  // only a show picks the player's face
    EXPECT_EQ(command.For(*stage)->portrait, "face_tone1_happy");

    command.display = DisplayType::Show;  // another character keeps the authored sprite
    // Only character changes; characterNew still refers to Player. The choice of face therefore
    // follows character.
    command.character = flowchart::ObjectRef("Ada", &ada.gameObject());
    EXPECT_EQ(command.For(*stage)->portrait, "face_tone1_happy");
}

// Plain options lack the layered fields, so the stage has to supply them; the results should match
// those of layered requests, down to the 0.9 scale when hidden.
TEST_F(LayeredStageTest, PlainRequestsAreTakenWithTheStagesLayeredDefaults) {
    CharacterNew& ada = MakeCharacter("Ada");
    stage->Show(ada, "Middle");  // the runtime's short form makes plain options
    Advance(0.6);
    EXPECT_EQ(Alpha(ada), 1.0f);
    stage->Hide(ada, "Left");
    // Hiding towards a position also moves the portrait, so this waits out the 1 s move and not
    // just the fade.
    Advance(1.1);
    EXPECT_FLOAT_EQ(ScaleOf(ada), 0.9f);
    EXPECT_EQ(Where(ada), PositionOf("Left"));
}

}  // namespace
}  // namespace game
