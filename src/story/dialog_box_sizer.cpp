// The dialogue box frame's height, following the animator's size.
#include "story/dialog_box_sizer.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/font.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "story/writer_animator_player.h"

namespace game {

void DialogBoxSizer::OnCloned(const engine::CloneMap& map) {
    map.Remap(animator);
    map.Remap(frame);
    map.Remap(measured);
}

float DialogBoxSizer::WantedHeight() const {
    const WriterAnimatorPlayer* player = animator.Get();
    if (!player) return heights[0];
    const float height = heights[static_cast<std::size_t>(player->currentState)];
    const engine::Text* text = measured.Get();
    if (player->currentState == WriterAnimatorPlayer::AnimState::S_0 || !text) return height;
    float need = 0;
    // The animator's count (kept by the text) says how many lines a short line takes, and plain
    // lines of one style are as tall as the font's line height: only resized lines are laid out
    // whole (the layout is then kept per text, style and width).
    const double width = text->LayoutWidth();  // the rect is looked at once for both questions
    const int lines = text->CountLinesAt(width, 5);
    const auto* metrics = GetEngine().Service<engine::FontMetrics>();
    if (lines < 5 && metrics && text->text.find("<size") == std::string::npos)
        need = static_cast<float>(lines * text->FontLineHeight() * std::max(0.0f, text->lineSpacing));
    else
        need = static_cast<float>(text->HeightAt(width));
    need += textPadding;
    return std::max(height, std::min(need, std::max(height, maxHeight)));
}

void DialogBoxSizer::OnEnable() {
    engine::GameObject& target = frame ? *frame.Get() : gameObject();
    target.Rect().sizeDelta.y = heights[0];
}

void DialogBoxSizer::Update() {
    const WriterAnimatorPlayer* player = animator.Get();
    if (!player) return;
    engine::GameObject& target = frame ? *frame.Get() : gameObject();
    const float want = WantedHeight();
    float& height = target.Rect().sizeDelta.y;
    const float span = std::max(1.0f, heights[3] - heights[0]);
    const float step = secondsPerChange > 0
                           ? span * static_cast<float>(GetEngine().GetTime().deltaTime) / (secondsPerChange * 3)
                           : span;
    height = height < want ? std::min(want, height + step) : std::max(want, height - step);
}

}  // namespace game
