#include "story/game_stage.h"

#include "flowchart/character.h"

namespace game {

void GameStage::SetDimmed(flowchart::Character& character, bool dimmedState) {
    if (character.state.dimmed != dimmedState) character.state.dimmed = dimmedState;
}

void GameStage::FinishCommand(std::shared_ptr<flowchart::PortraitOptions> options) {
    auto done = std::move(options->onComplete);
    options->onComplete = nullptr;
    // A waiting request completes once its fade is over, at the end of that frame.
    if (options->waitUntilFinished || !done) {
        StartCoroutine(WaitUntilFinished(options->fadeDuration, std::move(done)));
        return;
    }
    done();
}

}  // namespace game
