// Situational customisation: at set points the story offers a few hair styles or outfits chosen
// for the scene, free or for gems, each leading into its own block, and a go-as-is answer with a
// block of its own. Choosing an item the player does not own collects it and dresses the
// character at once. The panels show and take the offers; the commands open them and move the
// story on when a panel reports its answer.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "customization/appearance_records.h"
#include "customization/initial_customization.h"
#include "engine/event.h"
#include "engine/json_record.h"
#include "engine/object.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"
#include "flowchart/references.h"

namespace game {

/// One hair offer. Content may give only the hair's `_hairIndex`: the rest comes from the catalogue.
struct PlayerSituationalHairData {
    bool IsPremium = false;
    int PremiumValue = 0;  // price in gems
    PlayerHairSO _playerHairData;
    flowchart::ObjectRef targetFlowchart;  // not read
    flowchart::BlockRef targetBlock;       // where the story goes when this offer is chosen

    static constexpr auto Fields() {
        using R = PlayerSituationalHairData;
        return std::tuple{engine::Field("IsPremium", &R::IsPremium), engine::Field("PremiumValue", &R::PremiumValue),
                          engine::Field("_playerHairData", &R::_playerHairData),
                          engine::Field("targetFlowchart", &R::targetFlowchart),
                          engine::Field("targetBlock", &R::targetBlock)};
    }
};

/// One outfit offer; content may give only the outfit's `_outfitIndex`.
struct PlayerSituationalOutFitData {
    bool IsPremium = false;
    int PremiumValue = 0;
    PlayerOutfitSO _playerOutFitData;
    flowchart::BlockRef targetBlock;

    static constexpr auto Fields() {
        using R = PlayerSituationalOutFitData;
        return std::tuple{engine::Field("IsPremium", &R::IsPremium), engine::Field("PremiumValue", &R::PremiumValue),
                          engine::Field("_playerOutFitData", &R::_playerOutFitData),
                          engine::Field("targetBlock", &R::targetBlock)};
    }
};

/// What both situational panels share: the offers' browsing and preview, the price tag, the texts.
class SituationalCustomizationUIHandler : public CustomizationBrowsePanel {
public:
    engine::Weak<engine::GameObject> premiumPriceTag;  // its second child carries the price text
    engine::Weak<engine::Text> titleText, descriptionText;
    int id = 0;  // the id of the item being chosen
    /// The id of the command that opened the panel: with an offer's item id it names the choice
    /// in the chapter's paid choices. -1 when the panel was opened without a command.
    int choiceCommandId = -1;
    /// The block of that command: a record written before choices were known by their command's
    /// id named them by this block, the offer's place and its item id, and still counts.
    std::string choiceBlockName;

    /// Fills the preview and hides both arrows when there is at most one offer.
    void OnShow();
    void OnGoAsIsButtonClicked();
    void ShowDescription() { ToggleDescription(); }

protected:
    /// Shows the price tag with `price` for a premium offer, hides it otherwise.
    void ShowPrice(bool isPremium, int price);
    /// Pays for a premium offer: false (and nothing paid) with too few gems, when the
    /// no-internet popup opens without a connection.
    static bool CanPay(bool isPremium, int price);
    static void Pay(bool isPremium, int price);
    std::string ChoiceId(int itemId) const;
    std::string EarlierChoiceId(int position, int itemId) const;
    /// Records a paid offer under the name the next question will look for.
    void RecordPaid(int position, int itemId) const;
    /// Whether the offer costs gems now: premium, not in the collection (wearing an owned item is
    /// free) and not paid for earlier in this run of the chapter.
    bool Priced(bool isPremium, bool owned, int position, int itemId) const;
    virtual void RaiseDone(int position, bool isGoAsIsSelect) = 0;
    virtual int SelectedPosition() const = 0;
};

class SituationalCharacterCustomizationUIHandler_Hairs final : public SituationalCustomizationUIHandler {
public:
    // Raised by the panel with the character, a position and whether the look stays as it is.
    static inline engine::StaticEvent<CharacterNew*, int, bool> OnHairCustomizatoinDone;

    std::vector<PlayerSituationalHairData> _playerHairData;  // the offers being shown

    void ChangeCostume(int itemIndex) override;
    /// Takes the offer at the browse position.
    void ChooseSituationalCharacterHair();
    void ShowCharacterSituationalHairDescription() { ToggleDescription(); }
    std::string TypeName() const override { return "SituationalCharacterCustomizationUIHandler_Hairs"; }

protected:
    int Count() const override { return static_cast<int>(_playerHairData.size()); }
    void RaiseDone(int position, bool isGoAsIsSelect) override;
    int SelectedPosition() const override;
};

class SituationalCharacterCustomizationUIHandler_Outfits final : public SituationalCustomizationUIHandler {
public:
    static inline engine::StaticEvent<CharacterNew*, int, bool> OnOutLetCustomizatoinDone;

    std::vector<PlayerSituationalOutFitData> _playerOutFitData;

    void ChangeCostume(int itemIndex) override;
    void ChooseSituationalCharacterOutFit();
    void ShowCharacterSituationalOutfitDescription() { ToggleDescription(); }
    std::string TypeName() const override { return "SituationalCharacterCustomizationUIHandler_Outfits"; }

protected:
    int Count() const override { return static_cast<int>(_playerOutFitData.size()); }
    void RaiseDone(int position, bool isGoAsIsSelect) override;
    int SelectedPosition() const override;
};

/// What both situational commands share: opening the panel, and the closing step that starts
/// the answer's block and reports the choice.
class SituationalCustomizationCommand : public flowchart::Command {
public:
    bool goAsIsOff = false;  // not read
    flowchart::BlockRef targetBlockGoAsIn;
    flowchart::ObjectRef character;
    flowchart::ObjectRef stage;
    engine::Weak<engine::Animator> anim;  // the panel's root animation, taken when the command runs

    void OnEnter() override;
    void OnExit() override { done_.Disconnect(); }
    void OnDisable() override { done_.Disconnect(); }
    /// The panel's back control: leaves with the look as it is.
    void OnBackButtonPressed();
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.5f, 0.7f, 0.5f, 1}; }

protected:
    virtual SituationalCustomizationUIHandler* Panel() const = 0;
    /// Replaces the panel's offers with the command's.
    virtual void GiveOffers(SituationalCustomizationUIHandler& panel) = 0;
    virtual engine::Connection SubscribeDone() = 0;
    virtual flowchart::Block* OfferBlock(int position) const = 0;
    virtual const char* OfferTypeName() const = 0;
    /// The closing step: hides the panel and starts the answer's block.
    void OnDone(CharacterNew* chosenCharacter, int position, bool isGoAsIsSelect);

private:
    engine::Connection done_;
};

class ShowSituationalCustomisation_Hairs final : public SituationalCustomizationCommand {
public:
    flowchart::ObjectRef SitiationalCustomizationHairPanel;
    std::vector<PlayerSituationalHairData> _playerHairData;

    static constexpr auto Fields() {
        using C = ShowSituationalCustomisation_Hairs;
        return std::tuple{engine::Field("SitiationalCustomizationHairPanel", &C::SitiationalCustomizationHairPanel),
                          engine::Field("goAsIsOff", &C::goAsIsOff),
                          engine::Field("targetBlockGoAsIn", &C::targetBlockGoAsIn),
                          engine::Field("character", &C::character), engine::Field("stage", &C::stage),
                          engine::Field("_playerHairData", &C::_playerHairData)};
    }
    std::string_view TypeName() const override { return "ShowSituationalCustomisation_Hairs"; }
    void GetConnectedBlocks(std::vector<flowchart::Block*>& out) const override;
    void Validate(flowchart::CommandCheck& check) const override;

protected:
    SituationalCustomizationUIHandler* Panel() const override;
    void GiveOffers(SituationalCustomizationUIHandler& panel) override;
    engine::Connection SubscribeDone() override;
    flowchart::Block* OfferBlock(int position) const override;
    const char* OfferTypeName() const override { return "PlayerSituationalHairData"; }
};

class ShowSituationalCustomisation_Outfits final : public SituationalCustomizationCommand {
public:
    flowchart::ObjectRef SitiationalCustomizationOutFitPanel;
    std::vector<PlayerSituationalOutFitData> _playerOutFitData;

    static constexpr auto Fields() {
        using C = ShowSituationalCustomisation_Outfits;
        return std::tuple{engine::Field("SitiationalCustomizationOutFitPanel", &C::SitiationalCustomizationOutFitPanel),
                          engine::Field("goAsIsOff", &C::goAsIsOff),
                          engine::Field("targetBlockGoAsIn", &C::targetBlockGoAsIn),
                          engine::Field("character", &C::character), engine::Field("stage", &C::stage),
                          engine::Field("_playerOutFitData", &C::_playerOutFitData)};
    }
    std::string_view TypeName() const override { return "ShowSituationalCustomisation_Outfits"; }
    void GetConnectedBlocks(std::vector<flowchart::Block*>& out) const override;
    void Validate(flowchart::CommandCheck& check) const override;

protected:
    SituationalCustomizationUIHandler* Panel() const override;
    void GiveOffers(SituationalCustomizationUIHandler& panel) override;
    engine::Connection SubscribeDone() override;
    flowchart::Block* OfferBlock(int position) const override;
    const char* OfferTypeName() const override { return "PlayerSituationalOutFitData"; }
};

}  // namespace game
