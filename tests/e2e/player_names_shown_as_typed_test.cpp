// A player's name is a name: the spaces around a typed name are dropped and a name of spaces
// alone is refused, and a name that looks like markup or a story variable is shown on the name
// plate and in the lines exactly as typed. Played on chapter 1's name panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/player_data.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/json_record.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"

namespace game {
namespace {

class PlayerNamesShownAsTyped : public journey::GameJourney {
protected:
    void OpenChapterOneAtTheNamePanel() {
        driver_->Advance(3);
        ASSERT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
        ASSERT_TRUE(driver_->Tap("PLAY"));
        driver_->Advance(4);
        ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "CHOOSE TONE"));
        for (const char* confirm : {"CHOOSE TONE", "CHOOSE HAIR", "CHOOSE OUTFIT", "THAT'S ME"})
            ASSERT_TRUE(journey::TapAndWait(*driver_, confirm));
        ASSERT_TRUE(driver_->IsShown("NamePanel"));
    }
    bool Said(const std::string& part) const {
        const auto& entries = driver_->TranscriptEntries();
        return std::any_of(entries.begin(), entries.end(),
                           [&](const engine::TranscriptEntry& e) { return e.text.find(part) != std::string::npos; });
    }
    std::string NamePlate() {
        engine::GameObject* plate = driver_->GetEngine().Find("NameText");
        return plate ? plate->GetComponent<engine::Text>()->text : std::string();
    }
    // Gives the name panel's text input the focus, as a tap on it does.
    void FocusNameInput() {
        engine::GameObject* input = driver_->GetEngine().Find("NameInput");
        ASSERT_NE(input, nullptr);
        driver_->TapAt(engine::ScreenRect(*input).Center());
    }
    // Taps the story on until the name plate reads `name`; false after 40 taps.
    bool TapUntilNamePlateReads(const std::string& name) {
        for (int i = 0; i < 40 && NamePlate() != name; ++i) {
            driver_->TapScreen();
            driver_->Advance(1.5);
        }
        return NamePlate() == name;
    }
};

TEST_F(PlayerNamesShownAsTyped, ANameOfSpacesIsRefusedAndTheSpacesAroundANameAreDropped) {
    OpenChapterOneAtTheNamePanel();
    driver_->Type("    ");
    driver_->Submit();
    driver_->Advance(1);
    EXPECT_TRUE(driver_->IsShown("NamePanel")) << "closing the keyboard on spaces names nobody";
    ASSERT_TRUE(journey::TapAndWait(*driver_, "THAT'S MY NAME"));
    EXPECT_TRUE(driver_->IsShown("NamePanel")) << "the button refuses spaces too";

    FocusNameInput();
    driver_->Type("Ada  ");
    ASSERT_TRUE(journey::TapAndWait(*driver_, "THAT'S MY NAME"));
    EXPECT_FALSE(driver_->IsShown("NamePanel"));
    EXPECT_TRUE(TapUntilNamePlateReads("Ada"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    EXPECT_TRUE(Said("What should Ada do with the letter?"));
    PlayerData saved;
    const auto text = engine::ReadText(folder_ / "PlayerData.json");
    ASSERT_TRUE(text && engine::json::Read(*text, saved));
    EXPECT_EQ(saved.gameManagerData._playerName, "Ada");
}

// The longest name the panel takes, in wide letters, reads on one line inside the box.
TEST_F(PlayerNamesShownAsTyped, ALongNameReadsOnOneLineOnAPlateInsideTheBox) {
    OpenChapterOneAtTheNamePanel();
    const std::string name(16, 'W');
    driver_->Type(name);
    ASSERT_TRUE(journey::TapAndWait(*driver_, "THAT'S MY NAME"));
    ASSERT_TRUE(TapUntilNamePlateReads(name));
    driver_->Advance(0.5);
    engine::GameObject* nameText = driver_->GetEngine().Find("NameText");
    engine::GameObject* box = driver_->GetEngine().Find("SayDialog");
    ASSERT_NE(nameText, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(nameText->GetComponent<engine::Text>()->LineCount(), 1);
    // In the box's own units: the plate stands at its left edge plus an inset.
    const auto& plate = nameText->Parent()->Rect();
    EXPECT_GE(plate.sizeDelta.x, nameText->GetComponent<engine::Text>()->Lines().front().width);
    EXPECT_LE(plate.anchoredPosition.x + plate.sizeDelta.x, box->Rect().sizeDelta.x);
}

// '<' of a name is shown as '‹' (as in story lines), so it opens no markup; braces stay braces.
struct NameCase {
    const char* label;
    const char* typed;
    const char* shown;
};
const NameCase kNameCases[] = {
    {"bold_and_variable", "<b>W</b>{$clues}", "\u2039b>W\u2039/b>{$clues}"},
    {"size", "<size=300>WWW", "\u2039size=300>WWW"},
};
class NameAsText : public PlayerNamesShownAsTyped, public testing::WithParamInterface<NameCase> {};

TEST_P(NameAsText, OnTheNamePlateAndInTheLines) {
    const NameCase& c = GetParam();
    OpenChapterOneAtTheNamePanel();
    driver_->Type(c.typed);
    driver_->Submit();
    driver_->Advance(1);
    ASSERT_FALSE(driver_->IsShown("NamePanel"));
    EXPECT_TRUE(TapUntilNamePlateReads(c.shown)) << "the plate reads " << NamePlate();
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    EXPECT_TRUE(Said(std::string("What should ") + c.shown + " do with the letter?"));
}
INSTANTIATE_TEST_SUITE_P(Cases, NameAsText, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace game
