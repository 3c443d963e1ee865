// Restarting the chapter scene.
#include "core/restart_chapter.h"

#include "core/chapter_save_manager.h"
#include "core/paid_choices.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "flowchart/save_manager.h"

namespace game {

void RestartChapter::OnEnter() {
    flowchart::SaveManager* manager = flowchart::SaveManager::Instance();
    if (!manager) {
        engine::log::Error(Describe() + ": no save manager in the scene; add a ChapterSaveManager with a start scene");
        return;
    }
    if (manager->StartScene().empty()) {
        engine::log::Error("No start scene specified");
        return;
    }
    PaidChoices::Clear(CurrentChapterSaveKey());
    manager->ClearHistory();
    manager->GetEngine().Scenes().LoadScene(manager->StartScene());
    Continue();
}

}  // namespace game
