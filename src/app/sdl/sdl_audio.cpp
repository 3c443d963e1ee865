#include "app/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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
    audio->channels_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), ChannelState{});
    return audio;
}

SdlAudio::SdlAudio(std::filesystem::path folder) : folder_(std::move(folder)) {}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (ChannelState& channel : channels_)
        if (channel.ownChunk) Mix_FreeChunk(channel.ownChunk);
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
    auto found = std::find_if(channels_.begin(), channels_.end(), [voice](const ChannelState& c) { return c.voice == voice; });
    return found == channels_.end() ? -1 : static_cast<int>(found - channels_.begin());
}

Mix_Chunk* SdlAudio::ChunkFrom(const Mix_Chunk& chunk, bool loop, double startAt) const {
    const Uint32 frames = chunk.alen / static_cast<Uint32>(bytesPerFrame_);
    const double wanted = std::floor(startAt * frequency_);
    Uint32 skip = wanted >= static_cast<double>(frames) ? frames : static_cast<Uint32>(wanted);
    if (loop && frames > 0) skip %= frames;
    const Uint32 offset = skip * static_cast<Uint32>(bytesPerFrame_);
    if (offset >= chunk.alen) return nullptr;
    if (!loop) {
        // The clip's own samples from the offset on: nothing copied, the decoded clip outlives it.
        return Mix_QuickLoad_RAW(chunk.abuf + offset, chunk.alen - offset);
    }
    // Tail then head: looping this is looping the clip from the offset.
    auto* rotated = static_cast<Uint8*>(SDL_malloc(chunk.alen));
    if (!rotated) return nullptr;
    std::memcpy(rotated, chunk.abuf + offset, chunk.alen - offset);
    std::memcpy(rotated + (chunk.alen - offset), chunk.abuf, offset);
    Mix_Chunk* made = Mix_QuickLoad_RAW(rotated, chunk.alen);
    if (!made) {
        SDL_free(rotated);
        return nullptr;
    }
    made->allocated = 1;  // Mix_FreeChunk frees the copy with the chunk
    return made;
}

void SdlAudio::ReleaseChannel(int channel) {
    ChannelState& state = channels_[static_cast<std::size_t>(channel)];
    if (state.ownChunk) Mix_FreeChunk(state.ownChunk);
    state = ChannelState{};
}

int SdlAudio::Play(std::string_view clip, bool loop, float volume, double startAt) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return -1;
    const double length = ClipLength(clip);
    double start = startAt > 0 ? startAt : 0;  // NaN too
    if (!std::isfinite(start)) start = loop ? 0 : length;
    if (loop && length > 0) start = std::fmod(start, length);
    Mix_Chunk* own = nullptr;
    if (start > 0) {
        own = ChunkFrom(*chunk, loop, start);
        // Begun at or past its end: the voice is over before it sounds.
        if (!own) return nextVoice_++;
    }
    Mix_Chunk* played = own ? own : chunk;
    int channel = Mix_PlayChannel(-1, played, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channels_.size()) < kMaxChannels) {
        // Every channel is busy: open more rather than cut a sound short.
        const int more = std::min(static_cast<int>(channels_.size()) * 2, kMaxChannels);
        channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)));
        channel = Mix_PlayChannel(-1, played, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) {
        if (channel >= 0) Mix_HaltChannel(channel);
        if (own) Mix_FreeChunk(own);
        engine::log::Warning(fmt::format("Audio clip \"{}\" cannot play: {}", clip, Mix_GetError()));
        return -1;
    }
    Mix_Volume(channel, MixVolume(volume));
    // The channel was free, so the chunk it played before is no longer in use.
    ReleaseChannel(channel);
    const int voice = nextVoice_++;
    ChannelState& state = channels_[static_cast<std::size_t>(channel)];
    state.voice = voice;
    state.ownChunk = own;
    state.startAt = start;
    state.length = length;
    state.loop = loop;
    state.startedMs = SDL_GetTicks64();
    return voice;
}

void SdlAudio::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    // A channel names only its latest voice: stopping a voice that has ended never cuts the
    // sound that took its channel since.
    Mix_HaltChannel(channel);
    ReleaseChannel(channel);
}

bool SdlAudio::IsPlaying(int voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;  // a paused channel is still playing
}

void SdlAudio::Pause(int voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0 || !Mix_Playing(channel)) return;
    ChannelState& state = channels_[static_cast<std::size_t>(channel)];
    if (state.pausedAtMs) return;
    Mix_Pause(channel);
    // The mixer marks a pause with its own clock, which starts at its first mix: a pause asked
    // for before the device has mixed once does not take. Wait for that mix (a few milliseconds).
    for (int waited = 0; !Mix_Paused(channel) && Mix_Playing(channel) && waited < 200; ++waited) {
        SDL_Delay(1);
        Mix_Pause(channel);
    }
    state.pausedAtMs = std::max<std::uint64_t>(SDL_GetTicks64(), 1);
}

void SdlAudio::Resume(int voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    ChannelState& state = channels_[static_cast<std::size_t>(channel)];
    if (!state.pausedAtMs) return;
    Mix_Resume(channel);
    state.pausedMs += SDL_GetTicks64() - state.pausedAtMs;
    state.pausedAtMs = 0;
}

double SdlAudio::Position(int voice) const {
    if (!IsPlaying(voice)) return 0;
    const ChannelState& state = channels_[static_cast<std::size_t>(ChannelOf(voice))];
    const std::uint64_t now = state.pausedAtMs ? state.pausedAtMs : SDL_GetTicks64();
    const double played = static_cast<double>(now - state.startedMs - state.pausedMs) / 1000.0;
    const double at = state.startAt + std::max(played, 0.0);
    if (state.length <= 0) return at;
    return state.loop ? std::fmod(at, state.length) : std::min(at, state.length);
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
