// The story's music list and the commands that keep the current track in a flowchart variable
// (recorded by the chapter's save points) and play it again when a chapter is resumed. Nothing
// here writes to the preferences store.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/json_record.h"
#include "engine/object.h"
#include "flowchart/command.h"
#include "flowchart/references.h"

namespace flowchart {
class MusicManager;
}

namespace game {

/// The game's music tracks in order; the music commands' indices are positions in it. It also
/// keeps the scene's music, the track the story last asked for: with music off nothing plays,
/// and switching music on starts that track.
class MusicList final : public engine::Component {
public:
    /// The registered list, or nullptr: each list registers itself when it is created.
    static MusicList* sInstance();

    std::vector<std::string> audioClips;  // clip names (content)

    /// The clip at `index`, or nullptr when the list has no such entry.
    const std::string* At(int index) const;
    /// The story asks for `clip` as the scene's music. With music on the caller plays it; with
    /// music off any other track is stopped and nothing plays.
    void SceneMusic(const std::string& clip, bool loop, float fadeDuration, float atTime);
    /// The track the story last asked for, "" before any.
    const std::string& SceneTrack() const { return sceneTrack_; }
    std::string TypeName() const override { return "MusicList"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { musicPause_.Disconnect(); }
    void OnDestroy() override;

private:
    void OnMusicPause(bool on);

    std::string sceneTrack_;
    bool sceneLoop_ = true;
    float sceneFade_ = 1;
    float sceneAtTime_ = 0;
    engine::Connection musicPause_;
};

class PlayAndSaveMusic : public flowchart::Command {
public:
    int musicIndex = 0;
    std::string musicClip;  // the track chosen when the command runs
    float atTime = 0;       // negative values count as 0
    bool loop = true;
    float fadeDuration = 1;
    flowchart::IntegerVariableRef musicIndexVar;

    static constexpr auto Fields() {
        using C = PlayAndSaveMusic;
        return std::tuple{engine::Field("musicIndex", &C::musicIndex), engine::Field("atTime", &C::atTime),
                          engine::Field("loop", &C::loop), engine::Field("fadeDuration", &C::fadeDuration),
                          engine::Field("musicIndexVar", &C::musicIndexVar)};
    }

    std::string_view TypeName() const override { return "PlayAndSaveMusic"; }
    /// Stores the index and plays its track; with music off it plays nothing, and the track
    /// starts when music is switched on. Without a variable the story holds here, with a log line.
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};

class LoadAndPlayMusic : public flowchart::Command {
public:
    flowchart::IntegerVariableRef musicIndexVar;
    std::string musicClip;
    float atTime = 0;
    bool loop = true;
    float fadeDuration = 1;
    engine::Weak<flowchart::MusicManager> musicManager;  // found when the command runs

    static constexpr auto Fields() {
        using C = LoadAndPlayMusic;
        return std::tuple{engine::Field("musicIndexVar", &C::musicIndexVar), engine::Field("atTime", &C::atTime),
                          engine::Field("loop", &C::loop), engine::Field("fadeDuration", &C::fadeDuration)};
    }

    std::string_view TypeName() const override { return "LoadAndPlayMusic"; }
    /// Plays the stored track and continues when it has faded in; with music off, or no music
    /// manager, continues at once. Without a variable the story holds here, with a log line.
    void OnEnter() override;
    /// Listens to the music switch: the music fades in or out as it is turned on or off.
    void OnEnable() override;
    void OnDisable() override { musicPause_.Disconnect(); }
    void OnDestroy() override { musicPause_.Disconnect(); }
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }

private:
    void OnMusicPause();
    engine::Connection musicPause_;
};

}  // namespace game
