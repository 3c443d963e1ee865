// High contrast as a reader switches it on, headless on the real content: the settings switch in
// the catalogue, kept in the preferences across a restart; in chapter 1 the dialogue box, the name
// plate, the options and the history's buttons take the theme's high-contrast pair, whose contrast
// ratio (relative luminance of text and background) is at least 7:1; a premium option says its
// price in words; and switching it off in the chapter's settings gives the colours back.
#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"

#include <cmath>
#include <string>

#include "content/catalog_ui.h"
#include "content/ui_kit.h"
#include "engine/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// Relative luminance of an opaque colour, channels in the sRGB curve.
double Luminance(engine::Color c) {
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double ContrastRatio(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class HighContrastJourney : public journey::GameJourney {
protected:
    std::string Scene() { return driver_->GetEngine().Scenes().ActiveSceneName(); }
    // "SayDialog/StoryText": the first shown object of the first name, then a path below it.
    engine::GameObject* Object(const std::string& path) {
        const auto slash = path.find('/');
        engine::GameObject* root = driver_->GetEngine().Find(path.substr(0, slash));
        return root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
    }
    engine::Color ImageColor(const std::string& name) {
        auto* o = Object(name);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        EXPECT_NE(image, nullptr) << name;
        return image ? image->color : engine::Color::Clear();
    }
    engine::Color TextColor(const std::string& name) {
        auto* o = Object(name);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        EXPECT_NE(text, nullptr) << name;
        return text ? text->color : engine::Color::Clear();
    }
    std::string TextOf(const std::string& name) {
        auto* o = Object(name);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    void SwitchFromSettings(const char* settingsButton) {
        ASSERT_TRUE(driver_->Tap(settingsButton));
        driver_->Advance(0.5);
        ASSERT_TRUE(driver_->IsShown("SettingsPopup"));
        ASSERT_TRUE(driver_->Tap("HighContrastToggle"));
        ASSERT_TRUE(driver_->Tap("SettingsCloseButton"));
        driver_->Advance(0.5);
    }
};

TEST_F(HighContrastJourney, ThemePairReadsAtSevenToOneOrMore) {
    const CatalogTheme theme = LoadCatalogTheme(std::string(STORY_CONTENT_DIR) + "/theme.json");
    const Palette palette = MakePalette(theme.colors);
    EXPECT_GE(ContrastRatio(palette.highContrastText, palette.highContrastBackground), 7.0);
}

TEST_F(HighContrastJourney, SwitchedInTheCatalogueRecoloursTheStoryAndSaysPricesInWords) {
    driver_->Advance(3);
    SwitchFromSettings("SettingsButton");
    EXPECT_EQ(driver_->GetEngine().Service<engine::Preferences>()->GetInt("HighContrast"), 1);
    driver_->Restart();  // kept across a restart, with the progress file's fields untouched
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);
    ASSERT_EQ(Scene(), "S1B1C1");
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));

    // What the reader sees: each text against the colour under it.
    const engine::Color box = ImageColor("SayDialog");
    EXPECT_GE(ContrastRatio(TextColor("SayDialog/StoryText"), box), 7.0);
    const engine::Color option = ImageColor("MenuDialog/Option0");
    EXPECT_GE(ContrastRatio(TextColor("MenuDialog/Option0/Label"), option), 7.0);
    EXPECT_EQ(TextOf("MenuDialog/Option0/Label"), "Open it right away");

    ASSERT_TRUE(driver_->Tap("Open it right away"));
    driver_->Advance(1.5);
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Look closer"));
    EXPECT_TRUE(driver_->TextVisible("5 gems"));  // the premium option's badge, in words
    EXPECT_GE(ContrastRatio(TextColor("MenuDialog/Option1/PriceBadge/PriceText"),
                            ImageColor("MenuDialog/Option1/PriceBadge")),
              7.0);

    // The history's rows on its dark window.
    driver_->Advance(5);  // the HUD slides in
    ASSERT_TRUE(driver_->Tap("HUDHistoryButton"));
    driver_->Advance(0.5);
    EXPECT_GE(ContrastRatio(TextColor("HistoryRow1"), ImageColor("HistoryPopup/Window")), 7.0);
    driver_->Back();
    driver_->Advance(0.5);
    ASSERT_FALSE(driver_->IsShown("HistoryPopup"));

    // Off again from the chapter's own settings: the box has the colours it was built with.
    SwitchFromSettings("HUDSettingsButton");
    EXPECT_EQ(ImageColor("SayDialog"), engine::Color::White());
    EXPECT_EQ(driver_->GetEngine().Service<engine::Preferences>()->GetInt("HighContrast"), 0);
}

}  // namespace
}  // namespace game
