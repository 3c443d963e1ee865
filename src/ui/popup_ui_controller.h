// Holds the popups that outlive scene changes (reached through the popup registry): not enough
// keys, no internet, chapter end, chapter feedback and the chapter-locked notice. It only holds.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/chapter_end_pop_up_controller.h"
#include "ui/chapter_feed_back_controller.h"
#include "ui/chapter_locked.h"
#include "ui/notice_popups.h"
#include "ui/ui_base_handler.h"

namespace game {

class PopupUIController final : public engine::Component {
public:
    engine::Weak<NotEnoughKeysController> _notEnoughKeysController;
    engine::Weak<NoInternetConnectionController> _noInternetController;
    engine::Weak<ChapterEndPopUpController> _chapterEndPopUpController;
    engine::Weak<ChapterFeedBackController> _chapterFeedbackHandler;
    engine::Weak<ChapterLocked> _chapterLock;
    std::string TypeName() const override { return "PopupUIController"; }
};

}  // namespace game
