// The record of paid choices beside a chapter slot: it outlives leaving and resuming the chapter,
// is forgotten when the chapter starts from its start point or its book's slots are deleted, and
// a damaged record is set aside, counting nothing as paid.
#include "core/paid_choices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/chapter_save_manager.h"
#include "core/save_data_new.h"
#include "core/story_scene_fixture.h"
#include "flowchart/save_manager.h"
#include "flowchart/view.h"

namespace game::testing_support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kKey = "S1B1C1_save";

class PaidChoicesTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        LoadCatalog();
        RegisterChapter("S1B1C1", "chapter_slots.json", [](engine::Scene& scene) {
            scene.CreateObject("Harbour").AddComponent<flowchart::View>();  // the third save point's view
            scene.CreateObject("SaveManager").AddComponent<ChapterSaveManager>().startScene = "S1B1C1";
            scene.CreateObject("SaveData").AddComponent<SaveDataNew>();
        });
    }
    void LeaveForCatalogue() {
        Game().SetGameToMainCatalog(true);
        Game().ReloadCatlogScene();
        engine_->Frame(engine::Engine::kStepSeconds);
    }
    fs::path File(const std::string& key) const { return folder_ / "saves" / (key + ".paid.json"); }
};

TEST_F(PaidChoicesTest, ARecordOutlivesAResumeAndEndsWhenTheChapterStartsOver) {
    Enter("S1B1C1");
    engine_->Advance(5.5);  // past the save points
    EXPECT_FALSE(PaidChoices::IsPaid(kKey, "Sketch/1/Look closer"));
    ASSERT_TRUE(PaidChoices::Record(kKey, "Sketch/1/Look closer"));
    ASSERT_TRUE(PaidChoices::Record(kKey, "Sketch/1/Look closer"));  // once is enough
    EXPECT_THAT(PaidChoices::Read(kKey), ElementsAre("Sketch/1/Look closer"));
    EXPECT_TRUE(fs::exists(File(kKey)));

    LeaveForCatalogue();
    Enter("S1B1C1");  // resumed from the slot
    engine_->Advance(3);
    EXPECT_TRUE(PaidChoices::IsPaidInCurrentChapter("Sketch/1/Look closer"));

    LeaveForCatalogue();
    Game().isResetClicked = true;  // the book restart: the next entry starts from the start point
    Enter("S1B1C1");
    EXPECT_FALSE(PaidChoices::IsPaid(kKey, "Sketch/1/Look closer"));
    EXPECT_FALSE(fs::exists(File(kKey)));
}

TEST_F(PaidChoicesTest, DeletingTheBookSlotsForgetsEveryChaptersPayments) {
    Enter("S1B1C1");
    ASSERT_TRUE(PaidChoices::Record(kKey, "A/0/x"));
    ASSERT_TRUE(PaidChoices::Record("S1B1C2_save", "B/1/y"));  // a chapter without a slot of its own
    DeleteBookChapterSlots(*flowchart::SaveManager::Instance());
    EXPECT_THAT(PaidChoices::Read(kKey), IsEmpty());
    EXPECT_THAT(PaidChoices::Read("S1B1C2_save"), IsEmpty());
}

TEST_F(PaidChoicesTest, ADamagedRecordIsSetAsideAndNothingCountsAsPaid) {
    Enter("S1B1C1");
    fs::create_directories(folder_ / "saves");
    WriteFile(File(kKey), "{\"version\": 1, \"choices\": [");
    EXPECT_FALSE(PaidChoices::IsPaid(kKey, "A/0/x"));
    EXPECT_FALSE(fs::exists(File(kKey)));
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(folder_ / "saves"))
        setAside = setAside || entry.path().filename().string().find(".paid.json.damaged-") != std::string::npos;
    EXPECT_TRUE(setAside);
    ASSERT_TRUE(PaidChoices::Record(kKey, "A/0/x"));  // a fresh record takes its place
    EXPECT_TRUE(PaidChoices::IsPaid(kKey, "A/0/x"));
}

TEST_F(PaidChoicesTest, AKeyThatCannotNameASlotRecordsNothing) {
    Enter("S1B1C1");
    EXPECT_FALSE(PaidChoices::Record("../S1B1C1_save", "A/0/x"));
    EXPECT_FALSE(PaidChoices::Record("", "A/0/x"));
    EXPECT_FALSE(fs::exists(folder_ / "S1B1C1_save.paid.json"));
}

}  // namespace
}  // namespace game::testing_support
