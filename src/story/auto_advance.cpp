// The next line asked for by itself after a pause, while the reader has auto-advance on.
#include "story/auto_advance.h"

#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/font.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "flowchart/dialog_input.h"
#include "flowchart/menu_dialog.h"
#include "flowchart/writer.h"
#include "ui/reader_settings.h"

namespace game {

// While the writer waits for input and nothing holds the story, Update adds up frame time and,
// once the sum reaches the pause worked out from the shown text, sets the dialogue input's
// next-line flag. A frame that fails those conditions puts the count back to zero. OnEnable reads
// the reader's setting and subscribes to its changes, so Update tests only a cached flag.
double AutoAdvance::PauseFor(const std::string& line) const {
    std::size_t letters = 0;
    // Counted in code points, not bytes, spaces and punctuation included: with the default
    // settings 50 of them give 1.2 + 0.04 * 50 = 3.2 seconds.
    for (std::size_t at = 0; at < line.size(); ++letters) engine::NextCodePoint(line, at);
    return pauseSeconds + secondsPerLetter * static_cast<double>(letters);
}

void AutoAdvance::OnEnable() {
    changed_ = ReaderSettings::onChanged.Subscribe([this] { on_ = ReaderSettings::AutoAdvance(GetEngine()); });
    on_ = ReaderSettings::AutoAdvance(GetEngine());
    waited_ = 0;
}

void AutoAdvance::OnDisable() { changed_.Disconnect(); }

bool AutoAdvance::StoryHeld() const {
    if (const GameManager* manager = GameManager::GameManager_();
        manager && (manager->isAnyUIEnableOverGame || manager->NativeBackButtonClick()))
        return true;
    const flowchart::MenuDialog* menu = flowchart::MenuDialog::ActiveMenuDialog();
    return menu && menu->IsActive() && menu->DisplayedOptionsCount() > 0;
}

void AutoAdvance::Update() {
    if (!on_) {
        waited_ = 0;
        return;
    }
    flowchart::Writer* w = writer.Get();
    if (!w && (w = gameObject().GetComponent<flowchart::Writer>())) writer = w;
    flowchart::DialogInput* in = input.Get();
    if (!in && (in = gameObject().GetComponent<flowchart::DialogInput>())) input = in;
    // A held story starts the pause again once it goes on: the reader gets the whole pause.
    if (!w || !in || !w->IsWaitingForInput() || StoryHeld()) {
        waited_ = 0;
        return;
    }
    waited_ += GetEngine().GetTime().deltaTime;
    const engine::Text* shown = w->targetText.Get();
    if (waited_ < PauseFor(shown ? shown->PlainText() : std::string())) return;
    // Zeroed with the request, so a writer still waiting next frame gets another whole pause
    // before it is asked again.
    waited_ = 0;
    in->SetNextLineFlag();
}

}  // namespace game
