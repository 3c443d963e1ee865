// Plays the game's sound through SDL_mixer: clips decoded once from the audio folder, each voice a
// mixer channel, started at any point of its clip and paused in place by the mixer. Sound is optional: when no device opens, OpenAudio falls back to the silent
// driver and then to the headless backend, and the game plays on either way.
#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio_backend.h"

namespace app::sdl {

class SdlAudio final : public engine::AudioBackend {
public:
    static constexpr int kChannels = 16;
    static constexpr int kMaxChannels = 256;

    /// Opens the sound device and reads clips from `folder` (<name>.wav, else <name>.ogg).
    /// Null, with the reason in `error`, when the device does not open.
    static std::unique_ptr<SdlAudio> Open(const std::filesystem::path& folder, std::string* error = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    using engine::AudioBackend::Play;
    /// A voice that starts inside its clip plays a chunk of its own: the clip's tail (not
    /// looping), or tail then head (looping, so every pass is the whole clip once more).
    int Play(std::string_view clip, bool loop, float volume, double startAt) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    /// Counted on the wall clock from the start, less the time spent paused.
    double Position(int voice) const override;
    void SetVolume(int voice, float volume) override;
    /// Seconds of the decoded clip; 0 when the clip is unknown.
    double ClipLength(std::string_view clip) const override;
    /// The mixer plays in real time on its own; nothing to count here.
    void Advance(double) override {}

private:
    explicit SdlAudio(std::filesystem::path folder);
    /// The decoded clip, or null when it has no readable file (reported once).
    Mix_Chunk* Chunk(std::string_view clip) const;
    int ChannelOf(int voice) const;
    /// A chunk that plays `chunk` from `startAt`: null when there is nothing left to play. The
    /// chunk belongs to the caller (Mix_FreeChunk frees what it owns).
    Mix_Chunk* ChunkFrom(const Mix_Chunk& chunk, bool loop, double startAt) const;
    void ReleaseChannel(int channel);

    // What a channel plays now: its voice, the chunk made for it (if any), and its clock.
    struct ChannelState {
        int voice = 0;                    // 0 for none
        Mix_Chunk* ownChunk = nullptr;    // made by ChunkFrom; freed when the channel is reused
        double startAt = 0;               // seconds into the clip at the start
        double length = 0;                // of the whole clip
        bool loop = false;
        std::uint64_t startedMs = 0;
        std::uint64_t pausedAtMs = 0;     // 0: not paused
        std::uint64_t pausedMs = 0;       // time spent paused so far
    };

    std::filesystem::path folder_;
    mutable std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: not loadable
    std::vector<ChannelState> channels_;
    int nextVoice_ = 1;
    int frequency_ = 0;
    int bytesPerFrame_ = 0;
};

/// The game's sound backend: SDL_mixer on the default device; if that does not open, SDL_mixer on
/// the silent dummy driver (clips still last as long as they should); if that fails too,
/// engine::HeadlessAudio over the same folder, with one warning line.
std::shared_ptr<engine::AudioBackend> OpenAudio(const std::filesystem::path& folder);

}  // namespace app::sdl
