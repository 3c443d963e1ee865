// Audio sources: turns a source's settings into voices of the audio backend and keeps them in step.
#include "engine/audio_source.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio_backend.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/static_state.h"

namespace engine {
namespace {

// "No backend" is said once per run, not once per source; tearing the engine down forgets it.
struct SilenceNotice {
    bool said = false;
    StaticReset reset{[this] { said = false; }};
};
// Built on first use and kept in one place, which matters because the reset callback holds the
// notice's address.
SilenceNotice& Silence() {
    static SilenceNotice notice;
    return notice;
}

}  // namespace

// Voice ids, pause flags and the start time keep their defaults: sharing an id would let the copy
// stop or fade the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

// Used where a sound is about to start. Stops, queries and volume changes ask for the service
// directly, so they never raise the warning.
AudioBackend* AudioSource::Backend() const {
    auto* backend = GetEngine().Service<AudioBackend>();
    if (!backend && !Silence().said) {
        Silence().said = true;
        log::Warning(fmt::format("no audio backend: {} and every other audio source stay silent",
                                 gameObject().Path()));
    }
    return backend;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    auto* backend = GetEngine().Service<AudioBackend>();
    if (!backend) return;
    if (voice_ >= 0) backend->SetVolume(voice_, VoiceVolume(1.0f));
    // Each one-shot keeps its own scale, so a volume of 0.5 sends a shot with scale 0.8 to 0.4.
    for (const auto& shot : oneShots_) backend->SetVolume(shot.voice, VoiceVolume(shot.scale));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Setting the unchanged volume pushes the mute state to the running voices; volume_ survives,
    // so unmuting restores it.
    SetVolume(volume_);
}

void AudioSource::Play() {
    const double startAt = startTime_;
    // Cleared before the attempt, so a start time serves one Play even if that Play fails.
    startTime_ = 0;
    StartVoice(clip_, loop_, startAt);
}

void AudioSource::StartVoice(const std::string& clip, bool loop, double startAt) {
    if (!IsActiveAndEnabled()) {
        log::Warning(fmt::format("the audio source on {} cannot play while it is disabled or inactive",
                                 gameObject().Path()));
        return;
    }
    auto* backend = Backend();
    if (!backend) return;
    // The old voice goes before the clip is checked, so playing an empty or unknown clip still
    // silences the previous one and leaves voice_ at -1.
    if (voice_ >= 0) backend->Stop(voice_);
    voice_ = -1;
    paused_ = false;
    if (clip.empty()) {
        log::Warning(fmt::format("the audio source on {} has no clip to play", gameObject().Path()));
        return;
    }
    voice_ = backend->Play(clip, loop, VoiceVolume(1.0f), startAt);
    if (voice_ < 0) {
        log::Warning(fmt::format("the audio source on {} cannot play \"{}\": no such clip", gameObject().Path(),
                                 clip));
        return;
    }
    voiceClip_ = clip;
    voiceLoop_ = loop;
    // A voice started while the application is in the background begins held;
    // OnApplicationPause(false) releases it.
    if (appPaused_) backend->Pause(voice_);
}

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        log::Warning(fmt::format("the audio source on {} cannot play while it is disabled or inactive",
                                 gameObject().Path()));
        return;
    }
    auto* backend = Backend();
    if (!backend) return;
    // Nothing reports that a one-shot has ended, so finished ones are dropped here, which keeps
    // the list from growing with every shot.
    std::erase_if(oneShots_, [backend](const OneShot& s) { return !backend->IsPlaying(s.voice); });
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    // The cap applies to this start, while the stored scale stays whole: scale 2 at volume 0.8
    // plays at 1, and lowering the volume to 0.3 later gives 0.6.
    const int voice = backend->Play(clip, false, std::min(1.0f, VoiceVolume(scale)));
    if (voice >= 0 && appPaused_) backend->Pause(voice);
    if (voice < 0) {
        log::Warning(fmt::format("the audio source on {} cannot play \"{}\": no such clip", gameObject().Path(),
                                 clip));
        return;
    }
    oneShots_.push_back({voice, scale});
}

void AudioSource::StopVoices() {
    auto* backend = GetEngine().Service<AudioBackend>();
    if (backend) {
        if (voice_ >= 0) backend->Stop(voice_);
        for (const auto& shot : oneShots_) backend->Stop(shot.voice);
    }
    // The ids are forgotten even when the backend is gone, so no later call can use them.
    voice_ = -1;
    oneShots_.clear();
}

void AudioSource::Stop() {
    StopVoices();
    paused_ = false;
    startTime_ = 0;
}

// Voices are held in the backend while either the owner or the application pauses them.
void AudioSource::HoldVoices(bool hold) {
    auto* backend = GetEngine().Service<AudioBackend>();
    if (!backend) return;
    const auto apply = [&](int voice) {
        if (hold)
            backend->Pause(voice);
        else
            backend->Resume(voice);
    };
    if (voice_ >= 0) apply(voice_);
    for (const auto& shot : oneShots_) apply(shot.voice);
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    paused_ = true;
    HoldVoices(true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // In the background the voices stay held; with paused_ now clear, the application's return
    // resumes them.
    if (!appPaused_) HoldVoices(false);
}

void AudioSource::OnApplicationPause(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    // When the owner has paused, the voices are already held and must stay so on return; just the
    // flag changes.
    if (!paused_) HoldVoices(paused);
}

bool AudioSource::IsPlaying() const {
    if (voice_ < 0 || paused_) return false;
    auto* backend = GetEngine().Service<AudioBackend>();
    return backend && backend->IsPlaying(voice_);
}

double AudioSource::Time() const {
    auto* backend = GetEngine().Service<AudioBackend>();
    // Unlike IsPlaying, this does not look at paused_, so a paused clip still tells its place.
    if (voice_ < 0 || !backend || !backend->IsPlaying(voice_)) return 0;
    return backend->Position(voice_);
}

void AudioSource::SetTime(double seconds) {
    const double at = seconds > 0 ? seconds : 0;  // NaN too
    auto* backend = GetEngine().Service<AudioBackend>();
    if (voice_ < 0 || !backend || !backend->IsPlaying(voice_)) {
        startTime_ = at;
        return;
    }
    // The voice starts again at the new place; a paused clip stays paused there.
    const bool wasPaused = paused_;
    // Restarts what is actually sounding, since clip_ and loop_ may have been changed after it
    // began. One-shots are untouched.
    const std::string clip = voiceClip_;
    StartVoice(clip, voiceLoop_, at);
    // StartVoice cleared paused_, so the pause is put back: a clip paused at 2 seconds and moved
    // to 5 is held at 5. A failed start leaves nothing to hold.
    if (wasPaused && voice_ >= 0) {
        paused_ = true;
        backend->Pause(voice_);
    }
}

double AudioSource::ClipLength() const {
    auto* backend = GetEngine().Service<AudioBackend>();
    return backend && !clip_.empty() ? backend->ClipLength(clip_) : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
