// The resets of the live state records to a new player's values.
#include "core/live_records.h"

namespace game {

void PlayerGameDataSO::ResetPlayerGameData() {
    _gemsCount = _initialGemValue;
    _keysCount = _initialKeyValue;
    _isMusicOn = true;
    _isSFXOn = true;
    _chapterEnd = true;
    _isParallaxEnable = true;
    _isResetChapter = false;
    _totalPremiumChoices = 0;
}

void PlayerCustomizationSO::RestPlayerCustomizationSOData() {
    _bodyToneSelectedIndex = 0;
    _hairSelectedIndex = 0;
    _outfitSelectedIndex = 0;
    _isFirstTimeHairCustomized = false;
    _isFirstTimeOutFitCustomized = false;
    // A new player owns the first four hair styles and three outfits of the starting ids,
    // whatever the content's initial counts say.
    _totalHairCollected = 4;
    _totalOutfitCollected = 3;
}

void PlayerFTUDataSO::ResetFTUData() {
    Game_Launch_FTU = false;
    Loading_Screen_FTU = false;
    Catlog_Entered_FTU = false;
    Chapter1_Entered_FTU = false;
    ChoiceMade_FTU = false;
    Story_Clicked_FTU = false;
}

}  // namespace game
