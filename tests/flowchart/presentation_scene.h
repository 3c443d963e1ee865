// A small story scene for the presentation tests: a flowchart, two characters, a say dialogue
// with its writer and input, a menu of five option buttons with a countdown, and a stage with
// three positions. Played headless by the engine's driver with a stepped clock.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio_backend.h"
#include "engine/engine.h"
#include "engine/headless/headless_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flowchart/character.h"
#include "flowchart/command_registry.h"
#include "flowchart/dialog_input.h"
#include "flowchart/flowchart.h"
#include "flowchart/flowchart_loader.h"
#include "flowchart/menu_dialog.h"
#include "flowchart/say_dialog.h"
#include "flowchart/stage.h"
#include "flowchart/view.h"
#include "flowchart/writer.h"

namespace presentation_test {

// The root folder comes from the build as a macro, so the tests do not depend on the directory
// they are run from.
inline std::filesystem::path DataFile(const std::string& name) {
    return std::filesystem::path(STORY_TEST_DATA) / "flowchart" / "presentation" / name;
}

inline flowchart::CommandRegistry Registry() { return flowchart::StandardRegistry(); }

// Adds a child placed by its offset from the anchor and by its size. The parent owns it, and the
// reference lets the caller add components.
inline engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& object = parent.CreateChild(name);
    object.Rect().anchoredPosition = at;
    object.Rect().sizeDelta = size;
    return object;
}

/// Builds the scene's objects (a main camera and the views "Kitchen" and "Hall" among them); with a file, loads the flowchart from the presentation data folder.
inline void BuildScene(engine::Scene& scene, const std::string& flowchartFile) {
    auto& story = scene.CreateObject("Story").AddComponent<flowchart::Flowchart>();

    auto& sherlock = scene.CreateObject("Rowan").AddComponent<flowchart::Character>();
    sherlock.nameText = "Rowan";
    sherlock.portraits = {"sherlock_calm", "sherlock_smug"};
    sherlock.profileSprite = "sherlock_calm";
    // The side the drawings themselves look to: a portrait asked to face the other way is
    // mirrored.
    sherlock.portraitsFace = flowchart::FacingDirection::Right;
    auto& john = scene.CreateObject("John").AddComponent<flowchart::Character>();
    // A variable in the name: what is shown depends on "friend" in the flowchart that is loaded.
    john.nameText = "{$friend}";
    john.portraits = {"john_calm"};
    john.profileSprite = "john_calm";

    engine::GameObject& camera = scene.CreateObject("MainCamera");
    // The camera and the two views below share the same depth, so they differ only in x, y and
    // view size.
    camera.Rect().localPosition = {0, 0, -10};
    camera.AddComponent<engine::Camera>();
    engine::GameObject& kitchen = scene.CreateObject("Kitchen");
    kitchen.Rect().localPosition = {4, 2, -10};
    kitchen.AddComponent<flowchart::View>().viewSize = 3;
    engine::GameObject& hall = scene.CreateObject("Hall");
    hall.Rect().localPosition = {-6, 0, -10};
    hall.AddComponent<flowchart::View>().viewSize = 4;

    engine::GameObject& ui = scene.CreateObject("UI");
    ui.AddComponent<engine::Canvas>();

    engine::GameObject& stageObject = ui.CreateChild("Stage");
    stageObject.Rect().Stretch();
    Box(stageObject, "Left", {-300, 200}, {400, 800});
    Box(stageObject, "Middle", {0, 200}, {400, 800});
    Box(stageObject, "Right", {300, 200}, {400, 800});
    // Kept apart from the three position boxes, so that its children are portraits alone; a test
    // counts them.
    engine::GameObject& portraits = stageObject.CreateChild("Portraits");
    portraits.Rect().Stretch();
    // Added once the positions and the portrait parent exist, since the two lines below point to
    // them.
    auto& stage = stageObject.AddComponent<flowchart::Stage>();
    stage.portraitCanvas = &portraits;
    stage.defaultPosition = stageObject.Find("Middle");

    engine::GameObject& sayObject = Box(ui, "SayDialog", {0, -700}, {1000, 400});
    sayObject.AddComponent<engine::Image>();  // the dialogue's own tap area
    auto& nameText = Box(sayObject, "NameText", {0, 150}, {900, 80}).AddComponent<engine::Text>();
    auto& storyText = Box(sayObject, "StoryText", {0, -30}, {900, 250}).AddComponent<engine::Text>();
    engine::GameObject& continueObject = Box(sayObject, "Continue", {420, -160}, {120, 60});
    continueObject.AddComponent<engine::Image>();
    auto& continueButton = continueObject.AddComponent<engine::Button>();
    auto& writer = sayObject.AddComponent<flowchart::Writer>();
    writer.writingSpeed = 0;
    auto& input = sayObject.AddComponent<flowchart::DialogInput>();
    // The button only raises a flag on the input component. The function holds a reference to that
    // component, which stands on the button's parent object.
    continueButton.onClick.Add(&input, [&input] { input.SetButtonClickedFlag(); });
    auto& say = sayObject.AddComponent<flowchart::SayDialog>();
    say.nameText = &nameText;
    say.storyText = &storyText;

    engine::GameObject& menuObject = Box(ui, "MenuDialog", {0, 100}, {800, 900});
    for (int i = 0; i < 5; ++i) {
        // The y offsets run 300, 150, 0, -150 and -300. With a height of 120 that leaves 30
        // between neighbours, so a tap cannot hit two buttons.
        engine::GameObject& option = Box(menuObject, "Option" + std::to_string(i), {0, 300.0f - i * 150.0f}, {700, 120});
        option.AddComponent<engine::Image>();
        option.AddComponent<engine::Button>();
        // The label covers the whole button, so it must not take taps itself, or they would land
        // on the text and not on the button.
        option.CreateChild("Label").AddComponent<engine::Text>().raycastTarget = false;
        option.Child(0)->Rect().Stretch();
    }
    engine::GameObject& timer = Box(menuObject, "Timer", {0, 420}, {700, 30});
    timer.AddComponent<engine::Slider>();
    // Added last, when the option buttons and the timer are already among its children.
    menuObject.AddComponent<flowchart::MenuDialog>();

    // Loaded after everything else, because the flowchart's references to scene objects are
    // resolved by name and those objects must exist by then. Without a file name the flowchart
    // stays empty.
    if (!flowchartFile.empty()) {
        flowchart::LoadOptions options;
        options.findObject = flowchart::SceneObjectResolver(scene);
        EXPECT_TRUE(flowchart::LoadFlowchart(story, DataFile(flowchartFile), Registry(), options));
    }
}

/// Boots a fresh engine whose scene "Story" is built by BuildScene.
inline engine::HeadlessDriver::Boot SceneBoot(std::string flowchartFile) {
    // Called later by the driver, after SceneBoot has returned, so the file name is captured by
    // value.
    return [flowchartFile](const std::filesystem::path& dataFolder, std::shared_ptr<engine::WallClock> clock) {
        auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{dataFolder});
        // Clock and audio are set before the scene is loaded, so its components find them from the
        // start.
        engine->SetWallClock(std::move(clock));
        auto audio = std::make_shared<engine::HeadlessAudio>();
        audio->AddClip("theme", 30);
        audio->AddClip("ding", 0.4);
        engine->SetService<engine::AudioBackend>(audio);
        // Holds its own copy of the name as well, since the engine keeps this function and may
        // outlive the enclosing one.
        engine->Scenes().Register("Story", [flowchartFile](engine::Scene& scene) { BuildScene(scene, flowchartFile); });
        engine->Scenes().LoadScene("Story");
        return engine;
    };
}

/// A driver on a temporary data folder playing the scene.
class SceneTest : public testing::Test {
protected:
    // Tests call this themselves, so each can choose its file. Until then there is no driver, and
    // the helpers below must not be used.
    void Boot(const std::string& flowchartFile = {}) {
        // A fixed starting time makes each run see the same clock.
        driver = std::make_unique<engine::HeadlessDriver>(SceneBoot(flowchartFile), testing::TempDir(),
                                                          engine::WallTime{});
    }
    // Ends the engine while the fixture's members still exist, since functions given to it may
    // refer to them. Pointers that a fixture took from the scene are void after this.
    void TearDown() override { driver.reset(); }

    engine::Engine& Engine() { return driver->GetEngine(); }
    /// An object by name, or by "name/child/..." below the first object of that name.
    engine::GameObject* Object(const std::string& path) {
        // For "Stage/Left" the slash is at 5: "Stage" is searched for in the whole scene, then
        // "Left" below it. Without a slash the whole path is the name. The result is null when
        // either part is not found.
        const auto slash = path.find('/');
        engine::GameObject* object = Engine().Scenes().ActiveScene()->FindDeep(path.substr(0, slash));
        if (object && slash != std::string::npos) object = object->Find(path.substr(slash + 1));
        return object;
    }
    // For objects and components that a test knows to be there. A missing one is reported with the
    // object's name.
    template <class T>
    T& Get(const std::string& objectName) {
        engine::GameObject* object = Object(objectName);
        EXPECT_NE(object, nullptr) << objectName;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << objectName;
        return *component;
    }
    /// The transcript as the driver prints it: "Speaker: line", "> option".
    std::vector<std::string> Transcript() const {
        std::vector<std::string> lines;
        for (const auto& entry : driver->TranscriptEntries()) lines.push_back(engine::FormatTranscriptEntry(entry));
        return lines;
    }

    std::unique_ptr<engine::HeadlessDriver> driver;
};

}  // namespace presentation_test
