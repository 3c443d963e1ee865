// Sound, music, camera and portrait commands in a flowchart: each holds its block for as long
// as its effect lasts when it waits, and leaves the effect's end state behind.
#include <gtest/gtest.h>

#include "engine/ui/camera.h"
#include "engine/ui/image.h"
#include "flowchart/music_manager.h"
#include "presentation_scene.h"

namespace presentation_test {
namespace {

class EffectCommands : public SceneTest {};

TEST_F(EffectCommands, WaitForTheirEffectsInTurn) {
    Boot("effects.json");
    double doneAt = -1;
    auto connection = engine::Transcript::onEntry.Subscribe([&](const engine::TranscriptEntry&) {
        doneAt = Engine().GetTime().time;
    });
    const double startedAt = Engine().GetTime().time;
    driver->Advance(3.3);
    EXPECT_LT(doneAt, 0);  // sound 0.4 + volume 0.5 + pan 1 + fade 1 + portrait 0.5 = 3.4 s
    driver->Advance(0.3);
    ASSERT_GT(doneAt, 0);
    EXPECT_NEAR(doneAt - startedAt, 3.4, 0.1);

    auto* music = flowchart::MusicManager::Find(Engine());
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->MusicSource()->Volume(), 0.25f);
    EXPECT_EQ(music->CurrentTrack(), "");  // stopped by the last command
    auto& camera = Get<engine::Camera>("MainCamera");
    EXPECT_EQ(camera.gameObject().Rect().localPosition, (engine::Vec3{-6, 0, -10}));
    EXPECT_EQ(camera.orthographicSize, 4.0f);
    auto& sherlock = Get<flowchart::Character>("Rowan");
    EXPECT_TRUE(sherlock.state.onScreen);
    EXPECT_EQ(sherlock.state.portraitImage.Get()->color.a, 1.0f);
}

}  // namespace
}  // namespace presentation_test
