// Owns playing a sound effect from a flowchart.
#include "flowchart/play_sound.h"

#include "flowchart/flowchart.h"
#include "flowchart/music_manager.h"

namespace flowchart {

void PlaySound::OnEnter() {
    if (soundClip.empty()) {
        Continue();
        return;
    }
    PlayClip();
}

// Each path either continues or hands the continuation to Invoke, so a caller must not continue
// again.
void PlaySound::PlayClip() {
    Flowchart* flowchart = GetFlowchart();
    if (!flowchart) {
        Continue();
        return;
    }
    MusicManager& music = MusicManager::GetOrCreate(flowchart->GetEngine());
    music.PlaySound(soundClip, volume);
    if (!waitUntilFinished) {
        Continue();
        return;
    }
    // The wait is timed by the clip's length, which is 0 without an audio backend; playback itself
    // is not watched.
    flowchart->Invoke(ContinueCallback(), music.ClipLength(soundClip));
}

}  // namespace flowchart
