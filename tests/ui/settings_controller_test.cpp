// The settings popup: the switches follow and flip the settings and tell music and backgrounds,
// the popup holds the story while open, and the support mail link is escaped and safe.
#include "ui/settings_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/manager_fixture.h"
#include "engine/device.h"

namespace game::testing_support {
namespace {

// One row of the escape table. The name becomes the last part of the test's name, so it must be
// unique and hold only letters, digits and underscores, as GoogleTest requires.
struct EscapeCase {
    const char* name;
    const char* in;
    const char* want;
};
// Hex digits are expected in lowercase, so "+" must give %2b and not %2B. The last row is a single
// accented letter stored as two bytes in UTF-8; escaping works byte by byte, so it comes out as
// two groups, %c3 and %a9.
const EscapeCase kEscapeCases[] = {
    {"letters_and_digits_stay", "Model42", "Model42"},
    {"space_is_percent_20", "Talewind Feedback", "Talewind%20Feedback"},
    {"line_break_is_lowercase_0a", "a\nb", "a%0ab"},
    {"plus_is_escaped", "a+b", "a%2bb"},
    {"reserved_punctuation_is_escaped", "?&=#/:@%", "%3f%26%3d%23%2f%3a%40%25"},
    {"utf8_bytes_lowercase_hex", "\xc3\xa9", "%c3%a9"},
};
class EscapeURL : public testing::TestWithParam<EscapeCase> {};
TEST_P(EscapeURL, EncodesAsTheMailLinkNeeds) {
    EXPECT_EQ(SettingController::MyEscapeURL(GetParam().in), GetParam().want);
}
INSTANTIATE_TEST_SUITE_P(Cases, EscapeURL, testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FeedbackLink, CarriesTheSubjectAndTheDeviceFactsEscaped) {
    const std::string link = SettingController::FeedbackLink("help@example.com", "Pixel 7 Pro", "Android 14");
    // rfind with position 0 can only match at the very start, so a result of 0 means the link
    // begins with this text. The "?", "=" and "&" that divide the link stay bare, while the
    // subject's space is escaped.
    EXPECT_EQ(link.rfind("mailto:help@example.com?subject=Talewind%20Feedback&body=", 0), 0u) << link;
    EXPECT_NE(link.find("Please%20Enter%20your%20message%20here%0a%0a%0a%0a________"), std::string::npos) << link;
    // Decoded, this reads "Model: Pixel 7 Pro", a blank line, "OS: Android 14" and another blank
    // line. In "Pixel%207" the escape is %20 and the 7 belongs to the model name.
    EXPECT_NE(link.find("Model%3a%20Pixel%207%20Pro%0a%0aOS%3a%20Android%2014%0a%0a________"), std::string::npos)
        << link;
}

TEST(FeedbackLink, OnlyPlainMailboxesCountAsAddresses) {
    EXPECT_TRUE(SettingController::IsPlainMailAddress("support@example.com"));
    EXPECT_TRUE(SettingController::IsPlainMailAddress("first.last+tag@mail-host.example"));
    // Each entry breaks one rule: nothing at all, no mailbox, no domain, two @ signs, an added
    // query, an added field, a space, and a line break at the end. The query and field rows matter
    // because the address goes into the link unescaped, where "?" and "&" would start fields of
    // their own.
    for (const char* bad : {"", "@example.com", "support@", "a@b@c", "support@example.com?cc=x@y.z",
                            "support@example.com&body=x", "a b@example.com", "support@example.com\n"})
        EXPECT_FALSE(SettingController::IsPlainMailAddress(bad)) << bad;
}

// Builds the popup by hand in the catalogue scene and records what the two events send. The
// controller belongs to its scene object, so settings_ is only a borrowed pointer.
class SettingsPopup : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        LoadCatalog();
        auto& holder = engine_->Scenes().ActiveScene()->CreateObject("Settings");
        auto& root = holder.CreateChild("SettingsPopup");
        // The controller sits on the holder and not on the root it shows and hides, so switching
        // the root off leaves the controller's own object alone.
        settings_ = &holder.AddComponent<SettingController>();
        settings_->_root = &root;
        settings_->_musicToggle = &Toggle(root, "Music");
        settings_->_sfxToggle = &Toggle(root, "SFX");
        settings_->_parrelaxToggle = &Toggle(root, "Parallax");
        root.SetActive(false);
        connections_.push_back(GameManager::onMusicPause.Subscribe([this](bool on) { music_.push_back(on); }));
        // This event carries "off", the reverse of the setting: true is sent when parallax is
        // turned off.
        connections_.push_back(
            GameManager::onParallaxDisable.Subscribe([this](bool off) { parallaxOff_.push_back(off); }));
    }
    static UIToggle& Toggle(engine::GameObject& parent, const std::string& name) {
        auto& object = parent.CreateChild(name);
        auto& toggle = object.AddComponent<UIToggle>();
        toggle._targetImageOn = &object.CreateChild(name + "On");
        toggle._targetImageOff = &object.CreateChild(name + "Off");
        return toggle;
    }
    // Both images must agree. If both or neither were active this would return false, so a false
    // result means "not clearly on" and does not prove that the off image shows.
    static bool ShowsOn(const engine::Weak<UIToggle>& toggle) {
        return toggle.Get()->_targetImageOn.Get()->ActiveSelf() && !toggle.Get()->_targetImageOff.Get()->ActiveSelf();
    }

    SettingController* settings_ = nullptr;
    std::vector<bool> music_, parallaxOff_;
    std::vector<engine::Connection> connections_;
};

TEST_F(SettingsPopup, OpensWithTheSwitchesAsTheSettingsStandAndHoldsTheStory) {
    // Changed before the popup opens, so the test shows that EnterState reads the current
    // settings. The sound switch keeps its starting value and must still show on.
    Game().SetMusic(false);
    settings_->EnterState();
    EXPECT_TRUE(settings_->IsShown());
    EXPECT_FALSE(ShowsOn(settings_->_musicToggle));
    EXPECT_TRUE(ShowsOn(settings_->_sfxToggle));
    EXPECT_TRUE(Game().isAnyUIEnableOverGame);

    // Closed by the back key (no out animation): the story is free again.
    settings_->ExitState();
    EXPECT_FALSE(settings_->IsShown());
    EXPECT_FALSE(Game().isAnyUIEnableOverGame);
}

TEST_F(SettingsPopup, SwitchesFlipTheSettingsAndTellMusicAndBackgrounds) {
    settings_->EnterState();
    settings_->OnMusicButtonClick();
    settings_->OnMusicButtonClick();
    // Music starts on, so the first click sends false and the second true. Despite the event's
    // name, the value is the new music setting and not a pause flag.
    EXPECT_EQ(music_, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Game().Music());

    settings_->OnParrelaxButtonClick();
    EXPECT_FALSE(Game().ParallaxEnable());
    EXPECT_FALSE(ShowsOn(settings_->_parrelaxToggle));
    settings_->OnParrelaxButtonClick();
    // Two clicks turn parallax off and on again, which the event reports as true, then false.
    EXPECT_EQ(parallaxOff_, (std::vector<bool>{true, false}));

    settings_->OnSFXButtonClick();
    EXPECT_FALSE(Game().SFX());
    EXPECT_FALSE(ShowsOn(settings_->_sfxToggle));
    EXPECT_EQ(music_.size(), 2u);  // sound effects tell nobody

    // The switches reach the progress file with the next save.
    Data().SavePlayerData();
    // This searches the saved text itself, so the key's spelling and the single space after the
    // colon are part of what is checked.
    EXPECT_NE(ReadFile(ProgressFile()).find(R"("_isSFX": false)"), std::string::npos);
}

TEST_F(SettingsPopup, FeedbackOpensTheMailLinkOnlyForAPlainAddress) {
    device_->SetDeviceModel("Pixel 7");
    settings_->FeedbackFunction();
    // An assertion that stops the test, because the next lines index the first opened link.
    ASSERT_EQ(device_->OpenedUrls().size(), 1u);
    EXPECT_EQ(device_->OpenedUrls()[0].rfind("mailto:support@example.com?subject=Talewind%20Feedback&body=", 0), 0u);
    EXPECT_NE(device_->OpenedUrls()[0].find("Pixel%207"), std::string::npos);

    settings_->supportAddress = "support@example.com?bcc=someone@else.example";
    settings_->FeedbackFunction();
    // The count stays at 1, the link from the first call, so the address with a query opened
    // nothing.
    EXPECT_EQ(device_->OpenedUrls().size(), 1u);
}

}  // namespace
}  // namespace game::testing_support
