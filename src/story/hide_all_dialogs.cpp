// Closing every dialogue box of the scene.
#include "story/hide_all_dialogs.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "flowchart/flowchart.h"
#include "story/say_dialog_new.h"
#include "story/writer_animator_player.h"

namespace game {

// Looks up the dialogue boxes afresh on each run and closes them through their animator players;
// without a flowchart it closes nothing, and Continue is still called so the story goes on.
void HideAllDialogs::OnEnter() {
    if (flowchart::Flowchart* chart = GetFlowchart()) {
        for (SayDialogNew* dialog : chart->GetEngine().FindObjectsOfType<SayDialogNew>(true)) {
            if (auto* animator = dialog->gameObject().GetComponent<WriterAnimatorPlayer>()) animator->HideAllDialogs();
        }
    }
    Continue();
}

}  // namespace game
