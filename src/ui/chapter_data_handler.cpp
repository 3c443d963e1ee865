// A chapter card.
#include "ui/chapter_data_handler.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/ui/sprite_library.h"

namespace game {
namespace {
constexpr float kKeyMarkGap = 20;  // between the key mark and PLAY
}  // namespace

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
    // The label sits in the middle of the button; with the key mark, the mark and the label are
    // centred together, a small gap apart.
    auto setPlay = [&](bool interactable, bool mark, const char* label) {
        if (auto* play = _playButton.Get()) play->interactable = interactable;
        engine::GameObject* markObject = _lockGameObject.Get();
        if (markObject) markObject->SetActive(mark);
        if (auto* text = _playButtonText.Get()) {
            text->text = label;
            text->alignment = engine::TextAnchor::MiddleCenter;
            float shift = 0;
            if (mark && markObject) {
                const float markWidth = markObject->Rect().sizeDelta.x;
                const float width = static_cast<float>(text->UpdateLayout().width);
                shift = (markWidth + kKeyMarkGap) / 2;
                markObject->Rect().anchoredPosition.x = -(width + kKeyMarkGap) / 2;
            }
            text->gameObject().Rect().anchoredPosition.x = shift;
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
            setPlay(true, true, "PLAY");
            break;
        case ChapterStatus::Resume:
            setPanels(false);
            setPlay(true, false, "RESUME");
            break;
        case ChapterStatus::Complete:
            setPanels(false);
            setPlay(false, false, "COMPLETED");
            break;
        case ChapterStatus::None:
            break;
    }
}

}  // namespace game
