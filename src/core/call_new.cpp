// The block-call hook.
#include "core/call_new.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "engine/log.h"
#include "flowchart/block.h"

namespace game {

void CallNew::OnTargetStarted(flowchart::Block& /*target*/) {
    flowchart::Block* caller = ParentBlock();
    if (!caller) return;
    GameManager* gameManager = GameManager::GameManager_();
    if (!gameManager) {
        // A chapter played without the catalogue's managers (a tool, a test): nothing to record.
        engine::log::Trace(fmt::format("{}: no game manager, block call not recorded", Describe()));
        return;
    }
    gameManager->OnBlockCalled(caller->Name());
}

}  // namespace game
