// The settings popup and the support mail.
#include "ui/settings_controller.h"

#include <cctype>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "ui/high_contrast.h"
#include "ui/reader_settings.h"

namespace game {

namespace {
void SetOverGame(bool over) {
    if (auto* gameManager = GameManager::GameManager_()) gameManager->isAnyUIEnableOverGame = over;
}

// Takes an unsigned char because isalnum is undefined for negative values, which a plain char can
// hold for bytes above 127.
bool Unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' ||
           c == '(' || c == ')';
}
}  // namespace

void SettingController::EnterState() {
    ShowRoot(true);
    PlaySound(_panelInAudioBehaviourType);
    // The switches are set before the "in" trigger fires, so the popup does not animate in with
    // old values.
    UpdateSettingUI();
    Trigger("in");
    engine::log::Trace("SettingController: settings open");
    Announce(true);
    SetOverGame(true);
}

void SettingController::ExitState() {
    ShowRoot(false);
    PlaySound(_panelaOutAudioBehaviourType);
    Announce(false);
    // Closed by the back key too (no out animation then): the story must not stay held.
    SetOverGame(false);
}

// Reached through AnimateOut, the "out" trigger and OnAnimationEvent. Without an animator
// AnimateOut calls ExitState directly and skips this method, so anything every close needs belongs
// in ExitState.
void SettingController::OnPanelOutAnimComplete() {
    SetOverGame(false);
    ExitState();
}

void SettingController::UpdateSettingUI() {
    // High contrast and the reader settings do not come from the game manager, so they are
    // refreshed before the check that returns without one.
    if (auto* toggle = _highContrastToggle.Get()) toggle->SetToggleState(HighContrast::IsOn(GetEngine()));
    ShowReaderSettings();
    auto* gameManager = GameManager::GameManager_();
    if (!gameManager) return;
    if (auto* toggle = _musicToggle.Get()) toggle->SetToggleState(gameManager->Music());
    if (auto* toggle = _sfxToggle.Get()) toggle->SetToggleState(gameManager->SFX());
    if (auto* toggle = _parrelaxToggle.Get()) toggle->SetToggleState(gameManager->ParallaxEnable());
}

void SettingController::OnMusicButtonClick() {
    auto* gameManager = GameManager::GameManager_();
    if (!gameManager) return;
    const bool on = !gameManager->Music();
    // Stored before the event is raised, so a listener that asks the game manager reads the new
    // value.
    gameManager->SetMusic(on);
    if (auto* toggle = _musicToggle.Get()) toggle->SetToggleState(on);
    // The argument is the new music state: true means music is now on, despite the event's name.
    GameManager::onMusicPause.Raise(on);
}

// Unlike the music and parallax switches this raises no event; the new value is only stored and
// shown.
void SettingController::OnSFXButtonClick() {
    auto* gameManager = GameManager::GameManager_();
    if (!gameManager) return;
    const bool on = !gameManager->SFX();
    gameManager->SetSFX(on);
    if (auto* toggle = _sfxToggle.Get()) toggle->SetToggleState(on);
}

void SettingController::OnParrelaxButtonClick() {
    auto* gameManager = GameManager::GameManager_();
    if (!gameManager) return;
    const bool on = !gameManager->ParallaxEnable();
    gameManager->SetParallaxEnable(on);
    if (auto* toggle = _parrelaxToggle.Get()) toggle->SetToggleState(on);
    // The event carries "disabled", hence the negation: switching parallax on raises false, and
    // Parallax answers with LoadScales. That reads ParallaxEnable(), so the setting has to be
    // stored first or the scales would stay at zero.
    GameManager::onParallaxDisable.Raise(!on);
}

void SettingController::OnHighContrastButtonClick() {
    const bool on = !HighContrast::IsOn(GetEngine());
    HighContrast::Set(GetEngine(), on);
    if (auto* toggle = _highContrastToggle.Get()) toggle->SetToggleState(on);
}

// The enum values index the name tables directly, so each table must keep the order of its enum
// and have a name for every value. A new size or speed needs its name at the same position.
void SettingController::ShowReaderSettings() {
    const engine::Engine& engine = GetEngine();
    if (auto* value = _textSizeValue.Get())
        value->text = kTextSizeNames[static_cast<std::size_t>(ReaderSettings::Size(engine))];
    if (auto* value = _textSpeedValue.Get())
        value->text = kTextSpeedNames[static_cast<std::size_t>(ReaderSettings::Speed(engine))];
    if (auto* toggle = _autoAdvanceToggle.Get()) toggle->SetToggleState(ReaderSettings::AutoAdvance(engine));
}

void SettingController::OnTextSizeButtonClick() {
    ReaderSettings::SetSize(GetEngine(), ReaderSettings::Next(ReaderSettings::Size(GetEngine())));
    // Reads the value back from the preferences instead of showing the one just computed, so the
    // text matches what is stored.
    ShowReaderSettings();
}

void SettingController::OnTextSpeedButtonClick() {
    ReaderSettings::SetSpeed(GetEngine(), ReaderSettings::Next(ReaderSettings::Speed(GetEngine())));
    ShowReaderSettings();
}

void SettingController::OnAutoAdvanceButtonClick() {
    ReaderSettings::SetAutoAdvance(GetEngine(), !ReaderSettings::AutoAdvance(GetEngine()));
    ShowReaderSettings();
}

// Works byte by byte, so a multi-byte character becomes several escapes: "é" is the bytes c3 a9
// and gives "%c3%a9". A percent sign is escaped too, as %25, so text that is already encoded would
// be encoded twice.
std::string SettingController::MyEscapeURL(std::string_view url) {
    std::string out;
    // Worst case: every byte turns into three characters, so the string does not have to grow in
    // the loop.
    out.reserve(url.size() * 3);
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c))
            out += ch;
        else if (c == ' ')
            out += "%20";
        else
            out += fmt::format("%{:02x}", c);
    }
    return out;
}

bool SettingController::IsPlainMailAddress(std::string_view address) {
    const auto at = address.find('@');
    // Rejects a missing '@', an empty local part as in "@host" and an empty domain as in "name@".
    // An empty address has no '@' and fails here as well.
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        // Characters with a meaning in a mailto link, such as '?', '&' and ',', are not in this
        // set, so an address holding one is refused. Spaces and line breaks fail too.
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-' || c == '@')) return false;
    }
    return true;
}

std::string SettingController::FeedbackLink(std::string_view address, std::string_view model,
                                            std::string_view system) {
    // Built with real line breaks and escaped as a whole below, so the model and system texts are
    // encoded along with it. The address goes into the link as it is, which is why
    // FeedbackFunction checks it before calling.
    const std::string body = fmt::format(
        "Please Enter your message here\n\n\n\n________\n\nPlease Do Not Modify This\n\nModel: {}\n\nOS: {}\n\n________",
        model, system);
    return fmt::format("mailto:{}?subject={}&body={}", address, MyEscapeURL(kFeedbackSubject), MyEscapeURL(body));
}

void SettingController::FeedbackFunction() {
    if (!IsPlainMailAddress(supportAddress)) {
        engine::log::Error(fmt::format("SettingController: support address '{}' is not a plain mailbox "
                                       "(local@domain); set Settings/supportEmail in game.json",
                                       supportAddress));
        return;
    }
    auto* device = GetEngine().Service<engine::Device>();
    if (!device) {
        engine::log::Error("SettingController: no device service to open the feedback mail with");
        return;
    }
    device->OpenUrl(FeedbackLink(supportAddress, device->DeviceModel(), device->OperatingSystem()));
    engine::log::Trace("SettingController: feedback mail opened");
}

}  // namespace game
