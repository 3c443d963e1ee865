// Plays the game's sounds through the page's audio (the browser's audio API, started by the
// player's first tap). Time, voices and clip lengths are kept here as the headless backend keeps
// them, so the game sees the same voices whether or not the browser has let sound start yet.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio_backend.h"

namespace app::web {

class BrowserAudio final : public engine::AudioBackend {
public:
    /// Clips are the .ogg and .wav files of `folder` (the content's audio/); the page fetches the
    /// same files from `urlFolder` ("content/audio").
    BrowserAudio(const std::filesystem::path& folder, std::string urlFolder);

    using AudioBackend::Play;
    int Play(std::string_view clip, bool loop, float volume, double startAt) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override { return voices_.IsPlaying(voice); }
    void Pause(int voice) override;
    void Resume(int voice) override;
    double Position(int voice) const override { return voices_.Position(voice); }
    void SetVolume(int voice, float volume) override;
    double ClipLength(std::string_view clip) const override { return voices_.ClipLength(clip); }
    void Advance(double seconds) override;

private:
    engine::HeadlessAudio voices_;
    std::map<std::string, std::string, std::less<>> urls_;  // clip name -> the file's URL
};

}  // namespace app::web
