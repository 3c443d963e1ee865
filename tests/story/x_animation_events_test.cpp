// Content animation callbacks, and the growing panel beside a writer.
#include "story/x_animation_events.h"

#include <gtest/gtest.h>

#include "engine/animator.h"
#include "story/writer_customization.h"
#include "story_box_scene.h"

namespace game::testing_support {
namespace {

// Checks two small components in the box scene: one passes an animation's event on to its
// subscribers or logs an error naming its object, the other widens a panel as the writer puts out
// text.
TEST_F(BoxTest, AnAnimationEventWithoutACallbackNamesTheObject) {
    EnterStory("box.json");
    auto& events = engine_->Scenes().ActiveScene()->CreateObject("Sparkle").AddComponent<xAnimationEvents>();
    engine::log::Capture capture;
    events.OnAnimationTriggerEvent();
    EXPECT_TRUE(capture.Has(engine::log::Level::Error, "Missing callback in xAnimationEvents Componenet on GO Sparkle"));
    int calls = 0;
    auto connection = events.action.Subscribe([&] { ++calls; });
    events.OnAnimationTriggerEvent();
    // Exactly one call: the event raised before anyone subscribed is not delivered later.
    EXPECT_EQ(calls, 1);
}

TEST_F(BoxTest, TheCustomisationPanelGrowsEveryElevenGlyphsAndNeverShrinks) {
    EnterStory("box.json");
    engine::GameObject& box = *engine_->Scenes().ActiveScene()->FindDeep("SayDialog");
    engine::GameObject& panel = box.CreateChild("Panel");
    auto& custom = box.AddComponent<WriterCustomization>();
    custom.panelRect = &panel;
    Advance(0.1);  // its first frame subscribes
    Run("FadeOff");  // 7 glyphs, then 18 more
    Advance(0.1);
    // 7 + 18 = 25 glyphs hold two full elevens; the second line's 18 alone would hold just one.
    EXPECT_EQ(custom.storedCount, 2);
    EXPECT_EQ(panel.Rect().sizeDelta.x, 1500);
    EXPECT_EQ(panel.Rect().sizeDelta.y, 340);
}

}  // namespace
}  // namespace game::testing_support
