// Puts the reader's text size on the registered texts.
#include "story/text_size_look.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "story/writer_animator_player.h"

namespace game {

void TextSizeLook::AddText(engine::Text& text) { texts_.push_back({&text, text.font.size}); }

void TextSizeLook::Apply(TextSize size) {
    const float scale = scales[static_cast<std::size_t>(size)];
    for (const Entry& entry : texts_)
        if (engine::Text* text = entry.target.Get())
            text->font.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(entry.builtSize) * scale)));
    if (WriterAnimatorPlayer* player = box.Get()) player->Remeasure();
}

void TextSizeLook::OnEnable() {
    changed_ = ReaderSettings::onChanged.Subscribe([this] { Apply(ReaderSettings::Size(GetEngine())); });
    Apply(ReaderSettings::Size(GetEngine()));
}

void TextSizeLook::Start() { Apply(ReaderSettings::Size(GetEngine())); }

void TextSizeLook::OnDisable() { changed_.Disconnect(); }

}  // namespace game
