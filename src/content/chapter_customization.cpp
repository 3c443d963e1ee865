// The customisation panels' objects, layout, animations and button bindings.
#include "content/chapter_customization.h"

#include <functional>
#include <string>

#include "content/ui_kit.h"
#include "customization/initial_customization.h"
#include "customization/overarching_customization.h"
#include "customization/situational_customization.h"
#include "customization/situational_customization_controller.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "story/player_name_entry.h"
#include "story/visual_menu_controller.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kPanelSortingOrder = 6;   // over the dialogue box and the menu
constexpr float kSlide = 1920;          // a panel slides down from above the screen
// Used twice in each slide clip, as its length and as the time of its last key, so the movement
// ends exactly when the clip does.
constexpr double kSlideSeconds = 0.35;
constexpr double kPreviewSwapSeconds = 0.3;  // the old look leaves halfway through
const engine::Color kPanelText{0.16f, 0.12f, 0.22f, 1};
const engine::Color kLightText = engine::Color::White();
const engine::Color kMutedText{0.38f, 0.34f, 0.46f, 1};

// Sets only the offset and the size. The anchors and pivot stay as CreateChild leaves them, so use
// Fill for anything that must follow its parent's size.
GameObject& At(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.Rect().anchoredPosition = position;
    o.Rect().sizeDelta = size;
    return o;
}

// Stretches the child over its parent, so layers and labels made this way keep covering it when
// the parent's size is changed.
GameObject& Fill(GameObject& parent, const std::string& name) {
    GameObject& o = parent.CreateChild(name);
    o.Rect().Stretch();
    return o;
}

// Pictures ignore taps unless asked, so a decorative image lying over a button does not swallow
// its press. Backdrops, buttons, option slots and the input field pass true.
engine::Image& Img(GameObject& o, const std::string& sprite, bool takesTaps = false) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = takesTaps;
    return image;
}

// Labels never take taps: one stretched over a button would otherwise catch the press meant for
// the image beneath it.
engine::Text& Label(GameObject& o, const std::string& text, int size, engine::Color color, bool bold = false,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.font.size = size;
    t.font.bold = bold;
    t.color = color;
    t.alignment = anchor;
    t.raycastTarget = false;
    return t;
}

// The image on the button's own object is what a tap hits, and the text sits on a child named
// after the button plus "Label". An empty label makes no child, as for the picture-only arrows.
// The click sound is added before the action, and the button itself is passed as the listener's
// owner.
engine::Button& ButtonAt(GameObject& parent, const std::string& name, const std::string& label, Vec2 position,
                         Vec2 size, const std::string& sprite, std::function<void()> onClick) {
    GameObject& o = At(parent, name, position, size);
    Img(o, sprite, true);
    auto& button = o.AddComponent<engine::Button>();
    if (!label.empty()) Label(Fill(o, name + "Label"), label, 40, kLightText, true);
    UiKit::AddClickSound(button);
    button.onClick.Add(&button, std::move(onClick));
    return button;
}

// A whole-screen backdrop that takes every tap, so nothing under a panel is pressed by mistake.
void Backdrop(GameObject& root, const std::string& name) {
    // The image is stretched over the root and takes taps although it has no button, which is how
    // it stops them. Whatever should stay pressable must come after it among the root's children.
    auto& image = Img(Fill(root, name), "custom_backdrop", true);
    image.color = {1, 1, 1, 0.96f};
}

// The five layers of the player's picture, back to front.
struct PreviewLayers {
    // These pointers only borrow the images. The objects belong to the preview frame, so they must
    // not be used after the panel is destroyed.
    engine::Image* backHair;
    engine::Image* body;
    engine::Image* outfit;
    engine::Image* face;
    engine::Image* frontHair;
};

// Builds a frame named prefix + "Preview" with the five layers stretched inside it. BrowsePanel
// looks the frame up again by that name, so the two must change together.
PreviewLayers Preview(GameObject& parent, const std::string& prefix, Vec2 position, Vec2 size) {
    GameObject& frame = At(parent, prefix + "Preview", position, size);
    Img(frame, "custom_preview_frame");
    const auto layer = [&](const char* part) -> engine::Image* {
        auto& image = Img(Fill(frame, prefix + part), "");
        // The layers are stretched over a frame whose shape need not match the art. Keeping the
        // aspect stops the figure from being distorted.
        image.preserveAspect = true;
        image.color = engine::Color::White();
        return &image;
    };
    PreviewLayers layers{};
    // Creation order is drawing order: each layer is a later sibling and covers the ones before
    // it. Swapping two calls would, for example, put the outfit under the body.
    layers.backHair = layer("BackHair");
    layers.body = layer("Body");
    layers.outfit = layer("Outfit");
    layers.face = layer("Face");
    layers.frontHair = layer("FrontHair");
    return layers;
}

// A template, because it needs nothing from the panel but these five member names. The browsing
// panels, the reconfirm panel and the overarching menu all go through it.
template <class Panel>
void TakePreview(Panel& panel, const PreviewLayers& layers) {
    panel._playerBackHairs = layers.backHair;
    panel._playerBody = layers.body;
    panel._playerOutfit = layers.outfit;
    panel._playerFace = layers.face;
    panel._playerFrontHairs = layers.frontHair;
}

// Slides the panel's holder in from above ("Down") and back out ("Up").
void AddSlideClips(engine::Animator& animator) {
    // The empty track path means the animator's own object, so the whole holder moves with
    // everything in it. "Down" takes y from 1920 to 0 in 0.35 seconds, slowing as it arrives; "Up"
    // takes it from 0 back to 1920, gathering speed.
    engine::AnimationClip down{"Down", kSlideSeconds, false, {}, {}};
    down.tracks.push_back({"", engine::AnimatedProperty::AnchoredPosition,
                           {{0, {0, kSlide, 0}}, {kSlideSeconds, {0, 0, 0}, engine::Ease::OutQuad}}});
    engine::AnimationClip up{"Up", kSlideSeconds, false, {}, {}};
    up.tracks.push_back({"", engine::AnimatedProperty::AnchoredPosition,
                         {{0, {0, 0, 0}}, {kSlideSeconds, {0, kSlide, 0}, engine::Ease::InQuad}}});
    animator.AddClip(std::move(down));
    animator.AddClip(std::move(up));
    // Trigger and clip share one name here and in the other animators of this document, so setting
    // the trigger "Down" plays the clip "Down".
    animator.AddTransition("Down", "Down");
    animator.AddTransition("Up", "Up");
}

// The preview shrinks away, reports that the old look is gone, and grows back with the new one.
void AddSwapClips(engine::Animator& animator, std::function<void()> onExit) {
    // Both directions get the same motion. They are separate clips because each is started by a
    // trigger of its own name.
    for (const char* name : {"previous", "next"}) {
        engine::AnimationClip clip{name, kPreviewSwapSeconds, false, {}, {}};
        // With 0.3 seconds in all, the turning point is at 0.15: the scale has fallen to 0.6 there
        // and the event fires at that moment, so the look changes while the picture is smallest.
        const double half = kPreviewSwapSeconds / 2;
        clip.tracks.push_back({"", engine::AnimatedProperty::LocalScale,
                               {{0, {1, 1, 1}}, {half, {0.6f, 0.6f, 1}}, {kPreviewSwapSeconds, {1, 1, 1}}}});
        clip.events.push_back({half, "OnCharacterExitComplete"});
        animator.AddClip(std::move(clip));
        animator.AddTransition(name, name);
    }
    // One handler serves both clips, since they raise the same event name.
    animator.SetEventHandler("OnCharacterExitComplete", std::move(onExit));
}

// The description box `box` (a child of the animator's object): "out" opens it, "in" closes it.
// The animator sits on an object that stays active: one on the hidden box itself never runs.
void AddDescriptionClips(engine::Animator& animator, const std::string& box) {
    // Each clip is a single key that switches the box, with x = 1 for active and x = 0 for
    // inactive. The 0.01 seconds only give the clip a length; nothing is blended.
    engine::AnimationClip open{"out", 0.01, false, {}, {}};
    open.tracks.push_back({box, engine::AnimatedProperty::Active, {{0, {1, 0, 0}}}});
    engine::AnimationClip close{"in", 0.01, false, {}, {}};
    close.tracks.push_back({box, engine::AnimatedProperty::Active, {{0, {0, 0, 0}}}});
    animator.AddClip(std::move(open));
    animator.AddClip(std::move(close));
    animator.AddTransition("out", "out");
    animator.AddTransition("in", "in");
}

// The parts every browsing panel has: holder (the component, always active) with a hidden root,
// a backdrop, title, preview, arrows and a description box. The confirm button is the holder's
// first button, so the panel command's listener and the confirm operation share one tap.
struct BrowseParts {
    // Stays active in the standard panels so its component and slide animator can work while the
    // root is hidden. The situational panels reverse this.
    GameObject* holder;
    GameObject* root;
    GameObject* buttons;
    engine::Text* title;
    // Null when the panel was built with `describes` false, so check it before use in that case.
    engine::Text* description;
};

// Builds a whole browsing panel around a component type and hands the component back through
// `out`. The title and description texts are returned instead of assigned, because each panel type
// keeps them in members of different names and the caller must store them.
template <class Panel>
BrowseParts BrowsePanel(GameObject& canvas, const std::string& name, const std::string& heading, Panel*& out,
                        const std::string& confirmLabel, std::function<void(Panel&)> confirm,
                        bool describes = true) {
    GameObject& holder = Fill(canvas, name);
    // The button and animator callbacks below capture this reference. That holds because the
    // component sits on the holder and all of those objects are the holder's descendants.
    auto& panel = holder.AddComponent<Panel>();
    out = &panel;
    GameObject& root = Fill(holder, name + "Root");
    panel.root = &root;

    // The buttons' group is the root's last child (drawn and tapped over the rest), and the
    // confirm button its first child.
    GameObject& buttons = Fill(root, name + "Buttons");
    Backdrop(root, name + "Backdrop");
    // The backdrop was created after the buttons' group and would take its taps, so the group is
    // moved past it. The heading, title and preview become later siblings still, but their
    // graphics ignore taps.
    buttons.SetAsLastSibling();
    // Must stay the first button created in the group, since the holder's first button is the one
    // taken as the confirm button. The callback keeps its own copy of `confirm`, which would
    // otherwise be gone once this function returns.
    ButtonAt(buttons, name + "Confirm", confirmLabel, {0, -690}, {620, 140}, "custom_button",
             [&panel, confirm] { confirm(panel); });

    Label(At(root, name + "Heading", {0, 800}, {960, 100}), heading, 52, kPanelText, true);
    engine::Text& title = Label(At(root, name + "Title", {0, 690}, {900, 90}), "", 46, kPanelText, true);
    const PreviewLayers layers = Preview(root, name, {0, 60}, {620, 1060});
    TakePreview(panel, layers);

    // Dereferenced without a check, which relies on Preview having just created a child with
    // exactly this name under the root.
    GameObject& previewObject = *root.Find(name + "Preview");
    // The animator sits on the frame, so scaling it shrinks and grows all five layers together.
    auto& swap = previewObject.AddComponent<engine::Animator>();
    AddSwapClips(swap, [&panel] { panel.OnCharacterExitComplete(); });
    panel._portraitAnimator = &swap;

    // The panel is given the arrow's object, not its Button component, so it can switch the whole
    // arrow on and off.
    panel.leftArrowButton = &ButtonAt(buttons, name + "Previous", "", {-400, 60}, {140, 140}, "custom_arrow_left",
                                      [&panel] { panel.LeftArrowPressed(); }).gameObject();
    panel.rightArrowButton = &ButtonAt(buttons, name + "Next", "", {400, 60}, {140, 140}, "custom_arrow_right",
                                       [&panel] { panel.RightArrowPressed(); }).gameObject();

    // A panel built without `describes` gets no description view.
    engine::Text* description = nullptr;
    if (describes) {
        // The outer object stays active and carries the animator, while the box inside it is what
        // appears and disappears.
        GameObject& descriptionHolder = At(root, name + "DescriptionHolder", {0, -520}, {900, 200});
        GameObject& descriptionBox = Fill(descriptionHolder, name + "Description");
        Img(descriptionBox, "custom_info_box");
        description = &Label(Fill(descriptionBox, name + "DescriptionText"), "", 34, kPanelText);
        auto& describe = descriptionHolder.AddComponent<engine::Animator>();
        // The track finds the box by this name as a direct child of the animator's object, so
        // moving the box deeper would break both clips.
        AddDescriptionClips(describe, descriptionBox.name());
        panel._descriptionAnimator = &describe;
        descriptionBox.SetActive(false);
        // The info and close buttons call the same toggle, so the panel itself has to keep track
        // of whether the box is open.
        ButtonAt(buttons, name + "Info", "?", {400, 690}, {110, 110}, "custom_button_round",
                 [&panel] { panel.ToggleDescription(); });
        GameObject& closeInfo = ButtonAt(buttons, name + "InfoClose", "x", {400, -380}, {90, 90},
                                         "custom_button_round", [&panel] { panel.ToggleDescription(); }).gameObject();
        closeInfo.SetActive(false);
        // Despite the field's name, it receives the close button, the one that belongs with an
        // open description. It starts hidden, as the box does.
        panel._showDescriptionButton = &closeInfo;
    }

    // On the holder and not on the root: the root is switched off just below, and an animator
    // there could not run until something else switched it on.
    auto& slide = holder.AddComponent<engine::Animator>();
    AddSlideClips(slide);
    root.SetActive(false);
    return {&holder, &root, &buttons, &title, description};
}

// Builds the hair and outfit pair for both the first customisation and the overarching one.
// BrowsePanel sets `hair` and `outfit` before they are used here, so callers may pass null
// pointers.
void BuildStandardPanels(GameObject& canvas, const std::string& prefix, bool overarching,
                         CharacterCustomizationHairsUIHandler*& hair, CharacterCustomizationOutfitUIHandler*& outfit) {
    // The panel type is given explicitly because the confirm argument is a generic lambda, from
    // which it could not be deduced.
    BrowseParts h = BrowsePanel<CharacterCustomizationHairsUIHandler>(
        canvas, prefix + "HairPanel", "Your hair", hair, "CHOOSE HAIR", [](auto& p) { p.ChoosePlayerHair(); });
    hair->_hairTitleText = h.title;
    hair->_hairDescriptionText = h.description;
    hair->isOverrarchingCustomization = overarching;
    BrowseParts o = BrowsePanel<CharacterCustomizationOutfitUIHandler>(
        canvas, prefix + "OutfitPanel", "Your outfit", outfit, "CHOOSE OUTFIT", [](auto& p) { p.ChooseOutFit(); });
    outfit->_outfitTitleText = o.title;
    outfit->_outfitDescriptionText = o.description;
    outfit->isOverrarchingCustomization = overarching;
    if (overarching) {
        // `hair` and `outfit` are references to the caller's local variables. Copying the pointers
        // lets the KEEP callbacks hold the panels themselves and not variables that are gone when
        // the caller returns.
        auto* hairPanel = hair;
        auto* outfitPanel = outfit;
        // Only overarching panels can be left without choosing. The button goes into the same
        // group after the confirm button, which therefore stays the first.
        ButtonAt(*h.buttons, prefix + "HairPanelKeep", "KEEP", {0, -840}, {400, 110}, "custom_button_secondary",
                 [hairPanel] { hairPanel->DontChangeHair(); });
        ButtonAt(*o.buttons, prefix + "OutfitPanelKeep", "KEEP", {0, -840}, {400, 110}, "custom_button_secondary",
                 [outfitPanel] { outfitPanel->DontChangeOutfit(); });
    }
}

// Follows the same split of active holder and hidden root as the browsing panels, but has no
// animator: it appears and disappears without sliding.
void BuildReconfirmPanel(GameObject& canvas) {
    GameObject& holder = Fill(canvas, kReconfirmPanelObject);
    auto& panel = holder.AddComponent<CharacterCustomizationReconfirmUI>();
    GameObject& root = Fill(holder, std::string(kReconfirmPanelObject) + "Root");
    panel.root = &root;
    Backdrop(root, "ReconfirmBackdrop");
    Label(At(root, "ReconfirmHeading", {0, 800}, {960, 100}), "Is this you?", 52, kPanelText, true);
    TakePreview(panel, Preview(root, "Reconfirm", {0, 80}, {620, 1060}));
    ButtonAt(root, "ReconfirmConfirm", "THAT'S ME", {0, -620}, {620, 140}, "custom_button",
             [&panel] { panel.OnConfirmButtonClick(); });
    ButtonAt(root, "ReconfirmReset", "START AGAIN", {0, -790}, {620, 120}, "custom_button_secondary",
             [&panel] { panel.OnResetCustomizationButtonClick(); });
    root.SetActive(false);
}

// Unlike the other panels it has no separate root: the panel object itself starts inactive and
// carries the animator. Whoever opens it must activate it before the "In" trigger can play.
void BuildNamePanel(GameObject& canvas) {
    GameObject& panel = Fill(canvas, kNamePanelObject);
    Backdrop(panel, "NamePanelBackdrop");
    Label(At(panel, "NamePanelHeading", {0, 800}, {960, 100}), "What is your name?", 52, kPanelText, true);
    Preview(panel, "NamePanel", {0, 180}, {560, 960});

    GameObject& fieldObject = At(panel, "NameInput", {0, -460}, {760, 130});
    Img(fieldObject, "custom_input", true);
    auto& field = fieldObject.AddComponent<engine::InputField>();
    field.characterLimit = 16;
    // The typed text and the placeholder lie over the field but ignore taps, so a press anywhere
    // on it reaches the input image.
    field.textComponent = &Label(At(fieldObject, "NameInputText", {0, 0}, {700, 110}), "", 44, kPanelText, true);
    auto& placeholder = Label(At(fieldObject, "NameInputPlaceholder", {0, 0}, {700, 110}), "Type a name", 44,
                              {0.5f, 0.46f, 0.56f, 1});
    field.placeholder = &placeholder;

    auto& animator = panel.AddComponent<engine::Animator>();
    engine::AnimationClip in{"In", 0.3, false, {}, {}};
    in.tracks.push_back({"", engine::AnimatedProperty::LocalScale, {{0, {0.9f, 0.9f, 1}}, {0.3, {1, 1, 1}, engine::Ease::OutBack}}});
    engine::AnimationClip out{"Out", 0.25, false, {}, {}};
    out.tracks.push_back({"", engine::AnimatedProperty::LocalScale, {{0, {1, 1, 1}}, {0.25, {0.9f, 0.9f, 1}}}});
    // The second track switches the panel off with a key at 0.25 seconds, the end of the shrink.
    // Without it the panel would remain on screen at 0.9 of its size, still taking taps.
    out.tracks.push_back({"", engine::AnimatedProperty::Active, {{0, {1, 0, 0}}, {0.25, {0, 0, 0}}}});
    animator.AddClip(std::move(in));
    animator.AddClip(std::move(out));
    animator.AddTransition("In", "In");
    animator.AddTransition("Out", "Out");

    // The name command listens on this button too; the panel leaves only once there is a name.
    auto* fieldPtr = &field;
    auto* animatorPtr = &animator;
    ButtonAt(panel, "NameConfirm", "THAT'S MY NAME", {0, -660}, {620, 140}, "custom_button", [fieldPtr, animatorPtr] {
        // A text that TrimmedName reduces to nothing sets no trigger, so the panel stays open and
        // the player can try again.
        if (!TrimmedName(fieldPtr->text).empty()) animatorPtr->SetTrigger("Out");
    });
    panel.SetActive(false);
}

// Starts from an ordinary browsing panel, then changes which object is shown and hidden, and adds
// a price tag and a way out without choosing.
template <class Panel>
void BuildSituationalPanel(GameObject& canvas, const std::string& name, const std::string& heading,
                           const std::string& confirmLabel, std::function<void(Panel&)> choose) {
    Panel* panel = nullptr;
    BrowseParts parts = BrowsePanel<Panel>(canvas, name, heading, panel, confirmLabel, std::move(choose));
    // The situational panel shows and hides its holder; its root stays on inside.
    parts.root->SetActive(true);
    // The holder is now the switch, so while it is off the component and its animators are off
    // too. The root has to be on already, or showing the holder would reveal nothing.
    parts.holder->SetActive(false);
    // Replaces the inner root that BrowsePanel stored, so this must come after that call.
    panel->root = parts.holder;
    // This is the slide animator. The preview and description animators sit on child objects, so
    // the holder has just this one.
    panel->rootAnim = parts.holder->GetComponent<engine::Animator>();
    panel->titleText = parts.title;
    panel->descriptionText = parts.description;

    GameObject& tag = At(*parts.root, name + "PriceTag", {250, 560}, {220, 90});
    Img(tag, "custom_price_tag");
    // The gem on the left, the price beside it (the price text is the tag's second child).
    Img(At(tag, name + "PriceGem", {-58, 0}, {76, 76}), "ui_icon_gem").preserveAspect = true;
    Label(At(tag, name + "PriceText", {34, 0}, {120, 80}), "", 40, kLightText, true);
    tag.SetActive(false);
    panel->premiumPriceTag = &tag;
    // `panel` is a local pointer and is captured by value, since the callback runs long after this
    // function has returned.
    ButtonAt(*parts.buttons, name + "GoAsIs", "GO AS I AM", {0, -840}, {440, 110}, "custom_button_secondary",
             [panel] { panel->OnGoAsIsButtonClicked(); });
}

// Prepares one group of picture slots for each possible number of options, one to five, so the
// menu can show the group that fits the question without building anything.
void BuildVisualMenu(GameObject& canvas) {
    GameObject& holder = Fill(canvas, kVisualMenuPanelObject);
    auto& menu = holder.AddComponent<VisualMenuController>();
    GameObject& root = Fill(holder, std::string(kVisualMenuPanelObject) + "Root");
    menu._root = &root;
    Backdrop(root, "VisualMenuBackdrop");
    // The gem balance is the chapter's own gem counter, top left, shown over the menu: the
    // question sits below it, and a hint says what to do.
    menu.commonText = &Label(At(root, "VisualMenuQuestion", {0, 640}, {960, 140}), "", 46, kPanelText, true);
    Label(At(root, "VisualMenuHint", {0, 550}, {960, 60}), "Tap a picture to choose", 34, kMutedText);
    menu.NormalBackgroud = "custom_option_slot";
    menu.PremiumBackgroud = "custom_option_slot_premium";
    menu.NormalButtonBackgroud = "custom_button";
    menu.PremiumButtonBackgroud = "custom_button_premium";

    // Addresses of the menu's five separate members, so the loop can fill them by number:
    // groups[2] is the parent for three options.
    engine::Weak<GameObject>* groups[] = {&menu._optionGrounp1Parent, &menu._optionGrounp2Parent,
                                          &menu._optionGrounp3Parent, &menu._optionGrounp4Parent,
                                          &menu._optionGrounp5Parent};
    for (int n = 1; n <= 5; ++n) {
        GameObject& group = Fill(root, "VisualMenuGroup" + std::to_string(n));
        *groups[n - 1] = &group;
        OptionsUIReferences layout;
        // The option count as text: "3" for the group with three slots.
        layout._choiceType = std::to_string(n);
        // The pictures fill the middle of the screen, above the chosen option's box.
        // A chosen picture grows: the gap leaves it room.
        const float width = n <= 2 ? 340.f : n == 3 ? 280.f : 190.f;
        const float gap = n <= 2 ? 90.f : 40.f;
        for (int k = 0; k < n; ++k) {
            const std::string slotName = "VisualOption" + std::to_string(n) + "_" + std::to_string(k + 1);
            // Centres the row on zero. With three slots, width 280 and gap 40 give a step of 320
            // and the positions -320, 0 and 320; with two, 340 and 90 give -215 and 215.
            const float x = (static_cast<float>(k) - static_cast<float>(n - 1) / 2) * (width + gap);
            GameObject& slot = At(group, slotName, {x, 90}, {width, width * 1.6f});
            VisualChoiceUI ui;
            // The slot's background is the tap target for its button; the picture layers stretched
            // over it let taps through.
            ui._backgroundImg = &Img(slot, "custom_option_slot", true);
            auto& button = slot.AddComponent<engine::Button>();
            auto& grow = slot.AddComponent<VisualMenuButtonController>();
            const auto layer = [&](const char* part) {
                auto& image = Img(Fill(slot, slotName + part), "");
                image.preserveAspect = true;
                return &image;
            };
            // As in Preview, the order of these calls decides which layer covers which.
            ui._backHairImg = layer("BackHair");
            ui._bodyImg = layer("Body");
            ui._clothImg = layer("Outfit");
            ui._faceImg = layer("Face");
            ui._frontHairImg = layer("FrontHair");
            layout._visualChoiceUI.push_back(ui);
            // The callback needs the group to reach the neighbouring slots. The pointer and `k`
            // are captured by value, because both change from one turn of the loops to the next.
            GameObject* groupPtr = &group;
            UiKit::AddClickSound(button);
            button.onClick.Add(&button, [&menu, &grow, groupPtr, k] {
                // Every slot of the group is released first, the tapped one included, and then
                // that one grows, so no more than one picture stays enlarged. The menu is told the
                // zero-based position: the second picture reports 1.
                for (auto* other : groupPtr->GetComponentsInChildren<VisualMenuButtonController>()) other->ButtonDisselect();
                grow.ButtonClick();
                menu.OptionSelected(k);
            });
        }
        // Entries are added in order of option count, so the layout for n options stands at index
        // n - 1, in step with the group parents.
        menu._optionsUIReferences.push_back(std::move(layout));
        group.SetActive(false);
    }

    GameObject& selection = At(root, "VisualMenuSelection", {0, -640}, {940, 360});
    Img(selection, "custom_button");  // the menu paints it as the chosen option is free or premium
    menu.selectedChoiceText = &Label(At(selection, "VisualMenuChoiceText", {0, 95}, {860, 120}), "", 40, kLightText, true);
    GameObject& icon = At(selection, "VisualMenuPriceIcon", {-60, 10}, {70, 70});
    Img(icon, "ui_icon_gem").preserveAspect = true;
    menu.gemIcon = &icon;
    menu.gemValueText = &Label(At(selection, "VisualMenuPriceText", {40, 10}, {140, 70}), "", 40, kLightText, true);
    ButtonAt(selection, "VisualMenuConfirm", "CONFIRM", {0, -100}, {420, 110}, "custom_button_secondary",
             [&menu] { menu.FinalSelectionCompelted(); });
    menu.finalSelection = &selection;
    // Starts hidden with the confirm button inside it, so nothing can be confirmed before the box
    // is shown.
    selection.SetActive(false);
    root.SetActive(false);
}

// This object has no Canvas component of its own: it fills the customisation canvas and shares its
// sorting order.
void BuildOverarching(GameObject& canvasRoot) {
    GameObject& canvas = Fill(canvasRoot, kOverarchingCanvasObject);
    auto& controller = canvas.AddComponent<OverarchingCustomizationController>();
    // Created before the menu and the panels so that it lies behind them. The menu's root has no
    // backdrop and relies on this one to cover the scene and stop taps.
    GameObject& background = Fill(canvas, "OverarchingBackground");
    Img(background, "custom_backdrop", true);
    background.SetActive(false);
    controller._background = &background;

    GameObject& holder = Fill(canvas, "OverarchingMenu");
    auto& menu = holder.AddComponent<OverarchingCustomizationMainMenu>();
    GameObject& root = Fill(holder, "OverarchingMenuRoot");
    menu.root = &root;
    Label(At(root, "OverarchingHeading", {0, 800}, {960, 100}), "Change your look", 52, kPanelText, true);
    TakePreview(menu, Preview(root, "OverarchingMenu", {0, 120}, {620, 1060}));
    auto* c = &controller;
    ButtonAt(root, "OverarchingHair", "HAIR", {-170, -600}, {300, 130}, "custom_button", [c] { c->ShowHairsCustomisationPanel(); });
    ButtonAt(root, "OverarchingOutfit", "OUTFIT", {170, -600}, {300, 130}, "custom_button",
             [c] { c->ShowOutfitsCustomisationPanel(); });
    ButtonAt(root, "OverarchingDone", "DONE", {0, -780}, {440, 120}, "custom_button_secondary", [c] { c->OnExit(); });
    root.SetActive(false);
    controller._mainMenuPanel = &menu;

    CharacterCustomizationHairsUIHandler* hair = nullptr;
    CharacterCustomizationOutfitUIHandler* outfit = nullptr;
    // The prefix keeps these object names apart from the first customisation's panels, which live
    // under the same canvas. True adds the KEEP buttons.
    BuildStandardPanels(canvas, "Overarching", true, hair, outfit);
    controller._hairsCustomisationPanel = hair;
    controller._outfitsCustomisationPanel = outfit;
}

}  // namespace

// Puts every panel on one canvas and leaves them all hidden, so nothing shows until a command or
// controller opens one. Later panels are later siblings and cover earlier ones if two are open
// together.
void BuildChapterCustomization(engine::Scene& scene) {
    GameObject& canvas = scene.CreateObject("CustomizationCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = kPanelSortingOrder;

    CharacterCustomizationBodyToneUIHandler* tone = nullptr;
    // Keeps the default for `describes`, which guarantees the description text written to below.
    BrowseParts t = BrowsePanel<CharacterCustomizationBodyToneUIHandler>(
        canvas, kBodyTonePanelObject, "Your skin tone", tone, "CHOOSE TONE", [](auto& p) { p.ChooseBodyTone(); });
    tone->_bodyToneTitle = t.title;
    // Tones have no text of their own: the description view says what the choice means.
    t.description->text = "Your skin tone stays with you for the whole story.";
    CharacterCustomizationHairsUIHandler* hair = nullptr;
    CharacterCustomizationOutfitUIHandler* outfit = nullptr;
    BuildStandardPanels(canvas, "", false, hair, outfit);
    BuildReconfirmPanel(canvas);
    BuildNamePanel(canvas);

    // Sits on the canvas, which stays active, while the two panels it is given start switched off.
    auto& situational = canvas.AddComponent<SituationalCustomizationController>();
    BuildSituationalPanel<SituationalCharacterCustomizationUIHandler_Hairs>(
        canvas, kSituationalHairPanelObject, "A new look?", "TAKE IT",
        [](auto& p) { p.ChooseSituationalCharacterHair(); });
    BuildSituationalPanel<SituationalCharacterCustomizationUIHandler_Outfits>(
        canvas, kSituationalOutfitPanelObject, "What will you wear?", "WEAR THIS",
        [](auto& p) { p.ChooseSituationalCharacterOutFit(); });
    // BuildSituationalPanel returns nothing, so the panels are found by name after they are built.
    // Their holders are inactive by then, so the search has to reach inactive objects, and the
    // results are used without a check.
    situational.hairsCustomisationPanel =
        scene.FindDeep(kSituationalHairPanelObject)->GetComponent<SituationalCharacterCustomizationUIHandler_Hairs>();
    situational.outfitsCustomisationPanel =
        scene.FindDeep(kSituationalOutfitPanelObject)->GetComponent<SituationalCharacterCustomizationUIHandler_Outfits>();

    BuildVisualMenu(canvas);
    BuildOverarching(canvas);
}

}  // namespace game
