// Plays the game's short interface sounds by kind (a panel sliding in, a toast, a click) on the
// audio source of its own object, unless the player switched sound effects off. Music belongs to
// the story runtime's music manager, not here.
#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/json_record.h"
#include "engine/object.h"

namespace game {

/// The kind of an interface sound.
enum class AudioBehaviourType {
    ButtonClick = 0,
    ScreenIn = 1,
    ScreenOut = 2,
    GemCollect = 3,
    KeyCollect = 4,
    GemDeduct = 5,
    KeyDeduct = 6,
    ToggleClick = 7,
    KeyTrailing = 8,
    GemTrailing = 9,
    ToastIn = 10,
    ToastOut = 11,
    None = 12,
};

/// One sound entry (content).
struct AudioType {
    std::string audioClipName;  // a label for authors; not read
    std::string audioClip;      // the clip's file name without extension
    AudioBehaviourType _audioBehaviourType = AudioBehaviourType::ButtonClick;
    bool isLoop = false;
    int priority = 0;  // not read
    float volume = 1;  // not read

    static constexpr auto Fields() {
        return std::tuple{engine::Field("audioClipName", &AudioType::audioClipName),
                          engine::Field("audioClip", &AudioType::audioClip),
                          engine::Field("_audioBehaviourType", &AudioType::_audioBehaviourType),
                          engine::Field("isLoop", &AudioType::isLoop),
                          engine::Field("priority", &AudioType::priority),
                          engine::Field("volume", &AudioType::volume)};
    }
};

class AudioManager final : public engine::Component {
public:
    /// The registered manager, or nullptr before one was created: callers check.
    static AudioManager* _audioManager();
    static void Set_audioManager(AudioManager* manager);

    std::vector<AudioType> audioType;  // the sound entries (content)

    /// Plays the first entry of that kind on the manager's source, replacing what plays there.
    /// Nothing happens with sound effects off, or when no entry has that kind.
    void Play(AudioBehaviourType audioBehaviourType);
    /// The first entry of that kind, or nullptr.
    static const AudioType* GetAudioClip(const std::vector<AudioType>& audioTypes,
                                         AudioBehaviourType audioBehaviourType);

    engine::AudioSource* AudioSource() const { return audioSource_.Get(); }

    std::string TypeName() const override { return "AudioManager"; }

protected:
    /// Registers when none is registered (a later manager stays in its scene, unregistered) and
    /// takes the audio source of its own object.
    void Awake() override;

private:
    engine::Weak<engine::AudioSource> audioSource_;
    bool warnedNoSource_ = false;
};

}  // namespace game

template <>
struct engine::json::EnumNames<game::AudioBehaviourType> {
    using T = game::AudioBehaviourType;
    static constexpr std::pair<T, std::string_view> values[] = {
        {T::ButtonClick, "ButtonClick"},
        {T::ScreenIn, "ScreenIn"},
        {T::ScreenOut, "ScreenOut"},
        {T::GemCollect, "GemCollect"},
        {T::KeyCollect, "KeyCollect"},
        {T::GemDeduct, "GemDeduct"},
        {T::KeyDeduct, "KeyDeduct"},
        {T::ToggleClick, "ToggleClick"},
        {T::KeyTrailing, "KeyTrailing"},
        {T::GemTrailing, "GemTrailing"},
        {T::ToastIn, "ToastIn"},
        {T::ToastOut, "ToastOut"},
        {T::None, "None"},
    };
};
