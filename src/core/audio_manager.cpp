// Registration and playing a sound by kind.
#include "core/audio_manager.h"

#include <fmt/format.h>

#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/static_state.h"

namespace game {
namespace {

// The reset callback captures `this`, so the state must stay at one address; the function-local
// static in Run() ensures that.
struct RunState {
    engine::Weak<AudioManager> instance;
    engine::StaticReset reset{[this] { instance.Reset(); }};
};

RunState& Run() {
    static RunState state;
    return state;
}

}  // namespace

AudioManager* AudioManager::_audioManager() {
    return Run().instance.Get();
}
// Replaces whatever is registered without a check, whereas Awake only fills an empty place.
void AudioManager::Set_audioManager(AudioManager* manager) {
    Run().instance = manager;
}

void AudioManager::Awake() {
    RunState& run = Run();
    if (!run.instance) {
        run.instance = this;
        GetEngine().Scenes().DontDestroyOnLoad(gameObject());
    }
    // Done for an unregistered manager too, so Play called on it directly uses its own source.
    audioSource_ = gameObject().GetComponent<engine::AudioSource>();
}

// The result points into `audioTypes`, so it must not be kept across a change to that vector.
const AudioType* AudioManager::GetAudioClip(const std::vector<AudioType>& audioTypes,
                                            AudioBehaviourType audioBehaviourType) {
    for (const AudioType& entry : audioTypes) {
        if (entry._audioBehaviourType == audioBehaviourType) return &entry;
    }
    return nullptr;
}

void AudioManager::Play(AudioBehaviourType audioBehaviourType) {
    // The same setting the game manager's SFX property reads.
    if (!PlayerDataManager::_playerDataManager()._playerGameData->_isSFXOn) return;
    const AudioType* entry = GetAudioClip(audioType, audioBehaviourType);
    // A kind without an entry stays silent by design, while a missing source is logged, once per
    // manager rather than on each sound.
    if (!entry) return;
    engine::AudioSource* source = audioSource_.Get();
    if (!source) {
        if (!warnedNoSource_) {
            engine::log::Error(fmt::format("AudioManager on {} has no audio source: add one to its object",
                                           gameObject().Path()));
            warnedNoSource_ = true;
        }
        return;
    }
    source->SetClip(entry->audioClip);
    // Set on every play because the source is shared: after a looping entry, the next short sound
    // would otherwise inherit the loop.
    source->SetLoop(entry->isLoop);
    source->Play();
}

}  // namespace game
