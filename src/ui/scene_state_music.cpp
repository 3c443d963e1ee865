// The music list and the music state commands.
#include "ui/scene_state_music.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/static_state.h"
#include "flowchart/flowchart.h"
#include "flowchart/music_manager.h"

namespace game {

namespace {
struct MusicListSlot {
    engine::Weak<MusicList> instance;
    engine::StaticReset reset{[this] { instance.Reset(); }};
};
MusicListSlot& Slot() {
    static MusicListSlot slot;
    return slot;
}

bool MusicOn() {
    auto* gameManager = GameManager::GameManager_();
    return !gameManager || gameManager->Music();
}

std::string TrackSummary(const flowchart::Command& command, const flowchart::VariableRef& ref) {
    MusicList* list = MusicList::sInstance();
    flowchart::Variable* variable = command.Lookup(ref);
    if (!list || !variable) return "Play Music - Music List Index: ";
    const std::string* clip = list->At(variable->IntegerValue());
    return clip ? *clip : fmt::format("Play Music - Music List Index: {}", variable->IntegerValue());
}
}  // namespace

MusicList* MusicList::sInstance() { return Slot().instance.Get(); }

// The newest list wins: a chapter's list replaces the one of the chapter before, whichever of
// the two scenes' hooks runs first.
void MusicList::Awake() { Slot().instance = this; }

void MusicList::OnDestroy() {
    musicPause_.Disconnect();
    if (Slot().instance.Get() == this) Slot().instance.Reset();
}

void MusicList::OnEnable() {
    musicPause_ = GameManager::onMusicPause.Subscribe([this](bool on) { OnMusicPause(on); });
}

void MusicList::SceneMusic(const std::string& clip, bool loop, float fadeDuration, float atTime) {
    sceneTrack_ = clip;
    sceneLoop_ = loop;
    sceneFade_ = fadeDuration;
    sceneAtTime_ = std::max(atTime, 0.0f);
    if (MusicOn()) return;
    // A track left playing silently from before the switch went off would come back instead of
    // this one when it goes on again.
    flowchart::MusicManager* music = flowchart::MusicManager::Find(GetEngine());
    if (music && !music->CurrentTrack().empty() && music->CurrentTrack() != clip) music->StopMusic();
}

// Turning music on starts the scene's track when it is not already there (music was off when
// the story asked for it); a track that was only faded out is faded in by the music commands.
void MusicList::OnMusicPause(bool on) {
    if (!on || sceneTrack_.empty()) return;
    flowchart::MusicManager* music = flowchart::MusicManager::Find(GetEngine());
    if (music && music->CurrentTrack() == sceneTrack_) return;
    flowchart::MusicManager::GetOrCreate(GetEngine()).PlayMusic(sceneTrack_, sceneLoop_, sceneFade_, sceneAtTime_);
}

const std::string* MusicList::At(int index) const {
    if (index < 0 || index >= static_cast<int>(audioClips.size())) return nullptr;
    return &audioClips[static_cast<std::size_t>(index)];
}

void PlayAndSaveMusic::OnEnter() {
    flowchart::Variable* variable = Lookup(musicIndexVar);
    if (!variable) {
        engine::log::Error("No variable to save into");
        return;  // the story holds here until the content names a variable
    }
    variable->SetValue(musicIndex);
    MusicList* list = MusicList::sInstance();
    const std::string* clip = list ? list->At(variable->IntegerValue()) : nullptr;
    if (!clip) {
        Diagnostic(fmt::format("the music list has no track {}", variable->IntegerValue()),
                   "add the track to the chapter's music list or change musicIndex");
        Continue();
        return;
    }
    musicClip = *clip;
    // Music off is silence: the list has no silent track, so nothing plays until music is on.
    list->SceneMusic(musicClip, loop, fadeDuration, atTime);
    if (MusicOn()) {
        if (flowchart::Flowchart* flowchart = GetFlowchart())
            flowchart::MusicManager::GetOrCreate(flowchart->GetEngine())
                .PlayMusic(musicClip, loop, fadeDuration, std::max(atTime, 0.0f));
    }
    Continue();
}

std::string PlayAndSaveMusic::GetSummary() const { return TrackSummary(*this, musicIndexVar); }

void LoadAndPlayMusic::OnEnter() {
    flowchart::Flowchart* flowchart = GetFlowchart();
    musicManager = flowchart ? flowchart::MusicManager::Find(flowchart->GetEngine()) : nullptr;
    flowchart::Variable* variable = Lookup(musicIndexVar);
    if (!variable) {
        engine::log::Error("No variable to load from");
        return;  // the story holds here until the content names a variable
    }
    MusicList* list = MusicList::sInstance();
    const std::string* clip = list ? list->At(variable->IntegerValue()) : nullptr;
    musicClip = clip ? *clip : std::string();
    if (!musicClip.empty()) list->SceneMusic(musicClip, loop, fadeDuration, atTime);
    flowchart::MusicManager* music = musicManager.Get();
    if (!music || !MusicOn() || musicClip.empty()) {
        Continue();
        return;
    }
    music->PlayMusic(musicClip, loop, fadeDuration, std::max(atTime, 0.0f));
    music->SetAudioVolume(1, fadeDuration, ContinueCallback());
}

void LoadAndPlayMusic::OnEnable() {
    musicPause_ = GameManager::onMusicPause.Subscribe([this](bool) { OnMusicPause(); });
}

void LoadAndPlayMusic::OnMusicPause() {
    const bool on = MusicOn();
    flowchart::MusicManager* music = musicManager.Get();
    if (!music) {
        if (flowchart::Flowchart* flowchart = GetFlowchart()) music = flowchart::MusicManager::Find(flowchart->GetEngine());
    }
    if (!music) {
        if (on && IsExecuting()) Continue();
        return;
    }
    // The callback continues only an execution that is still running.
    music->SetAudioVolume(on ? 1.0f : 0.0f, fadeDuration, ContinueCallback());
}

std::string LoadAndPlayMusic::GetSummary() const {
    if (!MusicList::sInstance() || !Lookup(musicIndexVar)) return "Play Music - Music List Index: ";
    if (musicClip.empty()) return "Play music - Can't find music Clip";
    return TrackSummary(*this, musicIndexVar);
}

}  // namespace game
