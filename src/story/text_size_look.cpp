// Puts the reader's text size on the registered texts.
#include "story/text_size_look.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "story/dialog_box_sizer.h"
#include "story/writer_animator_player.h"

namespace game {

void TextSizeLook::AddText(engine::Text& text) { texts_.push_back({&text, text.font.size, false}); }

void TextSizeLook::AddBoxText(engine::Text& text) { texts_.push_back({&text, text.font.size, true}); }

void TextSizeLook::PutSizes(float boxFit) {
    const float scale = scales[static_cast<std::size_t>(size_)];
    for (const Entry& entry : texts_)
        if (engine::Text* text = entry.target.Get()) {
            const float size = static_cast<float>(entry.builtSize) * scale * (entry.inBox ? boxFit : 1);
            text->font.size = std::max(1, static_cast<int>(std::lround(size)));
        }
}

void TextSizeLook::Apply(TextSize size) {
    size_ = size;
    fit_ = 1;
    PutSizes(fit_);
    if (WriterAnimatorPlayer* player = box.Get()) player->Remeasure();
    fittedLine_.clear();  // the line shown is fitted again at the new size, on the next frame
}

float TextSizeLook::FitLine() {
    const WriterAnimatorPlayer* player = box.Get();
    const DialogBoxSizer* frame = sizer.Get();
    engine::Text* measured = frame ? frame->measured.Get() : nullptr;
    fittedLine_ = player ? player->currentString : std::string();
    float fit = 1;
    if (fit_ != fit) PutSizes(fit);  // the texts are at fit_ since the last line
    if (!measured || fittedLine_.empty()) return fit;
    measured->text = fittedLine_;
    // The box counted this line at this size when it was written: the count is the text's, kept.
    // Sizes change the font, not the rect: its width is read once.
    const double width = measured->LayoutWidth();
    // Fewer lines than the largest size's always fit the tallest box: only long lines are laid out.
    if (measured->CountLinesAt(width, 5) < 5) return fit;
    // A step at a time: each measures the line again, and few lines ever need one.
    const double room = frame->maxHeight - frame->textPadding;
    while (measured->HeightAt(width) > room && fit - 0.05f >= smallestFit) {
        fit -= 0.05f;
        PutSizes(fit);
    }
    return fit;
}

void TextSizeLook::Update() {
    const WriterAnimatorPlayer* player = box.Get();
    if (!player || player->currentString == fittedLine_) return;
    const float fit = FitLine();
    // A line drawn at another size than the one before it: the box measures it again.
    if (fit != fit_) {
        fit_ = fit;
        if (WriterAnimatorPlayer* open = box.Get()) open->Remeasure();
    }
}

void TextSizeLook::OnEnable() {
    changed_ = ReaderSettings::onChanged.Subscribe([this] { Apply(ReaderSettings::Size(GetEngine())); });
    Apply(ReaderSettings::Size(GetEngine()));
}

void TextSizeLook::Start() { Apply(ReaderSettings::Size(GetEngine())); }

void TextSizeLook::OnDisable() { changed_.Disconnect(); }

}  // namespace game
