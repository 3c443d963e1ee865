// Owns audio sources: a component that plays its clip (and one-shot sounds) through the engine's
// audio backend and keeps its voices' volume in step with its settings. It holds no sound data.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

class AudioBackend;

/// Plays through `engine.Service<AudioBackend>()`. With no backend the source stays silent, says
/// so once per run, and reports that nothing plays. Disabling or destroying the source stops its
/// voices; enabling it plays its clip when playOnAwake is set.
class AudioSource final : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    /// A copy takes the settings, not the voices.
    AudioSource(const AudioSource& other);

    /// The clip's file name without extension; "" for none. Changing it does not stop what plays.
    const std::string& Clip() const { return clip_; }
    void SetClip(std::string clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    /// From 0 to 1 (clamped); reaches the voices that play.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// Plays the clip from the start time (see SetTime; its beginning unless one was set), cutting
    /// off the clip that played before. Only while the source is active and enabled.
    void Play();
    /// Plays `clip` once beside the main clip, at volume × `volumeScale`; Stop ends it too.
    void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);
    /// Stops the clip and the one-shot sounds.
    void Stop();
    /// Holds the clip and the one-shot sounds where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    bool IsPaused() const { return paused_; }
    /// True while the main clip plays (not one-shots, not while paused).
    bool IsPlaying() const;
    /// Seconds into the main clip (within the current pass when it loops), also while paused;
    /// 0 when stopped.
    double Time() const;
    /// Moves the clip that plays (or is paused) to `seconds` into it; when nothing plays, the
    /// next Play starts there (once). Negative and NaN values count as 0.
    void SetTime(double seconds);
    /// Length of the clip in seconds, 0 when unknown or without a backend.
    double ClipLength() const;

    std::string TypeName() const override { return "AudioSource"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// A game sent to the background goes quiet and picks up where it was when it comes back; a
    /// clip its owner paused stays paused.
    void OnApplicationPause(bool paused) override;

private:
    struct OneShot {
        int voice;
        float scale;
    };
    AudioBackend* Backend() const;
    void StartVoice(const std::string& clip, bool loop, double startAt);
    void HoldVoices(bool hold);
    float VoiceVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void StopVoices();

    std::string clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;

    int voice_ = -1;
    std::string voiceClip_;   // the clip the voice plays (clip_ may have changed since)
    bool voiceLoop_ = false;
    double startTime_ = 0;    // where the next Play starts
    bool paused_ = false;     // by its owner (Pause)
    bool appPaused_ = false;  // by the application going to the background
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
