#include "app/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log.h"

namespace app::sdl {
namespace {

int MixVolume(float volume) {
    if (!(volume > 0)) return 0;  // NaN too
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

// A clip is a file name in the audio folder, never a path that leads out of it.
bool IsClipName(std::string_view clip) {
    return !clip.empty() && clip.find_first_of("/\\") == std::string_view::npos && clip.front() != '.' &&
           clip.find('\0') == std::string_view::npos;
}

bool OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(const std::filesystem::path& folder, std::string* error) {
    std::string reason;
    if (!OpenDevice(reason)) {
        // With no sound card SDL still picks a real driver that then fails to open; its silent
        // driver keeps clip timing, so the game behaves the same without sound. It must win over
        // a driver named in the environment, which is what just failed.
        std::string second;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenDevice(second)) {
            if (error) *error = fmt::format("{}; the silent driver: {}", reason, second);
            return nullptr;
        }
        engine::log::Info(fmt::format("No sound device ({}); sound plays silently", reason));
    }
    Mix_Init(MIX_INIT_OGG);
    std::unique_ptr<SdlAudio> audio(new SdlAudio(folder));
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&audio->frequency_, &format, &channels);
    audio->bytesPerFrame_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    audio->channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    return audio;
}

SdlAudio::SdlAudio(std::filesystem::path folder) : folder_(std::move(folder)) {}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(std::string_view clip) const {
    auto found = chunks_.find(clip);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    if (!IsClipName(clip)) {
        engine::log::Warning(fmt::format("Audio clip \"{}\" is not a file name; nothing plays", clip));
    } else {
        std::error_code ignored;
        std::filesystem::path file = folder_ / (std::string(clip) + ".wav");
        if (!std::filesystem::is_regular_file(file, ignored)) file = folder_ / (std::string(clip) + ".ogg");
        if (!std::filesystem::is_regular_file(file, ignored)) {
            engine::log::Warning(fmt::format("Audio clip \"{}\" is unknown; nothing plays", clip));
        } else if (!(chunk = Mix_LoadWAV(file.string().c_str()))) {
            engine::log::Warning(fmt::format("Audio clip \"{}\" does not decode from {}: {}", clip, file.string(),
                                             Mix_GetError()));
        }
    }
    chunks_.emplace(std::string(clip), chunk);
    return chunk;
}

int SdlAudio::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    auto found = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return found == channelVoice_.end() ? -1 : static_cast<int>(found - channelVoice_.begin());
}

int SdlAudio::Play(std::string_view clip, bool loop, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
        // Every channel is busy: open more rather than cut a sound short.
        const int more = std::min(static_cast<int>(channelVoice_.size()) * 2, kMaxChannels);
        channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) {
        if (channel >= 0) Mix_HaltChannel(channel);
        engine::log::Warning(fmt::format("Audio clip \"{}\" cannot play: {}", clip, Mix_GetError()));
        return -1;
    }
    Mix_Volume(channel, MixVolume(volume));
    const int voice = nextVoice_++;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudio::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    // A channel names only its latest voice: stopping a voice that has ended never cuts the
    // sound that took its channel since.
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

bool SdlAudio::IsPlaying(int voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::SetVolume(int voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0 && Mix_Playing(channel)) Mix_Volume(channel, MixVolume(volume));
}

double SdlAudio::ClipLength(std::string_view clip) const {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk || frequency_ <= 0 || bytesPerFrame_ <= 0) return 0;
    return static_cast<double>(chunk->alen) / bytesPerFrame_ / frequency_;
}

std::shared_ptr<engine::AudioBackend> OpenAudio(const std::filesystem::path& folder) {
    std::string error;
    if (auto audio = SdlAudio::Open(folder, &error)) return audio;
    engine::log::Warning(fmt::format("Sound is off: no audio device opens ({})", error));
    return std::make_shared<engine::HeadlessAudio>(folder);
}

}  // namespace app::sdl
