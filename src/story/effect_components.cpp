// The toast banner and the timed visual effects.
#include "story/effect_components.h"

namespace game {

namespace {
// Starts and ends the toast banner and the timed effects. Each start shows its content at once and
// hands the ending to a delayed Invoke: DelayedUp for the banner, End for an effect.
void PlayIfAny(AudioBehaviourType type) {
    if (auto* audio = AudioManager::_audioManager()) audio->Play(type);
}
}  // namespace

void ToastController::Show(const std::string& heading, const std::string& body, float time) {
    if (auto* text = headingText.Get()) text->text = heading;
    if (auto* text = bodyText.Get()) text->text = body;
    PlayIfAny(_panelInAudioBehaviourType);
    if (auto* a = animator.Get()) a->SetTrigger("Down");
    Invoke([this] { DelayedUp(); }, time);
}

void ToastController::DelayedUp() {
    PlayIfAny(_panelaOutAudioBehaviourType);
    if (auto* a = animator.Get()) a->SetTrigger("Up");
}

void VFX::Init() {
    if (auto* object = objectToTunOnOff.Get()) object->SetActive(true);
    ScheduleEnd();
}

void VFX::ScheduleEnd() {
    Invoke([this] { End(); }, duration);
}

void VFX::End() {
    if (auto* object = objectToTunOnOff.Get()) object->SetActive(false);
}

void VFXAnimation::Init() {
    if (auto* object = objectToTunOnOff.Get()) object->SetActive(true);
    if (auto* a = animator.Get()) {
        // Rebind comes before the trigger, so the animation starts from its default state even
        // when the last run left the animator elsewhere.
        a->Rebind();
        a->SetTrigger(animTriggerName);
    }
    ScheduleEnd();
}

}  // namespace game
