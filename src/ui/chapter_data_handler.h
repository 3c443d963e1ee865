// One chapter card of the book carousel: cover, position line, description, and the play button
// or the lock, shown by the chapter's status.
#pragma once

#include <string>

#include "core/catalog.h"
#include "core/chapter_status.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class ChapterDataHandler final : public engine::Component {
public:
    engine::Weak<engine::Image> _chapterImage;
    engine::Weak<engine::Text> _chapterStatusText;
    engine::Weak<engine::Text> _chapterUnlockDescriptionText;
    engine::Weak<engine::Button> _playButton;
    engine::Weak<engine::GameObject> _lockGameObject;  // the mark beside "PLAY"
    engine::Weak<engine::Text> _playButtonText;
    engine::Weak<engine::Button> _lockButton;
    engine::Weak<engine::GameObject> _chapterUnlockPanel;
    engine::Weak<engine::GameObject> _chapterLockPanel;
    engine::Weak<engine::Text> _chapterTitleText;  // the chapter's name; may be empty

    /// Fills the card for chapter `position` (0-based) of a book of `total` chapters.
    /// `coverFallback` is shown when the chapter's cover is not a known sprite.
    void Fill(const Chapter& chapter, int position, int total, const std::string& lockImage,
              const std::string& coverFallback);
    std::string TypeName() const override { return "ChapterDataHandler"; }
};

}  // namespace game
