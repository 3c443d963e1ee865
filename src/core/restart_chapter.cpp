// Restarting the chapter scene.
#include "core/restart_chapter.h"

#include <string>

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
    // A chapter in progress resumes its slot when its scene loads: the place given up goes first.
    if (const std::string key = CurrentChapterSaveKey(); !key.empty() && manager->SaveDataExists(key))
        manager->Delete(key);
    manager->GetEngine().Scenes().LoadScene(manager->StartScene());
    Continue();
}

}  // namespace game
