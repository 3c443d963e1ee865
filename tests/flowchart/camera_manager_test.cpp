// The camera manager: pans that arrive on the view, and fades that cover the jump to a view.
#include "flowchart/camera_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/camera.h"
#include "engine/ui/image.h"
#include "flowchart/view.h"
#include "presentation_scene.h"

namespace presentation_test {
namespace {

// Moves the camera to a view, by a pan over time or behind a fade, and checks where it ends and
// when the caller is told. Setup boots the scene first, since the camera and view are looked up in
// it; each test then starts a move and steps the clock to a point inside or past it.
class CameraManagerTest : public SceneTest {
protected:
    void SetUp() override {
        Boot();
        camera = &Get<engine::Camera>("MainCamera");
        view = &Get<flowchart::View>("Kitchen");
        cameras = &flowchart::CameraManager::GetOrCreate(Engine());
    }
    void ExpectOnView() const {
        EXPECT_EQ(camera->gameObject().Rect().localPosition, view->Position());
        EXPECT_EQ(camera->gameObject().Rect().localRotation, view->Rotation());
        EXPECT_EQ(camera->orthographicSize, view->viewSize);
    }

    engine::Camera* camera = nullptr;
    flowchart::View* view = nullptr;
    flowchart::CameraManager* cameras = nullptr;
    int arrivals = 0;
};

TEST_F(CameraManagerTest, APanArrivesOnTheViewAndCallsBackOnce) {
    cameras->PanToView(*camera, *view, 1, [this] { ++arrivals; });
    // Halfway through the one-second pan the camera must be strictly between start and view; 0.5 +
    // 0.6 = 1.1 s is past its end.
    driver->Advance(0.5);
    EXPECT_TRUE(cameras->IsPanning());
    EXPECT_GT(camera->gameObject().Rect().localPosition.x, 0);
    EXPECT_LT(camera->gameObject().Rect().localPosition.x, 4);
    driver->Advance(0.6);
    ExpectOnView();
    EXPECT_EQ(arrivals, 1);

    cameras->PanToView(*camera, *view, 0, [this] { ++arrivals; });  // no duration: at once
    EXPECT_EQ(arrivals, 2);
}

TEST_F(CameraManagerTest, AFadeCoversTheJumpAndClearsAgain) {
    cameras->SetScreenFadeTexture("", {1, 0, 0, 1});
    cameras->FadeToView(*camera, *view, 1, true, [this] { ++arrivals; });
    driver->Advance(0.5);
    // At half of the one-second fade the cover is opaque and the jump is done, but the callback
    // waits until the picture has cleared.
    EXPECT_EQ(cameras->FadeImage()->color.a, 1.0f);
    ExpectOnView();
    EXPECT_EQ(arrivals, 0);
    driver->Advance(0.6);
    EXPECT_EQ(cameras->FadeImage()->color.a, 0.0f);
    EXPECT_EQ(cameras->FadeImage()->color.r, 1.0f);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(CameraManagerTest, APanCutShortStillCallsBack) {
    int first = 0;
    cameras->PanToView(*camera, *view, 2, [&] { ++first; });
    driver->Advance(0.5);
    cameras->PanToPosition(*camera, {0, 0, -10}, 0, 5, 1, [this] { ++arrivals; });
    // Starting another pan ends the first within the same call: its callback has run before the
    // clock moves, 0.5 s into its 2 s.
    EXPECT_EQ(first, 1);
    driver->Advance(1.1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(camera->gameObject().Rect().localPosition, (engine::Vec3{0, 0, -10}));
}

}  // namespace
}  // namespace presentation_test
