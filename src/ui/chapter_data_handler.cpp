// A chapter card.
#include "ui/chapter_data_handler.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/ui/sprite_library.h"

namespace game {

void ChapterDataHandler::Fill(const Chapter& chapter, int position, int total, const std::string& lockImage,
                              const std::string& coverFallback) {
    if (auto* image = _chapterImage.Get()) {
        auto* sprites = GetEngine().Service<engine::SpriteLibrary>();
        bool known = sprites && sprites->Has(chapter._chapterCover);
        image->sprite = known || coverFallback.empty() ? chapter._chapterCover : coverFallback;
    }
    if (auto* description = _chapterUnlockDescriptionText.Get()) description->text = chapter._chapterDescription;
    if (auto* title = _chapterTitleText.Get()) title->text = chapter._chapterName;
    // Every catalogue entry of the book is a chapter the player can read, so all of them count:
    // leaving the last one out would read "Chapter 3 of 2" on the last card.
    if (auto* status = _chapterStatusText.Get()) status->text = fmt::format("Chapter {} of {}", position + 1, total);

    auto setPanels = [&](bool locked) {
        if (auto* lockPanel = _chapterLockPanel.Get()) lockPanel->SetActive(locked);
        if (auto* unlockPanel = _chapterUnlockPanel.Get()) unlockPanel->SetActive(!locked);
    };
    auto setPlay = [&](bool interactable, bool mark, const char* label, engine::TextAnchor alignment) {
        if (auto* play = _playButton.Get()) play->interactable = interactable;
        if (auto* markObject = _lockGameObject.Get()) markObject->SetActive(mark);
        if (auto* text = _playButtonText.Get()) {
            text->text = label;
            text->alignment = alignment;
        }
    };
    switch (chapter._chapterStatus) {
        case ChapterStatus::Locked:
            setPanels(true);
            if (auto* lock = _lockButton.Get()) {
                if (auto* image = lock->gameObject().GetComponent<engine::Image>(); image && !lockImage.empty())
                    image->sprite = lockImage;
            }
            break;
        case ChapterStatus::Play:
            setPanels(false);
            setPlay(true, true, "PLAY", engine::TextAnchor::MiddleLeft);
            break;
        case ChapterStatus::Resume:
            setPanels(false);
            setPlay(true, false, "RESUME", engine::TextAnchor::MiddleCenter);
            break;
        case ChapterStatus::Complete:
            setPanels(false);
            setPlay(false, false, "COMPLETED", engine::TextAnchor::MiddleCenter);
            break;
        case ChapterStatus::None:
            break;
    }
}

}  // namespace game
