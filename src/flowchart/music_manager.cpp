// Owns music playback and its volume fades; sounds go to a second source so the music goes on.
#include "flowchart/music_manager.h"

#include <algorithm>

#include "engine/audio_backend.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace flowchart {

MusicManager& MusicManager::GetOrCreate(engine::Engine& engine) {
    if (auto* found = Find(engine)) return *found;
    engine::Scene* scene = engine.Scenes().ActiveScene();
    // Without an active scene the object goes into the persistent one, so callers get a manager
    // either way.
    engine::GameObject& object = scene ? scene->CreateObject("MusicManager")
                                       : engine.Scenes().Persistent().CreateObject("MusicManager");
    return object.AddComponent<MusicManager>();
}

MusicManager* MusicManager::Find(engine::Engine& engine) { return engine.FindObjectOfType<MusicManager>(); }

void MusicManager::Awake() { EnsureSources(); }

void MusicManager::EnsureSources() {
    if (music_ && sound_) return;
    // The list is taken before any source is added, so the indexes stay fixed. With one source on
    // the object, music_ takes it and the sound and outgoing slots each get a new one; a slot that
    // still holds a source is kept.
    auto sources = gameObject().GetComponents<engine::AudioSource>();
    auto take = [&](engine::Weak<engine::AudioSource>& slot, std::size_t index) {
        if (slot) return;
        engine::AudioSource* source =
            index < sources.size() ? sources[index] : &gameObject().AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        slot = source;
    };
    take(music_, 0);
    take(sound_, 1);
    take(outgoing_, 2);
}

void MusicManager::PlayMusic(const std::string& clip, bool loop, float fadeDuration, float atTime) {
    EnsureSources();
    auto* music = music_.Get();
    if (!music || clip.empty()) return;
    // Checked before EndFade, so a repeated request leaves a running fade alone and its loop, fade
    // and start time are ignored.
    if (clip == currentTrack_ && music->IsPlaying()) return;
    // Comes before atTime_ and currentTrack_ change, so a callback waiting on the old fade still
    // sees the old track.
    EndFade();
    atTime_ = std::max(0.0f, atTime);
    currentTrack_ = clip;
    // Frees the outgoing source for reuse. If A is fading out under B when C is asked for with a
    // fade, A stops here, B moves to the outgoing slot and C starts on the source A had.
    outFade_.Kill();
    if (auto* outgoing = outgoing_.Get()) outgoing->Stop();
    if (fadeDuration > 0 && music->IsPlaying() && music->Volume() > 0) {
        // The track before goes on where it is on the other source and fades out there.
        std::swap(music_, outgoing_);
        // The tween holds the source itself, not the slot, because a later track swaps the slots
        // again.
        engine::Weak<engine::AudioSource> old = outgoing_;
        outFade_ = engine::Value(gameObject(), old.Get()->Volume(), 0, fadeDuration, engine::Ease::Linear, [old](float v) {
            if (auto* source = old.Get()) source->SetVolume(v);
        });
        outFade_.OnComplete([old] {
            if (auto* source = old.Get()) source->Stop();
        });
        // The swap changed which source music_ names; the earlier pointer is now the outgoing
        // track.
        music = music_.Get();
    }
    // Otherwise the track before ends here, so the start time belongs to the new one alone.
    music->Stop();
    music->SetClip(clip);
    music->SetLoop(loop);
    music->SetTime(atTime_);
    if (fadeDuration > 0) {
        // Silent before Play, and also the start value of the fade, since SetAudioVolume begins at
        // the source's present volume.
        music->SetVolume(0);
        music->Play();
        SetAudioVolume(1, fadeDuration, nullptr);
    } else {
        music->SetVolume(1);
        music->Play();
    }
}

void MusicManager::StopMusic() {
    EndFade();
    outFade_.Kill();
    if (auto* music = music_.Get()) music->Stop();
    if (auto* outgoing = outgoing_.Get()) outgoing->Stop();
    currentTrack_.clear();
}

void MusicManager::SetAudioVolume(float volume, float duration, std::function<void()> onComplete) {
    EnsureSources();
    // Must run before the new callback is stored in fadeDone_, or the new one would be called at
    // once and the old one lost.
    EndFade();
    auto* music = music_.Get();
    if (!music) {
        if (onComplete) onComplete();
        return;
    }
    if (duration <= 0) {
        music->SetVolume(volume);
        if (onComplete) onComplete();
        return;
    }
    engine::Weak<engine::AudioSource> target = music;
    fade_ = engine::Value(gameObject(), music->Volume(), volume, duration, engine::Ease::Linear,
                          [target](float v) {
                              if (auto* source = target.Get()) source->SetVolume(v);
                          });
    fadeDone_ = std::move(onComplete);
    fade_.OnComplete([this] {
        // Moved out first, so that the callback may start another fade and store its own
        // completion without this one clearing it.
        auto done = std::move(fadeDone_);
        fadeDone_ = nullptr;
        if (done) done();
    });
}

void MusicManager::EndFade() {
    // A command may be waiting for the fade being cut short: it is told the fade has ended.
    auto done = std::move(fadeDone_);
    fadeDone_ = nullptr;
    // The tween is killed before the callback runs, so a fade started by the callback is not the
    // one killed.
    fade_.Kill();
    if (done) done();
}

void MusicManager::PlaySound(const std::string& clip, float volume) {
    EnsureSources();
    if (auto* sound = sound_.Get(); sound && !clip.empty()) sound->PlayOneShot(clip, volume);
}

double MusicManager::MusicTime() const {
    auto* music = music_.Get();
    return music && !currentTrack_.empty() ? music->Time() : 0.0;
}

double MusicManager::ClipLength(const std::string& clip) const {
    auto* backend = GetEngine().Service<engine::AudioBackend>();
    return backend ? backend->ClipLength(clip) : 0.0;
}

}  // namespace flowchart
