// The countdown picture of a timed menu: its frame follows the display's enabling, its fill the
// slider's value.
#include "story/sprite_fill_syle_timer.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "layered_stage_scene.h"

namespace game {
namespace {

class TimerDisplayTest : public testing_stage::StageScene {};

TEST_F(TimerDisplayTest, ShowsItsFrameWhileEnabledAndFillsAsTheCountdownRunsDown) {
    engine::GameObject& menu = Scene().CreateObject("Menu");
    auto& slider = menu.CreateChild("Countdown").AddComponent<engine::Slider>();
    slider.value = 1;
    engine::GameObject& frame = menu.CreateChild("TimerFrame");
    frame.SetActive(false);
    auto& picture = frame.AddComponent<engine::Image>();
    picture.type = engine::ImageType::Filled;
    auto& timer = menu.AddComponent<SpriteFillSyleTimer>();
    timer.sliderToCopy = &slider;
    timer.sprite = &picture;
    timer.timerGameObject = &frame;
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    EXPECT_TRUE(frame.ActiveSelf());

    slider.value = 0.25f;
    Frame();
    EXPECT_FLOAT_EQ(picture.fillAmount, 0.25f);

    timer.SetEnabled(false);
    EXPECT_FALSE(frame.ActiveSelf());
    slider.value = 0.1f;
    Frame();
    EXPECT_FLOAT_EQ(picture.fillAmount, 0.25f);  // a disabled display no longer follows
}

}  // namespace
}  // namespace game
