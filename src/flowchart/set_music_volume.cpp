// Owns fading the music volume from a flowchart.
#include "flowchart/set_music_volume.h"

#include <fmt/format.h>

#include "flowchart/flowchart.h"
#include "flowchart/music_manager.h"

namespace flowchart {

void SetMusicVolume::OnEnter() {
    Flowchart* flowchart = GetFlowchart();
    if (!flowchart) {
        Continue();
        return;
    }
    // Creates the manager when there is none yet, so the new volume has something to act on before
    // any music was played.
    MusicManager& music = MusicManager::GetOrCreate(flowchart->GetEngine());
    if (waitUntilFinished) {
        // Continue is not called on this path; the block stays here until the fade calls the
        // callback.
        music.SetAudioVolume(volume, fadeDuration, ContinueCallback());
        return;
    }
    music.SetAudioVolume(volume, fadeDuration, nullptr);
    Continue();
}

std::string SetMusicVolume::GetSummary() const { return fmt::format("Set to {} over {} seconds.", volume, fadeDuration); }

}  // namespace flowchart
