// Owns the seam between the engine's audio sources and whatever makes sound: voices started
// (from any point of their clip), paused in place, resumed, stopped and faded by id. HeadlessAudio
// plays nothing but keeps time and remembers every request, and the sound-file readers here tell
// how long a clip lasts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `clip` (a file name without extension) `startAt` seconds into it and returns its
    /// voice id, or -1 when the clip is unknown. Volume runs from 0 to 1. A looping voice wraps
    /// to the clip's beginning, so it plays the whole clip on every later pass; a voice that does
    /// not loop and starts at or past the clip's end has ended at once.
    virtual int Play(std::string_view clip, bool loop, float volume, double startAt) = 0;
    int Play(std::string_view clip, bool loop, float volume) { return Play(clip, loop, volume, 0); }
    /// Stopping a voice that has ended or never existed does nothing.
    virtual void Stop(int voice) = 0;
    /// True until the voice ends or is stopped; a paused voice still counts (it has not ended).
    virtual bool IsPlaying(int voice) const = 0;
    /// Holds the voice where it is, silent, until Resume; pausing twice is pausing once.
    virtual void Pause(int voice) = 0;
    /// Goes on from where Pause held the voice; a voice that is not paused is left alone.
    virtual void Resume(int voice) = 0;
    /// Seconds into its clip the voice stands (within the current pass when it loops); 0 when it
    /// has ended or never existed.
    virtual double Position(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    /// Seconds, or 0 when the clip is unknown.
    virtual double ClipLength(std::string_view clip) const = 0;
    /// Lets `seconds` of play time pass, for backends that count time themselves.
    virtual void Advance(double seconds) = 0;
};

/// Length in seconds of a RIFF WAVE file from its first bytes (`head`, at least up to the data
/// chunk's header) and its size; nullopt when the header is not one.
std::optional<double> WavLength(std::string_view head, std::uintmax_t fileSize);
/// Length in seconds of an Ogg Vorbis or Ogg Opus file from its first page (`head`) and its last
/// bytes (`tail`, holding the last page); nullopt when they cannot be read.
std::optional<double> OggLength(std::string_view head, std::string_view tail);
/// Length of a .wav or .ogg file; nullopt (with a warning line) when it cannot be read.
std::optional<double> SoundFileLength(const std::filesystem::path& file);

/// An audio backend that makes no sound. Clips come from a folder of sound files or from
/// AddClip; a voice that does not loop ends once its clip's length has passed in Advance.
/// Main thread only.
class HeadlessAudio final : public AudioBackend {
public:
    /// A clip whose length cannot be read from its file is given this many seconds.
    static constexpr double kDefaultClipLength = 1.0;

    struct PlayCall {
        std::string clip;
        bool loop;
        float volume;
        double startAt = 0;
    };

    HeadlessAudio() = default;
    /// Same as LoadFolder(folder).
    explicit HeadlessAudio(const std::filesystem::path& folder);

    /// Registers every <name>.wav and <name>.ogg in `folder` (not its subfolders; a .wav wins over
    /// an .ogg of the same name). Returns how many clips were registered.
    int LoadFolder(const std::filesystem::path& folder);
    void AddClip(std::string name, double seconds);
    bool HasClip(std::string_view clip) const { return clips_.find(clip) != clips_.end(); }

    using AudioBackend::Play;
    int Play(std::string_view clip, bool loop, float volume, double startAt) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override { return voices_.count(voice) > 0; }
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPaused(int voice) const;
    void SetVolume(int voice, float volume) override;
    double ClipLength(std::string_view clip) const override;
    void Advance(double seconds) override;

    /// Every Play call in order, unknown clips included, with the volume as asked.
    const std::vector<PlayCall>& Plays() const { return plays_; }
    /// The voice's current volume, or 0 when it is not playing.
    float Volume(int voice) const;
    /// Paused voices keep their place while time passes.
    double Position(int voice) const override;
    std::size_t PlayingCount() const { return voices_.size(); }

private:
    struct Voice {
        std::string clip;
        bool loop;
        float volume;
        double length;
        double position = 0;
        bool paused = false;
    };

    std::map<std::string, double, std::less<>> clips_;
    std::map<int, Voice> voices_;
    std::vector<PlayCall> plays_;
    int nextVoice_ = 1;
};

}  // namespace engine
