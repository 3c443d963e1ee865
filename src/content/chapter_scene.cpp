// The chapter scene's objects, their wiring, and the chapter's flowchart.
#include "content/chapter_scene.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "content/chapter_camera.h"
#include "content/chapter_customization.h"
#include "content/chapter_effects.h"
#include "content/chapter_hud.h"
#include "content/chapter_opening.h"
#include "content/chapter_source.h"
#include "content/option_stack.h"
#include "content/scene_extras.h"
#include "core/chapter_catalog_controller.h"
#include "core/chapter_save_manager.h"
#include "core/save_data_new.h"
#include "core/save_menu_new.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "customization/appearance_dressing.h"
#include "customization/character_new.h"
#include "customization/layered_portrait_template.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/json_doc.h"
#include "engine/log.h"
#include "engine/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flowchart/character.h"
#include "flowchart/flowchart.h"
#include "flowchart/flowchart_loader.h"
#include "flowchart/stage.h"
#include "flowchart/writer.h"
#include "story/dialog_box_sizer.h"
#include "story/stage_crowd.h"
#include "story/dialog_input_new.h"
#include "story/menu_dialog_new.h"
#include "story/say_dialog_new.h"
#include "story/portrait_commands.h"
#include "story/stage_new_layered.h"
#include "story/story_commands.h"
#include "story/writer_animator_player.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Layout of the 1080x1920 portrait canvas, in canvas units from the centre.
constexpr float kCanvasHeight = 1920;
constexpr float kPortraitHeight = 1700;                   // the art is 640x1100, cut at the waist
constexpr float kPortraitWidth = kPortraitHeight * 640 / 1100;
constexpr float kBoxWidth = 1000;
constexpr float kBoxBottomMargin = 40;
constexpr float kTextSidePadding = 40;
constexpr float kTextTopPadding = 70;     // below the box's top edge: room for the name plate
constexpr float kTextBottomPadding = 30;
constexpr float kGrownBoxBorder = 24;     // the box art's inner border, kept clear when the box grows
constexpr int kStoryFontSize = 40;
constexpr int kOptionButtons = 5;
constexpr float kWritingSpeed = 45;       // glyphs per second
constexpr float kBoxCloseSeconds = 0.3f;  // the box-out animations' length

// How long each box animation lasts; the box's deactivation after closing waits kBoxCloseSeconds.
struct BoxAnimation {
    const char* name;
    double seconds;
};
constexpr BoxAnimation kBoxAnimations[] = {
    {WriterAnimatorPlayer::A_0_1, 0.35}, {WriterAnimatorPlayer::A_0_2, 0.35}, {WriterAnimatorPlayer::A_0_3, 0.35},
    {WriterAnimatorPlayer::A_1_2, 0.25}, {WriterAnimatorPlayer::A_1_3, 0.25}, {WriterAnimatorPlayer::A_2_3, 0.25},
    {WriterAnimatorPlayer::A_2_1, 0.25}, {WriterAnimatorPlayer::A_3_2, 0.25}, {WriterAnimatorPlayer::A_3_1, 0.25},
    {WriterAnimatorPlayer::A_1_0, kBoxCloseSeconds}, {WriterAnimatorPlayer::A_2_0, kBoxCloseSeconds},
    {WriterAnimatorPlayer::A_3_0, kBoxCloseSeconds}, {WriterAnimatorPlayer::kIdle, 1.0},
};

// Name colours of the characters, in the order the chapter first names them.
const engine::Color kNameColors[] = {
    {0.98f, 0.80f, 0.45f, 1}, {0.62f, 0.85f, 1.0f, 1}, {0.80f, 0.95f, 0.70f, 1}, {1.0f, 0.70f, 0.80f, 1}};

// A refused chapter has no dialogue input: the back key still returns to the catalogue.
class ReturnToCatalogOnBack final : public engine::Component {
public:
    std::string TypeName() const override { return "ReturnToCatalogOnBack"; }

protected:
    void Update() override {
        GameManager* manager = GameManager::GameManager_();
        if (!manager || !manager->NativeBackButtonClick()) return;
        manager->SetNativeBackButtonClick(false);
        // As from a chapter that plays: the catalogue opens on the book panel.
        manager->SetGameToMainCatalog(true);
        manager->ReloadCatlogScene();
    }
};

// The name plate shows only while a speaker's name is written on it: narration has no empty plate.
class NamePlateFollowsName final : public engine::Component {
public:
    engine::Weak<engine::Image> plate;
    engine::Weak<engine::Text> name;

    std::string TypeName() const override { return "NamePlateFollowsName"; }

protected:
    void Update() override {
        engine::Image* image = plate.Get();
        const engine::Text* text = name.Get();
        if (!image || !text) return;
        image->SetEnabled(!text->text.empty());
        // A long name (a player may type 16 letters) widens the plate so it reads on one line.
        // One layout answers both sizes: the name does not wrap, so the width given to the plate
        // below leaves its lines as they are, and each asking would place the text again.
        const engine::TextLayoutResult& layout = text->UpdateLayout();
        double widest = 0;
        for (const engine::TextLine& line : layout.lines) widest = std::max(widest, line.width);
        const float want = std::clamp(static_cast<float>(widest) + 2 * kPlatePadding, kPlateMinWidth, kPlateMaxWidth);
        float& width = image->gameObject().Rect().sizeDelta.x;
        if (width != want) width = want;
        // And a large text size makes it taller, so the name stays inside it.
        const float tall = std::max(kPlateMinHeight, static_cast<float>(layout.height) + kPlatePadding / 2);
        float& height = image->gameObject().Rect().sizeDelta.y;
        if (height != tall) height = tall;
    }

private:
    static constexpr float kPlatePadding = 48;
    static constexpr float kPlateMinWidth = 360;
    static constexpr float kPlateMaxWidth = 940;  // inside the box, from the plate's place at its left
    static constexpr float kPlateMinHeight = 80;
};

engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& object = parent.CreateChild(name);
    object.Rect().anchoredPosition = at;
    object.Rect().sizeDelta = size;
    return object;
}

engine::Text& AddText(engine::GameObject& object, int size, engine::Color color, bool bold = false) {
    auto& text = object.AddComponent<engine::Text>();
    text.font.size = size;
    text.font.bold = bold;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Sprite names (file names without extension) in the content's sprite folder starting with `prefix`.
std::vector<std::string> SpritesStartingWith(const ContentPaths& paths, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code error;
    const fs::path folder = paths.contentFolder / "sprites";
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        const std::string ext = Lower(file.extension().string());
        if (ext != ".svg" && ext != ".png") continue;
        const std::string stem = file.stem().string();
        if (stem.rfind(prefix, 0) == 0) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// The names the chapter's commands give as characters (and its Character variables' values), in
// order of first appearance. Unreadable text gives none: the loader reports it.
std::vector<std::string> CharacterNames(const engine::json::Document& document) {
    std::vector<std::string> names;
    const auto add = [&](const engine::json::Node& value) {
        const std::string_view name = value.Text();
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    const engine::json::Node& root = document.Root();
    if (!root.is_object()) return names;
    if (auto vars = root.find("variables"); vars != root.end() && vars->is_array()) {
        for (const engine::json::Node& v : *vars) {
            if (!v.is_object()) continue;
            const auto type = v.find("type");
            const auto value = v.find("value");
            if (type != v.end() && type->Text() == "Character" && value != v.end()) add(*value);
        }
    }
    if (auto blocks = root.find("blocks"); blocks != root.end() && blocks->is_array()) {
        for (const engine::json::Node& block : *blocks) {
            if (!block.is_object()) continue;
            const auto commands = block.find("commands");
            if (commands == block.end() || !commands->is_array()) continue;
            for (const engine::json::Node& command : *commands) {
                if (!command.is_object()) continue;
                for (const char* key : {"character", "replacedCharacter"})
                    if (const auto name = command.find(key); name != command.end()) add(*name);
            }
        }
    }
    return names;
}

void BuildBackgrounds(engine::Scene& scene, const ContentPaths& paths) {
    engine::GameObject& root = scene.CreateObject("Backgrounds");
    root.AddComponent<engine::Canvas>().sortingOrder = 0;
    // A dark backdrop behind whichever background the story shows.
    auto& backdrop = root.CreateChild("Backdrop");
    backdrop.Rect().Stretch();
    auto& fill = backdrop.AddComponent<engine::Image>();
    fill.color = {0.08f, 0.08f, 0.12f, 1};
    fill.raycastTarget = false;
    for (const std::string& sprite : SpritesStartingWith(paths, "story_bg_")) {
        engine::GameObject& object = root.CreateChild(sprite);
        object.Rect().Stretch();
        auto& image = object.AddComponent<engine::Image>();
        image.sprite = sprite;
        image.raycastTarget = false;
        object.SetActive(false);
    }
}

void BuildStage(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("StageCanvas");
    root.AddComponent<engine::Canvas>().sortingOrder = 1;
    engine::GameObject& stageObject = root.CreateChild(kChapterStageObject);
    stageObject.Rect().Stretch();
    // Characters stand on the screen's lower edge, their bodies behind the dialogue box and the
    // options, so their faces sit in the upper half, clear of both.
    const engine::Vec2 portraitSize{kPortraitWidth, kPortraitHeight};
    const float standY = -kCanvasHeight / 2 + kPortraitHeight / 2;
    Box(stageObject, "Left", {-270, standY}, portraitSize);
    Box(stageObject, "Middle", {0, standY}, portraitSize);
    Box(stageObject, "Right", {270, standY}, portraitSize);
    engine::GameObject& portraits = stageObject.CreateChild("Portraits");
    portraits.Rect().Stretch();
    // The layered portrait template sits outside the stage's positions and is only copied.
    engine::GameObject& templates = root.CreateChild("PortraitTemplates");
    engine::GameObject& portraitTemplate = BuildLayeredPortraitTemplate(templates, "LayeredPortrait");
    portraitTemplate.Rect().sizeDelta = portraitSize;
    auto& stage = stageObject.AddComponent<LayeredStage>();
    stage.portraitCanvas = &portraits;
    stage.defaultPosition = stageObject.Find("Middle");
    stage.portraitPrefab = &portraitTemplate;
    stage.dimPortraits = true;
    // Three on the stage at once do not fit side by side at full size: they make room.
    stageObject.AddComponent<StageCrowd>().stage = &stage;
}

// Built last: a name that is already a scene object stays that object (the loader then reports
// it if a command uses it as a character). Every character is layered: the player wears the
// saved appearance; a book character shows its whole-figure sprites (char_<name>_*) in the face
// layer, or layers of its own (<name>_body, <name>_cloth, <name>_hair_back, <name>_hair_front).
void BuildCharacters(engine::Scene& scene, const ContentPaths& paths, std::vector<std::string> characterNames) {
    // The player is always there: the game's commands find them by name even where the chapter
    // names them only in fields of its own.
    if (std::find(characterNames.begin(), characterNames.end(), kPlayerObject) == characterNames.end())
        characterNames.emplace_back(kPlayerObject);
    std::size_t colour = 0;
    for (const std::string& name : characterNames) {
        if (scene.FindDeep(name)) continue;
        auto& character = scene.CreateObject(name).AddComponent<CharacterNew>();
        character.nameText = name;
        character.nameColor = kNameColors[colour++ % std::size(kNameColors)];
        if (name == kPlayerObject) {
            // No backdrop layer on the stage: the scene's own background stands behind the player.
            DressFromSelection(character, AppearanceSelection::Of(PlayerDataManager::_playerDataManager()));
            if (!character.portraits.empty()) character.profileSprite = character.portraits.front();
            continue;
        }
        const std::string stem = Lower(name);
        const auto layer = [&](const std::string& sprite) {
            return SpritesStartingWith(paths, sprite).empty() ? std::string() : sprite;
        };
        character.SetBodyImage(layer(stem + "_body"));
        character.SetClothImage(layer(stem + "_cloth"));
        character.SetHairBackImage(layer(stem + "_hair_back"));
        character.SetHairFrontImage(layer(stem + "_hair_front"));
        character.portraits = SpritesStartingWith(paths, "char_" + stem + "_");
        if (!character.portraits.empty()) character.profileSprite = character.portraits.front();
        else engine::log::Warning(fmt::format("character {} has no portrait sprites (char_{}_*.svg)", name, stem));
    }
}

void BuildSayDialog(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("DialogCanvas");
    root.AddComponent<engine::Canvas>().sortingOrder = 2;

    engine::GameObject& box = root.CreateChild(kChapterSayDialogObject);
    box.Rect().anchorMin = box.Rect().anchorMax = {0.5f, 0};
    box.Rect().pivot = {0.5f, 0};
    box.Rect().anchoredPosition = {0, kBoxBottomMargin};
    box.Rect().sizeDelta = {kBoxWidth, 0};
    auto& boxCanvas = box.AddComponent<engine::Canvas>();
    boxCanvas.overrideSorting = true;
    boxCanvas.sortingOrder = SayDialogNew::kSpeakingSortingOrder;
    auto& group = box.AddComponent<engine::CanvasGroup>();
    box.AddComponent<engine::Image>().sprite = "story_dialog_box";  // also the box's own tap area

    engine::GameObject& plate = box.CreateChild("NamePlate");
    plate.Rect().anchorMin = plate.Rect().anchorMax = {0, 1};
    plate.Rect().pivot = {0, 0.5f};
    plate.Rect().anchoredPosition = {30, 0};
    plate.Rect().sizeDelta = {360, 80};
    auto& plateImage = plate.AddComponent<engine::Image>();
    plateImage.sprite = "story_name_plate";
    plateImage.raycastTarget = false;
    engine::GameObject& nameObject = plate.CreateChild("NameText");
    nameObject.Rect().Stretch();
    auto& nameText = AddText(nameObject, 38, engine::Color::White(), true);
    nameText.alignment = engine::TextAnchor::MiddleCenter;
    nameText.wrap = false;  // the plate follows the name's width instead
    auto& follow = plate.AddComponent<NamePlateFollowsName>();
    follow.plate = &plateImage;
    follow.name = &nameText;

    // The story text and its hidden twin share one rect: the same width, font and wrapping.
    const auto placeText = [](engine::GameObject& object) {
        object.Rect().Stretch();
        object.Rect().anchoredPosition = {0, (kTextBottomPadding - kTextTopPadding) / 2};
        object.Rect().sizeDelta = {-2 * kTextSidePadding, -(kTextTopPadding + kTextBottomPadding)};
    };
    engine::GameObject& storyObject = box.CreateChild("StoryText");
    placeText(storyObject);
    auto& storyText = AddText(storyObject, kStoryFontSize, {0.12f, 0.10f, 0.16f, 1});
    engine::GameObject& dummyObject = box.CreateChild("StoryTextDummy");
    placeText(dummyObject);
    auto& dummy = AddText(dummyObject, kStoryFontSize, {0, 0, 0, 0});
    dummy.richText = storyText.richText;
    dummy.wrap = storyText.wrap;
    dummyObject.SetActive(false);

    auto& skeleton = box.AddComponent<engine::SkeletonGraphic>();
    for (const BoxAnimation& animation : kBoxAnimations) skeleton.SetAnimationDuration(animation.name, animation.seconds);

    auto& writer = box.AddComponent<flowchart::Writer>();
    writer.writingSpeed = kWritingSpeed;
    writer.targetText = &storyText;
    box.AddComponent<DialogInputNew>().clickMode = flowchart::ClickMode::ClickAnywhere;
    auto& say = box.AddComponent<SayDialogNew>();
    say.nameText = &nameText;
    say.storyText = &storyText;
    say.mCanvasGroup = &group;

    auto& animator = box.AddComponent<WriterAnimatorPlayer>();
    animator.skeletonGraphic = &skeleton;
    animator.canvas = &boxCanvas;
    animator.mSayDialog = &say;
    animator.animDuration = kBoxCloseSeconds;
    animator.dialogTextDummy = &dummy;
    auto& sizer = box.AddComponent<DialogBoxSizer>();
    sizer.animator = &animator;
    // Large text can need more than a size's height: the box then grows to the lines drawn, with
    // room for the frame's inner border below the last one.
    sizer.measured = &dummy;
    sizer.textPadding = kTextTopPadding + kTextBottomPadding + kGrownBoxBorder;
    box.SetActive(false);  // the first line opens it
}

engine::GameObject& OptionButton(engine::GameObject& parent, const std::string& name, engine::Vec2 at,
                                 const std::string& sprite) {
    engine::GameObject& option = Box(parent, name, at, {860, 130});
    option.AddComponent<engine::Image>().sprite = sprite;
    option.AddComponent<engine::Button>();
    engine::GameObject& labelObject = option.CreateChild("Label");
    labelObject.Rect().Stretch();
    labelObject.Rect().sizeDelta = {-220, 0};
    auto& label = AddText(labelObject, 38, {0.15f, 0.12f, 0.2f, 1});
    label.alignment = engine::TextAnchor::MiddleCenter;

    // The price badge: second child of the button, its price text the badge's first child.
    engine::GameObject& badge = option.CreateChild("PriceBadge");
    badge.Rect().anchorMin = badge.Rect().anchorMax = {1, 0.5f};
    badge.Rect().anchoredPosition = {-90, 0};
    badge.Rect().sizeDelta = {150, 80};
    auto& badgeImage = badge.AddComponent<engine::Image>();
    badgeImage.sprite = "story_gem_badge";
    badgeImage.raycastTarget = false;
    engine::GameObject& priceObject = badge.CreateChild("PriceText");
    priceObject.Rect().Stretch();
    priceObject.Rect().anchoredPosition = {20, 0};
    AddText(priceObject, 36, engine::Color::White(), true).alignment = engine::TextAnchor::MiddleCenter;
    badge.SetActive(false);
    return option;
}

void BuildMenu(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("MenuCanvas");
    root.AddComponent<engine::Canvas>().sortingOrder = 4;

    // Templates: never shown, only copied.
    engine::GameObject& templates = root.CreateChild("OptionTemplates");
    OptionButton(templates, kOptionTemplateObject, {0, 0}, "story_option_button");
    engine::GameObject& premium = OptionButton(templates, kPremiumOptionTemplateObject, {0, 0}, "story_option_premium");
    premium.GetComponentInChildren<engine::Text>(true)->color = {0.35f, 0.12f, 0.42f, 1};
    templates.SetActive(false);

    // The menu covers the screen; its stack places the shown options above the question's box.
    engine::GameObject& menuObject = root.CreateChild(kChapterMenuDialogObject);
    menuObject.Rect().Stretch();
    for (int i = 0; i < kOptionButtons; ++i) {
        OptionButton(menuObject, "Option" + std::to_string(i), {0, 320.0f - static_cast<float>(i) * 160.0f},
                     "story_option_button");
    }
    engine::GameObject& timer = Box(menuObject, "Timer", {0, 440}, {700, 24});
    timer.AddComponent<engine::Image>().color = {1, 1, 1, 0.7f};
    timer.AddComponent<engine::Slider>().interactable = false;
    menuObject.AddComponent<MenuDialogNew>();
    auto& stack = menuObject.AddComponent<OptionStack>();
    stack.dialogBox = scene.FindDeep(kChapterSayDialogObject);
    stack.timer = &timer;
    menuObject.SetActive(false);
}

void ShowChapterError(engine::Scene& scene, std::size_t errorCount) {
    engine::GameObject& root = scene.CreateObject(kChapterErrorObject);
    root.AddComponent<engine::Canvas>().sortingOrder = 10;
    engine::GameObject& title = Box(root, "ErrorTitle", {0, 80}, {900, 120});
    AddText(title, 48, engine::Color::White(), true).text = kChapterErrorText;
    title.GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleCenter;
    engine::GameObject& detail = Box(root, "ErrorDetail", {0, -60}, {900, 160});
    auto& detailText = AddText(detail, 32, {0.8f, 0.8f, 0.85f, 1});
    detailText.alignment = engine::TextAnchor::MiddleCenter;
    detailText.text = fmt::format("{} mistake{} in its story file (see the log). Press back to return.", errorCount,
                                  errorCount == 1 ? "" : "s");
    root.AddComponent<ReturnToCatalogOnBack>();
}

}  // namespace

fs::path ChapterFile(const ContentPaths& paths, const std::string& sceneName) {
    return ChapterSourceFile(paths.contentFolder / "chapters", sceneName);
}

bool BuildChapterScene(engine::Scene& scene, const std::string& sceneName, const GameContentSet& content,
                       const ContentPaths& paths) {
    const fs::path file = ChapterFile(paths, sceneName);
    const ChapterSource source = ReadChapterSource(file);  // a script is compiled to the JSON text
    const std::optional<std::string>& text = source.json;

    auto& saves = scene.CreateObject("SaveManager");
    saves.AddComponent<ChapterSaveManager>().startScene = sceneName;
    // Saves the progress file as the chapter starts (the key just spent is on disk) and reports
    // the first chapter entry; the save data clears the book's slots after a book restart.
    saves.AddComponent<SaveDataNew>();
    // Every save point reached writes the chapter's slot at once, so the place in the chapter
    // survives the app being closed or killed. Resuming is the save manager's decision.
    auto& menu = saves.AddComponent<SaveMenuNew>();
    menu.autoSave = true;
    menu.loadOnStart = false;
    menu.restartDeletesSave = true;
    scene.CreateObject("ChapterCatalogController").AddComponent<ChapterCatalogController>();
    BuildBackgrounds(scene, paths);
    BuildChapterCamera(scene);  // the camera, its views, and the backgrounds in the world
    BuildStage(scene);
    BuildChapterEffects(scene);  // over the characters, under the box
    BuildSayDialog(scene);
    BuildMenu(scene);
    BuildChapterHud(scene, paths, content.audio.musicList);
    BuildChapterCustomization(scene);  // the customisation, name and picture-choice panels
    AddChapterSceneExtras(scene);      // currency sounds, frame-stats overlay, box animation tester
    BuildChapterOpening(scene, paths);  // the loading look, kept up until the story shows something
    // The chapter is parsed once: its speakers become the scene's characters before the loader
    // resolves the names that point at them.
    engine::json::Document document;
    const bool parsed = text && engine::json::Document::Parse(*text, document);
    BuildCharacters(scene, paths, parsed ? CharacterNames(document) : std::vector<std::string>{});

    auto& chart = scene.CreateObject(kChapterFlowchartObject).AddComponent<flowchart::Flowchart>();
    flowchart::LoadOptions options;
    options.findObject = flowchart::SceneObjectResolver(scene);
    const flowchart::CommandRegistry registry = StoryCommandRegistry();
    // The document parsed for the speakers is the one the loader reads.
    flowchart::FlowchartLoadResult result =
        ReadChapterFlowchart(source, registry, options, parsed ? &document : nullptr);
    if (!result.ok) {
        for (const std::string& error : result.errors) engine::log::Error(error);
        engine::log::Error(fmt::format("chapter scene {} refused: {} mistake(s) in {}", sceneName, result.errors.size(),
                                       file.string()));
        ShowChapterError(scene, result.errors.size());
        // The story will show nothing: the error is the screen.
        if (engine::GameObject* opening = scene.FindDeep(kChapterOpeningObject)) opening->SetActive(false);
        return false;
    }
    chart.SetObjectResolver(options.findObject);
    chart.SetContent(std::move(result.content));
    return true;
}

}  // namespace game
