// Owns starting music from a flowchart.
#include "flowchart/play_music.h"

#include "flowchart/flowchart.h"
#include "flowchart/music_manager.h"

namespace flowchart {

void PlayMusic::OnEnter() {
    if (Flowchart* flowchart = GetFlowchart(); flowchart && !musicClip.empty())
        MusicManager::GetOrCreate(flowchart->GetEngine()).PlayMusic(musicClip, loop, fadeDuration, atTime);
    Continue();
}

}  // namespace flowchart
