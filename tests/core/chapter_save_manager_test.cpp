/*
 * Plays a chapter with three save points and checks where the next entry begins: at the start
 * block or at the newest save point. Save points gather in a history in memory, and entering the
 * chapter again writes that history to a slot file named after the chapter's save key. Flags on
 * the game manager, the chapter's status and the slot on disk decide between resuming and starting
 * over, so tests set these before EnterChapter. The result is read from the transcript, whose
 * lines have the form text@time. StartEngine begins a new run, with an empty history but the same
 * files.
 */
#include "core/chapter_save_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/reset_save_on_chapter_start.h"
#include "core/save_data_new.h"
#include "core/save_menu_new.h"
#include "core/save_point_loaded_new.h"
#include "core/story_scene_fixture.h"
#include "engine/log.h"
#include "flowchart/block.h"
#include "flowchart/save_history.h"
#include "flowchart/view.h"

namespace game::testing_support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// The chapter scene of these tests: the view the third save point shows, the game's save
// manager and save data, and the flowchart of chapter_slots.json.
void BuildSlotChapter(engine::Scene& scene, bool saveManager) {
    auto& harbour = scene.CreateObject("Harbour");
    // Position and size differ from the defaults, so that the camera test can recognise them in
    // the flowchart's variables.
    harbour.Rect().localPosition = {3, 4, 0};
    harbour.AddComponent<flowchart::View>().viewSize = 2.5f;
    // The start scene is the chapter itself, so a restart loads the same scene again.
    if (saveManager) scene.CreateObject("SaveManager").AddComponent<ChapterSaveManager>().startScene = "S1B1C1";
    scene.CreateObject("SaveData").AddComponent<SaveDataNew>();
}

class ChapterSlots : public StoryTest {
protected:
    // The chapter is registered but not entered, which leaves a test free to set flags, the status
    // or a slot file first.
    void SetUp() override {
        StoryTest::SetUp();
        LoadCatalog();
        RegisterChapters();
    }

    void RegisterChapters() {
        // The lambda reads withSaveManager_ when the scene is built, not when it is registered, so
        // the value at the moment of entry counts.
        RegisterChapter("S1B1C1", "chapter_slots.json", [this](engine::Scene& scene) {
            BuildSlotChapter(scene, withSaveManager_);
        });
    }

    /// Enters the chapter and returns the time of its load frame.
    double EnterChapter() {
        Enter("S1B1C1");
        return engine_->GetTime().time;
    }

    /// Leaves the chapter as the home button and the back key do.
    void LeaveForCatalogue() {
        // The flag goes up before the scene changes. The next chapter entry takes it as a return
        // from the catalogue, resumes at the newest save point and clears it.
        Game().SetGameToMainCatalog(true);
        Game().ReloadCatlogScene();
        engine_->Frame(engine::Engine::kStepSeconds);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(engine_->Scenes().ActiveSceneName(), kCatalogSceneName);
    }

    fs::path Slot(const std::string& key) const { return folder_ / "saves" / (key + ".json"); }
    void WriteSlot(const std::string& key, const std::string& text) {
        // The folder may not exist yet when a test writes a slot before the game has saved one; if
        // it does exist, the call does nothing.
        fs::create_directories(folder_ / "saves");
        WriteFile(Slot(key), text);
    }
    /// The key of the newest save point of a slot file.
    std::string LatestInSlot(const std::string& key) const {
        flowchart::SaveHistoryData data;
        // An unreadable file and a slot without save points both give an empty key. The check also
        // keeps back() from being called on an empty list, which would be undefined.
        if (!engine::json::Read(ReadFile(Slot(key)), data) || data.savePoints.empty()) return {};
        return data.savePoints.back().savePointKey;
    }
    // Returns a reference into the live catalogue, so a test can set the status through it. The
    // current index must name a chapter: in a finished book it is one past the last, and there
    // would be nothing to refer to.
    Chapter& CurrentChapter() const {
        Book& book = Data()._catalogData->_stories[0]._books[0];
        return book._chapters[static_cast<std::size_t>(book._currentChapterIndex)];
    }
    // Usable once a scene with a ChapterSaveManager has been entered; for another type of save
    // manager the reference cast throws.
    ChapterSaveManager& Manager() const { return dynamic_cast<ChapterSaveManager&>(*flowchart::SaveManager::Instance()); }

    /// The transcript's texts without their times.
    static std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const std::string& line : StoryTranscript()) out.push_back(line.substr(0, line.find('@')));
        return out;
    }
    static double TimeOf(std::size_t index) {
        const std::string& line = StoryTranscript().at(index);
        return std::stod(line.substr(line.find('@') + 1));
    }

    bool withSaveManager_ = true;
};

TEST_F(ChapterSlots, ANormalEntryStartsTheStartBlockTwoSecondsAfterTheLoad) {
    const double loaded = EnterChapter();
    // Waiting 1.9 and then 0.2 seconds puts the two checks on either side of the two-second mark.
    // The time in the transcript then measures the delay itself, to within 0.02.
    engine_->Advance(1.9);
    EXPECT_THAT(StoryTranscript(), IsEmpty());
    engine_->Advance(0.2);
    ASSERT_THAT(Texts(), ElementsAre("start 0"));
    EXPECT_NEAR(TimeOf(0) - loaded, 2.0, 0.02);
    EXPECT_EQ(Manager().chapterName, "S1B1C1_save");
}

TEST_F(ChapterSlots, LeavingAfterTheThirdSavePointResumesThereOnTheNextEntry) {
    EnterChapter();
    // This covers the two-second start delay and the story up to the third save point. The number
    // in each text is the variable "progress" at that moment.
    engine_->Advance(5.5);
    ASSERT_THAT(Texts(), ElementsAre("start 0", "first 0", "second 1", "third 2"));
    // Once the game has started, the history keeps only the newest save point.
    ASSERT_EQ(flowchart::SaveHistory::Instance().NumSavePoints(), 1u);
    LeaveForCatalogue();

    // The transcript is emptied so that the lines after the second entry stand alone; the resumed
    // story must not repeat "start", "first" or "second".
    StoryTranscript().clear();
    EnterChapter();
    // The restored variables say where the story stood: "progress" was 2 at the third save point.
    EXPECT_THAT(Texts(), ElementsAre("third 2"));
    EXPECT_FALSE(Game().GameToMainCatalog());
    EXPECT_EQ(LatestInSlot("S1B1C1_save"), "Third");
    engine_->Advance(3);
    EXPECT_THAT(Texts(), ElementsAre("third 2"));  // no start block two seconds later
}

TEST_F(ChapterSlots, AChapterInProgressResumesItsSlotInANewRun) {
    EnterChapter();
    engine_->Advance(5.5);
    LeaveForCatalogue();
    EnterChapter();  // the slot is written when the chapter is entered again
    ASSERT_EQ(LatestInSlot("S1B1C1_save"), "Third");

    // A new run: no flag survives, the history is empty; the catalogue shows the chapter as
    // in progress.
    StartEngine();
    LoadCatalog();
    RegisterChapters();
    StoryTranscript().clear();
    // With the flag down, the status is what leads to the slot. The same slot with the status Play
    // starts over, as the first of the new-run cases below shows.
    CurrentChapter()._chapterStatus = ChapterStatus::Resume;
    ASSERT_FALSE(Game().GameToMainCatalog());
    EnterChapter();
    EXPECT_THAT(Texts(), ElementsAre("third 2"));
    engine_->Advance(3);
    EXPECT_THAT(Texts(), ElementsAre("third 2"));
}

struct NewRunCase {
    const char* name;
    ChapterStatus status;
    // When true, an earlier run first leaves a slot on disk that ends at the third save point.
    bool slot;
};
// Resuming in a new run takes both a slot and the status Resume. Each case has one of the two and
// lacks the other, so both must begin at the start block.
const NewRunCase kNewRunCases[] = {
    {"a_new_chapter_ignores_an_old_slot", ChapterStatus::Play, true},
    {"in_progress_before_its_first_save_point", ChapterStatus::Resume, false},
};
class ChapterSlotsNewRun : public ChapterSlots, public testing::WithParamInterface<NewRunCase> {};

TEST_P(ChapterSlotsNewRun, StartsAtTheStartPointWithoutAnError) {
    if (GetParam().slot) {
        EnterChapter();
        engine_->Advance(5.5);
        LeaveForCatalogue();
        EnterChapter();
        ASSERT_EQ(LatestInSlot("S1B1C1_save"), "Third");
        StartEngine();
        LoadCatalog();
        RegisterChapters();
    }
    StoryTranscript().clear();
    CurrentChapter()._chapterStatus = GetParam().status;
    // The capture starts after the preparation, so just the messages of the entry under test are
    // counted. A missing slot is normal here and must not even cause a warning.
    engine::log::Capture capture;
    EnterChapter();
    engine_->Advance(2.1);
    EXPECT_THAT(Texts(), ElementsAre("start 0"));
    EXPECT_EQ(capture.Count(engine::log::Level::Error), 0u) << capture.Text();
    EXPECT_EQ(capture.Count(engine::log::Level::Warning), 0u) << capture.Text();
}
INSTANTIATE_TEST_SUITE_P(Cases, ChapterSlotsNewRun, testing::ValuesIn(kNewRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChapterSlots, TheFirstEntryAfterABookRestartStartsOverAndClearsBothFlags) {
    EnterChapter();
    engine_->Advance(5.5);
    LeaveForCatalogue();
    // Both flags are now up. The one set by LeaveForCatalogue would on its own resume at the third
    // save point, so the restart has to win over it.
    Game().isResetClicked = true;

    StoryTranscript().clear();
    EnterChapter();
    EXPECT_FALSE(Game().GameToMainCatalog());
    EXPECT_FALSE(Game().isResetClicked);
    engine_->Advance(2.1);
    EXPECT_THAT(Texts(), ElementsAre("start 0"));
}

TEST_F(ChapterSlots, ASavePointRecordsTheCameraOfItsViewOnly) {
    EnterChapter();
    engine_->Advance(2.1);
    // The 7 is a marker: a save point that wrote the camera without having a view would overwrite
    // it.
    Chart()->SetFloatVariable("CameraX", 7);
    engine_->Advance(2);  // the first and second save points have no view
    EXPECT_EQ(Chart()->GetFloatVariable("CameraX"), 7);
    EXPECT_EQ(Chart()->GetFloatVariable("CameraSize"), 0);
    // The clock now stands 5.1 seconds after the entry, past the third save point, and the view's
    // values replace the marker.
    engine_->Advance(1);
    EXPECT_EQ(Chart()->GetFloatVariable("CameraX"), 3);
    EXPECT_EQ(Chart()->GetFloatVariable("CameraY"), 4);
    // The view itself lies at z 0, so the recorded z does not come from its position, unlike x and
    // y.
    EXPECT_EQ(Chart()->GetFloatVariable("CameraZ"), -10);
    EXPECT_EQ(Chart()->GetFloatVariable("CameraSize"), 2.5f);
}

TEST_F(ChapterSlots, LoadingTheCatalogueChangesNothingButTheChapterKey) {
    // A save manager that lives across scene loads sees the catalogue load too.
    auto& keeper = engine_->Scenes().ActiveScene()->CreateObject("PersistentSaveManager");
    engine_->Scenes().DontDestroyOnLoad(keeper);
    auto& manager = keeper.AddComponent<ChapterSaveManager>();
    // The chapter is built without a manager of its own, which leaves the persistent one to see
    // both scene loads.
    withSaveManager_ = false;
    RegisterChapters();
    EnterChapter();
    engine_->Advance(5.5);

    // Moving to the second chapter makes the new key visible: it has to change from S1B1C1_save to
    // S1B1C2_save.
    Data()._catalogData->_stories[0]._books[0]._currentChapterIndex = 1;
    Game().SetGameToMainCatalog(true);
    Game().isResetClicked = true;
    engine_->Scenes().LoadScene(kCatalogSceneName);
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(manager.chapterName, "S1B1C2_save");
    // Both flags are up, and a chapter entry would act on them and clear them. After a catalogue
    // load nothing may be pending, both must still be up, and no slot may have been written under
    // the old or the new key.
    EXPECT_FALSE(manager.HasPendingAction());
    EXPECT_TRUE(Game().GameToMainCatalog());
    EXPECT_TRUE(Game().isResetClicked);
    EXPECT_FALSE(fs::exists(Slot("S1B1C2_save")));
    EXPECT_FALSE(fs::exists(Slot("S1B1C1_save")));
}

TEST_F(ChapterSlots, AnEmptyHistoryNeverReplacesASavedSlot) {
    // A new run: the history is empty, the slot on disk holds the third save point.
    EnterChapter();
    engine_->Advance(5.5);
    LeaveForCatalogue();
    EnterChapter();
    const std::string saved = ReadFile(Slot("S1B1C1_save"));
    ASSERT_EQ(LatestInSlot("S1B1C1_save"), "Third");

    StartEngine();
    LoadCatalog();
    RegisterChapters();
    EnterChapter();
    // The whole text is compared, so writing the new run's empty history over the slot would fail
    // here.
    EXPECT_EQ(ReadFile(Slot("S1B1C1_save")), saved);
}

TEST_F(ChapterSlots, ADamagedSlotIsSetAsideAndTheChapterStartsOver) {
    // The text breaks off inside the list and cannot be parsed. The flag in the next line makes
    // the entry try to resume from it.
    WriteSlot("S1B1C1_save", "{\"savePoints\": [");
    Game().SetGameToMainCatalog(true);
    engine::log::Capture capture;
    EnterChapter();
    engine_->Advance(2.1);
    EXPECT_THAT(Texts(), ElementsAre("start 0"));
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "damaged"), 1u) << capture.Text();
    // Nothing is left under the slot's own name, so a later entry does not meet the damaged file
    // again.
    EXPECT_FALSE(fs::exists(Slot("S1B1C1_save")));
}

TEST_F(ChapterSlots, TheSaveDataDeletesEveryChapterSlotAfterABookRestart) {
    // The first and third chapters have slots and the second has none, so the deletion must go
    // through the book and pass over a missing file.
    WriteSlot("S1B1C1_save", "{}");
    WriteSlot("S1B1C3_save", "{}");
    Game().SetResetGame(true);
    EnterChapter();
    EXPECT_FALSE(fs::exists(Slot("S1B1C1_save")));
    EXPECT_FALSE(fs::exists(Slot("S1B1C3_save")));
    EXPECT_FALSE(Game().ResetGame());
}

TEST_F(ChapterSlots, TheSaveDataWithoutASaveManagerOnlyReportsIt) {
    withSaveManager_ = false;
    RegisterChapters();
    WriteSlot("S1B1C1_save", "{}");
    Game().SetResetGame(true);
    engine::log::Capture capture;
    EnterChapter();
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "no save manager found"), 1u) << capture.Text();
    EXPECT_TRUE(fs::exists(Slot("S1B1C1_save")));
    // Nothing was deleted, so the request stays up; with a save manager present it is cleared once
    // the slots are gone.
    EXPECT_TRUE(Game().ResetGame());
}

TEST_F(ChapterSlots, ResetOnChapterStartDeletesEveryChapterSlotOfTheBook) {
    EnterChapter();
    // The slots are written after the entry, so their removal can be put down to the "ResetBook"
    // block.
    WriteSlot("S1B1C1_save", "{}");
    WriteSlot("S1B1C2_save", "{}");
    Run("ResetBook");
    EXPECT_FALSE(fs::exists(Slot("S1B1C1_save")));
    EXPECT_FALSE(fs::exists(Slot("S1B1C2_save")));
    EXPECT_EQ(dynamic_cast<ResetSaveOnChapterStart&>(*Chart()->FindBlock("ResetBook")->CommandAt(0)).saveDataKey,
              "S1B1C2_save");
    // No time has passed since the entry, so the delayed start block has not spoken yet. The line
    // shows that the block goes on after the reset.
    EXPECT_THAT(Texts(), ElementsAre("after the reset"));
}

TEST_F(ChapterSlots, ResetOnChapterStartWithoutASaveManagerReportsItAndGoesOn) {
    withSaveManager_ = false;
    RegisterChapters();
    EnterChapter();
    WriteSlot("S1B1C1_save", "{}");
    engine::log::Capture capture;
    Run("ResetBook");
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "no save manager"), 1u) << capture.Text();
    // Without a save manager the slot stays, but the block is not held up: its next command still
    // speaks.
    EXPECT_TRUE(fs::exists(Slot("S1B1C1_save")));
    EXPECT_THAT(Texts(), ElementsAre("after the reset"));
}

TEST_F(ChapterSlots, RestartChapterWithoutAStartSceneStopsTheBlockAndLoadsNothing) {
    EnterChapter();
    Manager().startScene.clear();
    // The variable is 0 as authored, and a reload would bring that back; a 7 that survives means
    // that the scene is still the same.
    Chart()->SetIntegerVariable("progress", 7);
    engine::log::Capture capture;
    Run("Restart");
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "No start scene specified"), 1u) << capture.Text();
    // A restart that works lets the block go on to "after the restart". The empty transcript shows
    // that this block stopped at the failed command.
    EXPECT_THAT(Texts(), IsEmpty());
    EXPECT_EQ(Chart()->GetIntegerVariable("progress"), 7);  // the same flowchart: nothing was loaded
    engine_->Advance(2.1);
    EXPECT_THAT(Texts(), ElementsAre("start 7"));  // the first entry's start block, nothing more
}

TEST_F(ChapterSlots, RestartChapterEmptiesTheHistoryAndLoadsTheStartScene) {
    EnterChapter();
    engine_->Advance(5.5);
    ASSERT_THAT(Texts(), ElementsAre("start 0", "first 0", "second 1", "third 2"));
    ASSERT_EQ(flowchart::SaveHistory::Instance().NumSavePoints(), 1u);
    // The chapter is in progress as the catalogue shows it (RESUME), with its place in the slot:
    // a restart still begins anew, it does not resume that place.
    LeaveForCatalogue();
    CurrentChapter()._chapterStatus = ChapterStatus::Resume;
    EnterChapter();
    ASSERT_EQ(LatestInSlot("S1B1C1_save"), "Third");

    StoryTranscript().clear();
    Run("Restart");
    // These checks come before the next frame on purpose: the command empties the history and
    // removes the slot at once, while the scene load is still waiting.
    EXPECT_EQ(flowchart::SaveHistory::Instance().NumSavePoints(), 0u);
    EXPECT_THAT(Texts(), ElementsAre("after the restart"));
    EXPECT_FALSE(fs::exists(Slot("S1B1C1_save")));
    // The reloaded scene begins at its start point two seconds later, its variables as authored.
    engine_->Frame(engine::Engine::kStepSeconds);
    engine_->Advance(2.1);
    EXPECT_THAT(Texts(), ElementsAre("after the restart", "start 0"));
    EXPECT_EQ(Chart()->GetIntegerVariable("progress"), 0);
    // The history counts one again although "first" has not been said yet, so the start point
    // itself records a save point.
    EXPECT_EQ(flowchart::SaveHistory::Instance().NumSavePoints(), 1u);
}

TEST_F(ChapterSlots, TheSaveMenuWorksOnTheCurrentChaptersSlot) {
    // The menu stands alone, outside a scene. It works out the key from the current index at each
    // call, so the same object gives three different answers.
    SaveMenuNew menu;
    EXPECT_EQ(menu.SaveDataKey(), "S1B1C1_save");
    Data()._catalogData->_stories[0]._books[0]._currentChapterIndex = 2;
    EXPECT_EQ(menu.SaveDataKey(), "S1B1C3_save");
    // Index 3 is one past the last of three chapters. There is no slot to name then, and the key
    // must be empty instead of being read past the end.
    Data()._catalogData->_stories[0]._books[0]._currentChapterIndex = 3;  // every chapter finished
    EXPECT_EQ(menu.SaveDataKey(), "");
}

struct MatchCase {
    const char* name;
    std::vector<std::string> keys;
    const char* loaded;
    bool matches;
};
// An empty list answers any save point. Otherwise one of the keys must equal the whole loaded key
// apart from letter case: "harbour_ARRIVAL" matches "Harbour_Arrival", but "Harbour" does not.
const MatchCase kMatchCases[] = {
    {"no_keys_answer_every_save", {}, "Harbour_Arrival", true},
    {"same_key", {"Station"}, "Station", true},
    {"other_letter_case", {"harbour_ARRIVAL"}, "Harbour_Arrival", true},
    {"one_of_several", {"Station", "Lighthouse"}, "LIGHTHOUSE", true},
    {"other_key", {"Station"}, "Harbour_Arrival", false},
    {"prefix_only", {"Harbour"}, "Harbour_Arrival", false},
};

class SavePointLoadedMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(SavePointLoadedMatch, AnswersItsKeysIgnoringLetterCase) {
    // The handler needs no flowchart or scene here, since the match depends on its keys and the
    // loaded key alone.
    SavePointLoadedNew handler;
    handler.savePointKeys = GetParam().keys;
    EXPECT_EQ(handler.Matches(GetParam().loaded), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavePointLoadedMatch, testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChapterSlots, SavePointHandlersRunForTheSavePointsThatFireTheirEvent) {
    RegisterChapter("Handlers", "save_point_handlers.json");
    Enter("Handlers");
    // Two handlers answer the same save point, and the test does not fix which of them speaks
    // first, so the texts are compared without regard to order.
    Run("Story");
    // Harbour_Arrival: both handlers; Lighthouse fires no event; Station: the one with no keys.
    EXPECT_THAT(Texts(), testing::UnorderedElementsAre("any", "harbour", "any"));
}

}  // namespace
}  // namespace game::testing_support
