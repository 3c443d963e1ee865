// Owns the story's music and one-shot sounds: one looping track at a time with fades (a track
// faded in over another fades the other out meanwhile), and sound effects beside it, on audio
// sources of its own object. It does not choose what plays.
#pragma once

#include <functional>
#include <string>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace engine {
class Engine;
}

namespace flowchart {

class MusicManager : public engine::Cloneable<MusicManager> {
public:
    /// The scene's music manager; one is made on an object "MusicManager" of the active scene
    /// when there is none, so commands can always play.
    static MusicManager& GetOrCreate(engine::Engine& engine);
    /// The first active music manager, or nullptr.
    static MusicManager* Find(engine::Engine& engine);

    /// Plays `clip` as the music from `atTime` seconds into it (negative counts as 0; a looping
    /// track comes back round to its beginning), fading in from silence over `fadeDuration` (0: at
    /// full volume at once). A track that plays meanwhile fades out over the same time (without a
    /// fade it stops at once). The same clip already playing is left alone, where it is.
    void PlayMusic(const std::string& clip, bool loop, float fadeDuration, float atTime);
    /// Stops the music, a track fading out, and any fade of them.
    void StopMusic();
    /// Fades the music volume to `volume` over `duration` seconds, then calls `onComplete` (once,
    /// also when the duration is 0). A newer fade, a new track or stopping the music cuts an
    /// unfinished fade short; its completion then runs at once, so nobody waits for it forever.
    void SetAudioVolume(float volume, float duration, std::function<void()> onComplete);
    /// Plays `clip` once beside the music, at `volume`.
    void PlaySound(const std::string& clip, float volume);
    /// Length of a clip in seconds; 0 when unknown.
    double ClipLength(const std::string& clip) const;

    /// The clip of the music that plays, "" when none.
    const std::string& CurrentTrack() const { return currentTrack_; }
    /// Where the current track was asked to start.
    float AtTime() const { return atTime_; }
    /// Seconds into the current track it plays now; 0 when none plays.
    double MusicTime() const;
    engine::AudioSource* MusicSource() const { return music_.Get(); }
    engine::AudioSource* SoundSource() const { return sound_.Get(); }
    /// The track fading out under a new one, if any.
    engine::AudioSource* OutgoingSource() const { return outgoing_.Get(); }

    MusicManager() = default;
    /// A copy plays nothing yet and finds its own sources.
    MusicManager(const MusicManager& other) : engine::Cloneable<MusicManager>(other) {}
    std::string TypeName() const override { return "MusicManager"; }

protected:
    void Awake() override;

private:
    void EnsureSources();
    void EndFade();

    engine::Weak<engine::AudioSource> music_;
    engine::Weak<engine::AudioSource> sound_;
    engine::Weak<engine::AudioSource> outgoing_;  // the music before, while it fades out
    engine::Tween fade_;
    engine::Tween outFade_;
    std::function<void()> fadeDone_;
    std::string currentTrack_;
    float atTime_ = 0;
};

}  // namespace flowchart
