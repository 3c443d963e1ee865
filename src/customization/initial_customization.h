// The customisation panels of a story's start: the shared base (a root, a preview of the current
// look in five image layers, a browse position), the skin-tone, hair and outfit panels with their
// arrows, descriptions and confirm operations, and the reconfirm panel. The hair and outfit panels
// are also the overarching customisation's. Panels write the live appearance selection; saving it
// is the player data manager's.
#pragma once

#include <string>

#include "customization/appearance_records.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace flowchart {
class Stage;
}

namespace game {

class CharacterNew;

class CharacterInitialCustomization : public engine::Component {
public:
    engine::Weak<engine::GameObject> root;
    engine::Weak<engine::Animator> rootAnim;  // "In" and "Out"
    int index = 0;                            // the browse position; a browsing panel's Show sets it
    engine::Weak<engine::Image> _playerFace, _playerBody, _playerFrontHairs, _playerBackHairs, _playerOutfit;
    engine::Weak<engine::GameObject> leftArrowButton, rightArrowButton;
    PlayerBodyToneData playerToneData;
    PlayerHairData playerHairData;
    PlayerOutFitData playerOutFitData;

    /// Shows the root and previews the current selection. The browsing panels also browse from
    /// it, so what CHOOSE keeps is what is shown.
    virtual void Show();
    virtual void Hide();
    bool IsShown() const;

    std::string TypeName() const override { return "CharacterInitialCustomization"; }
};

/// What the three browsing panels share: the input gate, the wrap-around, the preview animation's
/// triggers and the description toggle.
class CustomizationBrowsePanel : public CharacterInitialCustomization {
public:
    engine::Weak<engine::Animator> _portraitAnimator;     // "previous" / "next"; reports OnCharacterExitComplete
    engine::Weak<engine::Animator> _descriptionAnimator;  // "in" / "out"
    engine::Weak<engine::GameObject> _showDescriptionButton;
    bool _isReadyForInput = true;
    bool _descriptionShow = false;
    engine::Weak<CharacterNew> character;
    engine::Weak<flowchart::Stage> stage;

    void SetPlayer(CharacterNew* value);
    void SetStage(flowchart::Stage* value);

    void LeftArrowPressed() { Browse(-1); }
    void RightArrowPressed() { Browse(+1); }
    /// Called when the preview animation has taken the old look off: shows the browse position.
    void OnCharacterExitComplete();
    /// Shows the item at `itemIndex` in the preview and texts.
    virtual void ChangeCostume(int itemIndex) = 0;
    /// Opens or closes the description view.
    void ToggleDescription();

protected:
    /// How many positions the arrows browse.
    virtual int Count() const = 0;
    /// Browsing starts at the saved `selected` position (the first one when it is out of range).
    void BrowseFrom(int selected);

private:
    void Browse(int step);
};

class CharacterCustomizationBodyToneUIHandler final : public CustomizationBrowsePanel {
public:
    engine::Weak<engine::Text> _bodyToneTitle;

    void Show() override;
    void ChangeCostume(int itemIndex) override;
    /// Selects the tone at the browse position and puts it on the character.
    void ChooseBodyTone();
    void ShowCharacterBodyToneDescription() { ToggleDescription(); }
    std::string TypeName() const override { return "CharacterCustomizationBodyToneUIHandler"; }

protected:
    int Count() const override;
};

class CharacterCustomizationHairsUIHandler final : public CustomizationBrowsePanel {
public:
    // Nothing raises it; kept for the overarching flow's listeners.
    static inline engine::StaticEvent<bool> OnOverarchingHairCustomizatoinDone;

    engine::Weak<engine::Text> _hairTitleText, _hairDescriptionText;
    bool isOverrarchingCustomization = true;  // confirming or declining returns to the overarching menu

    void Show() override;
    void ChangeCostume(int itemIndex) override;
    /// Selects the collected hair at the browse position and puts it on the character.
    void ChoosePlayerHair();
    /// Leaves without a change.
    void DontChangeHair();
    void ShowCharacterHairDescription() { ToggleDescription(); }
    std::string TypeName() const override { return "CharacterCustomizationHairsUIHandler"; }

protected:
    int Count() const override;
};

class CharacterCustomizationOutfitUIHandler final : public CustomizationBrowsePanel {
public:
    engine::Weak<engine::Text> _outfitDescriptionText, _outfitTitleText;
    bool isOverrarchingCustomization = true;

    void Show() override;
    void ChangeCostume(int itemIndex) override;
    void ChooseOutFit();
    void DontChangeOutfit();
    void ShowCharacterOutfitDescription() { ToggleDescription(); }
    std::string TypeName() const override { return "CharacterCustomizationOutfitUIHandler"; }

protected:
    int Count() const override;
};

/// The last look at the whole character: confirm it, or start the customisation again.
class CharacterCustomizationReconfirmUI final : public CharacterInitialCustomization {
public:
    // Raised by the reconfirm panel's buttons: true to confirm, false to start again.
    static inline engine::StaticEvent<bool> onCharacterCustomization;

    void OnConfirmButtonClick();
    /// Resets the selection to a new player's, then asks the story to start again.
    void OnResetCustomizationButtonClick();
    std::string TypeName() const override { return "CharacterCustomizationReconfirmUI"; }
};

}  // namespace game
