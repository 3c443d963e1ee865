// The appearance catalogues (skin tones, hair styles, outfits), the lookup records handed to
// the customisation panels, and the pure rules over them. Sprites are content sprite names;
// nothing here touches the engine or the player's stored state.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json_record.h"

namespace game {

/// The expression a face sprite shows; content writes it by name.
enum class ExpressionType { Neutral = 0, Angry = 1, Embarassed = 2, Happy = 3, Sad = 4, Shocked = 5 };

/// One face sprite of a skin tone, labelled with its expression.
struct PortratiSprite {
    ExpressionType expressionType = ExpressionType::Neutral;
    std::string expressionImage;

    bool operator==(const PortratiSprite&) const = default;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("expressionType", &PortratiSprite::expressionType),
                          engine::Field("expressionImage", &PortratiSprite::expressionImage)};
    }
};

/// One skin tone. Every tone of the catalogue is always offered; tones are never collected.
struct PlayerSkinToneSO {
    std::string _bodyToneDescription;  // the tone's title in the skin-tone panel
    int _toneIndex = 0;                // content's number for the tone; nothing reads it
    std::string _faceToneImage;        // the face layer, neutral
    std::vector<PortratiSprite> portratiSprites;  // in the order the character's portrait list is filled
    std::string _lowerBodyToneImage;   // the body layer

    bool operator==(const PlayerSkinToneSO&) const = default;

    static constexpr auto Fields() {
        using R = PlayerSkinToneSO;
        return std::tuple{engine::Field("_bodyToneDescription", &R::_bodyToneDescription),
                          engine::Field("_toneIndex", &R::_toneIndex),
                          engine::Field("_faceToneImage", &R::_faceToneImage),
                          engine::Field("portratiSprites", &R::portratiSprites),
                          engine::Field("_lowerBodyToneImage", &R::_lowerBodyToneImage)};
    }
};

/// One hair style. `_hairIndex` is its id: what the progress file stores when it is collected.
struct PlayerHairSO {
    std::string _hairTitle;
    std::string _hairDescription;
    int _hairIndex = 0;
    std::string _backHairImage;
    std::string _frontHairImage;

    bool operator==(const PlayerHairSO&) const = default;

    static constexpr auto Fields() {
        using R = PlayerHairSO;
        return std::tuple{engine::Field("_hairTitle", &R::_hairTitle),
                          engine::Field("_hairDescription", &R::_hairDescription),
                          engine::Field("_hairIndex", &R::_hairIndex),
                          engine::Field("_backHairImage", &R::_backHairImage),
                          engine::Field("_frontHairImage", &R::_frontHairImage)};
    }
};

/// One outfit. `_outfitIndex` is its id, used like a hair's.
struct PlayerOutfitSO {
    std::string _bodyoutfitTitle;
    std::string _bodyoutfitDescription;
    int _outfitIndex = 0;
    std::string _outfitImage;

    bool operator==(const PlayerOutfitSO&) const = default;

    static constexpr auto Fields() {
        using R = PlayerOutfitSO;
        return std::tuple{engine::Field("_bodyoutfitTitle", &R::_bodyoutfitTitle),
                          engine::Field("_bodyoutfitDescription", &R::_bodyoutfitDescription),
                          engine::Field("_outfitIndex", &R::_outfitIndex),
                          engine::Field("_outfitImage", &R::_outfitImage)};
    }
};

/// What the skin-tone panel shows of one tone.
struct PlayerBodyToneData {
    std::string _faceTexture;
    std::string _lowerPartTexture;
    std::string _descriptionText;

    bool operator==(const PlayerBodyToneData&) const = default;

    static constexpr auto Fields() {
        using R = PlayerBodyToneData;
        return std::tuple{engine::Field("_faceTexture", &R::_faceTexture),
                          engine::Field("_lowerPartTexture", &R::_lowerPartTexture),
                          engine::Field("_descriptionText", &R::_descriptionText)};
    }
};

/// What the hair panels show of one hair style.
struct PlayerHairData {
    std::string _hairTitle;
    std::string _hairDescription;
    std::string _backHairImage;
    std::string _frontHairImage;

    bool operator==(const PlayerHairData&) const = default;

    static constexpr auto Fields() {
        using R = PlayerHairData;
        return std::tuple{engine::Field("_hairTitle", &R::_hairTitle),
                          engine::Field("_hairDescription", &R::_hairDescription),
                          engine::Field("_backHairImage", &R::_backHairImage),
                          engine::Field("_frontHairImage", &R::_frontHairImage)};
    }
};

/// What the outfit panels show of one outfit.
struct PlayerOutFitData {
    std::string _bodyOutFitTitle;
    std::string _bodyOutFitDescription;
    std::string _outfitImage;

    bool operator==(const PlayerOutFitData&) const = default;

    static constexpr auto Fields() {
        using R = PlayerOutFitData;
        return std::tuple{engine::Field("_bodyOutFitTitle", &R::_bodyOutFitTitle),
                          engine::Field("_bodyOutFitDescription", &R::_bodyOutFitDescription),
                          engine::Field("_outfitImage", &R::_outfitImage)};
    }
};

/// The skin tone at catalogue position `indexValue`, or nothing when there is none there
/// (the caller logs and keeps what it shows).
std::optional<PlayerBodyToneData> ToneDataAt(const std::vector<PlayerSkinToneSO>& skinTones, int indexValue);

/// The hair at position `indexValue` of the collected hair list, or nothing.
std::optional<PlayerHairData> HairDataAt(const std::vector<PlayerHairSO>& hairCollected, int indexValue);

/// The outfit at position `indexValue` of the collected outfit list, or nothing.
std::optional<PlayerOutFitData> OutFitDataAt(const std::vector<PlayerOutfitSO>& outFitCollected, int indexValue);

/// Appends to `hairCollected`, for each of the first `total` collected ids in order, every
/// catalogue entry bearing that id (catalogue order). Ids past `total` are ignored; a total
/// past the end of the id list stops at its end; an id no entry bears adds nothing, so the list
/// then comes out shorter than `total`. The list is not emptied first. Entries are copies: the catalogue never changes while the game runs.
void AppendCollectedHair(const std::vector<PlayerHairSO>& catalogue, const std::vector<int>& hairIds,
                         int total, std::vector<PlayerHairSO>& hairCollected);

/// The same rule for outfits.
void AppendCollectedOutFits(const std::vector<PlayerOutfitSO>& catalogue, const std::vector<int>& outFitIds,
                            int total, std::vector<PlayerOutfitSO>& outFitCollected);

}  // namespace game

template <>
struct engine::json::EnumNames<game::ExpressionType> {
    static constexpr std::pair<game::ExpressionType, std::string_view> values[] = {
        {game::ExpressionType::Neutral, "Neutral"},       {game::ExpressionType::Angry, "Angry"},
        {game::ExpressionType::Embarassed, "Embarassed"}, {game::ExpressionType::Happy, "Happy"},
        {game::ExpressionType::Sad, "Sad"},               {game::ExpressionType::Shocked, "Shocked"},
    };
};
