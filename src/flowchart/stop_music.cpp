// Owns stopping music from a flowchart.
#include "flowchart/stop_music.h"

#include "flowchart/flowchart.h"
#include "flowchart/music_manager.h"

namespace flowchart {

void StopMusic::OnEnter() {
    if (Flowchart* flowchart = GetFlowchart())
        if (MusicManager* music = MusicManager::Find(flowchart->GetEngine())) music->StopMusic();
    Continue();
}

}  // namespace flowchart
