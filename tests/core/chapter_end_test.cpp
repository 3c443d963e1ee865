/*
 * Runs the blocks of chapter_end.json and checks what finishing a chapter does to the catalogue in
 * memory, the progress file and the active scene. The fixture puts the player into the second of
 * four chapters; a test then changes a command or a flowchart variable and runs a block. A scene
 * load takes effect in a later engine frame, so tests run one frame before they look at the active
 * scene. Statuses reads the live catalogue and StoredProgress the file, because the two can differ
 * until the next save or load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chapter_catalog_controller.h"
#include "core/chapter_complete.h"
#include "core/load_catalog_scene_on_chapter_end.h"
#include "core/story_scene_fixture.h"
#include "engine/log.h"
#include "flowchart/block.h"

namespace game::testing_support {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::StartsWith;
using enum ChapterStatus;

class ChapterEnd : public StoryTest {
protected:
    // The first book gets four chapters; the player is in the middle of chapter 2.
    void SetUp() override {
        StoryTest::SetUp();
        Book& book = content_.catalog->_stories.at(0)._books.at(0);
        // Copying the last chapter fills the fields that the next three lines do not replace, the
        // status among them.
        Chapter fourth = book._chapters.back();
        fourth._chapterName = "Chapter 4";
        fourth._sceneName = "S1B1C4";
        fourth._flowchartSaveKey = "S1B1C4_save";
        book._chapters.push_back(fourth);
        LoadCatalog();
        WaitForAnalytics();
        // The position is set after the catalogue has loaded and is then saved, so that the
        // progress file also starts from index 1 with no chapter end.
        book._currentChapterIndex = 1;
        Game().SetChapterEnd(false);
        Data().SavePlayerData();
        RegisterChapter("S1B1C2", "chapter_end.json", [](engine::Scene& scene) {
            scene.CreateObject("ChapterCatalogController").AddComponent<ChapterCatalogController>();
        });
        engine_->Scenes().Register("S1B1C3", [](engine::Scene& scene) { scene.CreateObject("Chapter 3"); });
        Enter("S1B1C2");
    }

    std::vector<ChapterStatus> Statuses() const {
        std::vector<ChapterStatus> out;
        for (const Chapter& c : Data()._catalogData->_stories[0]._books[0]._chapters) out.push_back(c._chapterStatus);
        return out;
    }
    // The check is an EXPECT because gtest's ASSERT needs a function that returns void. After a
    // failed read the caller still gets the object, perhaps only partly filled.
    PlayerData StoredProgress() const {
        PlayerData data;
        EXPECT_TRUE(engine::json::Read(ReadFile(ProgressFile()), data));
        return data;
    }
    // Returns the live command, so a test can change its fields before the block runs. The
    // reference cast throws if the first command of "End" has another type.
    ChapterComplete& CompleteCommand() { return dynamic_cast<ChapterComplete&>(*Chart()->FindBlock("End")->CommandAt(0)); }
};

struct ReturnCase {
    const char* name;
    // The zero-based index that becomes the current chapter, which is also the number of chapters
    // that end up complete. With 2 of four, chapters 0 and 1 are Complete, chapter 2 is Play and
    // chapter 3 is Locked. With 4 the index is one past the last chapter, so none is left to play.
    int completedChapterIndex;
    std::vector<ChapterStatus> want;
};
const ReturnCase kReturnCases[] = {
    {"second_of_four", 2, {Complete, Complete, Play, Locked}},
    {"first_again", 1, {Complete, Play, Locked, Locked}},
    {"last_of_four", 4, {Complete, Complete, Complete, Complete}},
};

class ChapterReturn : public ChapterEnd, public testing::WithParamInterface<ReturnCase> {};

TEST_P(ChapterReturn, StatusesFollowTheFinishedChapterAfterTheCatalogueReloads) {
    CompleteCommand().completedChapterIndex = GetParam().completedChapterIndex;
    Run("End");
    EXPECT_THAT(StoryTranscript(), ElementsAre(StartsWith("completed@")));  // the return does not continue
    EXPECT_TRUE(CatalogSceneFlags::isLastSceneComplete());
    // The block has only asked for the catalogue scene. This frame loads it, and the statuses
    // follow the new index during that load.
    engine_->Frame(engine::Engine::kStepSeconds);

    EXPECT_EQ(engine_->Scenes().ActiveSceneName(), kCatalogSceneName);
    EXPECT_THAT(Statuses(), ElementsAreArray(GetParam().want));
    const PlayerData stored = StoredProgress();
    EXPECT_EQ(stored._storyDatas.at(0)._bookDatas.at(0)._currentChapterIndex, GetParam().completedChapterIndex);
    // The stored flag is true here but false after "Complete" alone, so the way back to the
    // catalogue must write the file again once the flag is set.
    EXPECT_TRUE(stored.gameManagerData._isChapterEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChapterReturn, testing::ValuesIn(kReturnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChapterEnd, CompletionSavesBeforeItMarksTheChapterEnded) {
    // The statuses are kept from before the run, since the test is about their not changing
    // although the current index moves from 1 to 2.
    const std::vector<ChapterStatus> before = Statuses();
    Run("Complete");
    EXPECT_THAT(StoryTranscript(), ElementsAre(StartsWith("completed@")));
    EXPECT_TRUE(Game().ChapterEnd());
    // The file holds the new current chapter, and the chapter-end flag as it was before.
    const PlayerData stored = StoredProgress();
    EXPECT_EQ(stored._storyDatas.at(0)._bookDatas.at(0)._currentChapterIndex, 2);
    EXPECT_FALSE(stored.gameManagerData._isChapterEnd);
    EXPECT_EQ(Statuses(), before);  // statuses wait for the next load
}

TEST_F(ChapterEnd, CompletionOfABookTheCatalogueLacksChangesNothing) {
    CompleteCommand().bookIndex = 2;
    engine::log::Capture capture;
    Run("End");
    // A missing book costs a warning and nothing else: the index stays at 1, the chapter does not
    // count as ended, and the block still goes on to its next command.
    EXPECT_EQ(capture.Count(engine::log::Level::Warning, "no book 2 in story 1"), 1u) << capture.Text();
    EXPECT_EQ(Data()._catalogData->_stories[0]._books[0]._currentChapterIndex, 1);
    EXPECT_FALSE(Game().ChapterEnd());
    EXPECT_THAT(StoryTranscript(), ElementsAre(StartsWith("completed@")));
}

TEST_F(ChapterEnd, ASceneNameFromAVariableLoadsWhatItNamesAtThatMoment) {
    // The variable is set after the flowchart has been read, so the scene name cannot be settled
    // at reading time; the command has to look it up when it runs.
    Chart()->SetStringVariable("nextScene", "S1B1C3");
    Run("EndByVariable");
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(engine_->Scenes().ActiveSceneName(), "S1B1C3");
    EXPECT_TRUE(StoryTranscript().empty());
}

TEST_F(ChapterEnd, ASceneThatDoesNotExistLoadsNothingAndLeavesTheFlag) {
    Chart()->SetStringVariable("nextScene", "Nowhere");
    engine::log::Capture capture;
    Run("EndByVariable");
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "\"Nowhere\""), 1u) << capture.Text();
    EXPECT_EQ(engine_->Scenes().ActiveSceneName(), "S1B1C2");
    // When the scene exists, this flag is already true by the time Run returns. A refused name
    // must leave it false, or the catalogue would take the chapter as finished.
    EXPECT_FALSE(CatalogSceneFlags::isLastSceneComplete());
}

TEST_F(ChapterEnd, OlderContentNamesTheSceneInItsOldField) {
    auto& command = dynamic_cast<LoadCatalogSceneOnChapterEnd&>(*Chart()->FindBlock("EndOldContent")->CommandAt(0));
    EXPECT_EQ(command._sceneName.text, "CatalogScene");
    // Reading moves the old field's value into _sceneName and empties the old one, so a single
    // field holds the name. Clearing _sceneName below therefore leaves nothing to fall back on.
    EXPECT_TRUE(command.sceneNameOLD.empty());
    EXPECT_EQ(command.GetSummary(), "CatalogScene");
    command._sceneName.text.clear();
    EXPECT_EQ(command.GetSummary(), "Error: No scene name selected");
}

TEST_F(ChapterEnd, AReturnWithoutASceneNameIsRefusedWhenTheChapterIsRead) {
    // The text is read without a scene. The error gives the file name, the path to the field and
    // the same message that GetSummary shows for an empty name.
    const auto result = flowchart::ReadFlowchart(
        R"({"version": 1, "blocks": [{"name": "End", "commands": [{"type": "LoadCatalogSceneOnChapterEnd"}]}]})",
        "end.json", StoryRegistry());
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.errors, ElementsAre("end.json: /blocks/0/commands/0/_sceneName: Error: No scene name selected"));
}

TEST_F(ChapterEnd, TheFirstChapterSceneOfARunReportsItsEntryOnce) {
    // SetUp has already entered the chapter and caused a save, so the file is removed first to
    // prove that an entry writes it. That earlier entry counts too: three entries in this run give
    // one event.
    fs::remove(ProgressFile());
    Enter("S1B1C2");
    EXPECT_TRUE(fs::exists(ProgressFile()));  // saved when the chapter scene starts
    Enter("S1B1C2");
    EXPECT_EQ(EventsNamed("FTUE_Chapter_1_Entered").size(), 1u);

    StartEngine();  // the next run reports its first entry again
    LoadCatalog();
    WaitForAnalytics();
    RegisterChapter("S1B1C2", "chapter_end.json", [](engine::Scene& scene) {
        scene.CreateObject("ChapterCatalogController").AddComponent<ChapterCatalogController>();
    });
    Enter("S1B1C2");
    Enter("S1B1C2");
    // Recorded events outlast StartEngine, so the two entries of the second run raise the total
    // from 1 to 2.
    EXPECT_EQ(EventsNamed("FTUE_Chapter_1_Entered").size(), 2u);
}

TEST_F(ChapterEnd, GoingBackToTheCatalogueSavesNothing) {
    const bool savedMusic = Game().Music();
    // Gems spent in the chapter are on disk by the end of their frame, so they stay spent.
    const int spent = Game().Gems() - 5;
    Game().SaveCurrency(5, 0, CurrencyConsume::Deduct);
    engine_->Frame(engine::Engine::kStepSeconds);
    // The music changes after the frame that writes the gems. Changed before it, the new setting
    // could reach the file together with them, and the reload would not undo it.
    Game().SetMusic(!savedMusic);
    engine_->Find("ChapterCatalogController")->GetComponent<ChapterCatalogController>()->GoBackToCatalog();
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(engine_->Scenes().ActiveSceneName(), kCatalogSceneName);
    EXPECT_EQ(Game().Music(), savedMusic);  // the live change went with the reload of the file
    EXPECT_EQ(Game().Gems(), spent);
}

}  // namespace
}  // namespace game::testing_support
