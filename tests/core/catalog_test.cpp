/*
 * Checks the catalogue data in two ways: its reset, on catalogues built in memory, and its JSON
 * reading, on the shipped file and on a short inline text. The reset tests build books with BookAt
 * and turn them back into plain lists with Statuses, so that one comparison covers a whole book.
 * The reset rewinds the story index and the first book of the first story, and copes with a
 * catalogue that lacks stories, books or chapters.
 */
#include "core/catalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using game::ChapterStatus;
using testing::ElementsAre;

// A file that cannot be opened gives an empty string and no error here, so the failure shows only
// in what the caller makes of the text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The index is not checked against the number of statuses, which lets a test build a book such as
// BookAt(2, {}), whose index points past its chapters.
game::Book BookAt(int current, std::vector<ChapterStatus> statuses) {
    game::Book book;
    book._currentChapterIndex = current;
    for (ChapterStatus s : statuses) {
        game::Chapter chapter;
        chapter._chapterStatus = s;
        book._chapters.push_back(chapter);
    }
    return book;
}

std::vector<ChapterStatus> Statuses(const game::Book& book) {
    std::vector<ChapterStatus> out;
    for (const auto& c : book._chapters) out.push_back(c._chapterStatus);
    return out;
}

TEST(CatalogReset, FirstBookStartsOverAndTheOthersKeepTheirProgress) {
    game::CatalogSO catalog;
    // The second story is the current one, so the test can tell a reset of the first story from a
    // reset of the current story.
    catalog._currentStoryIndex = 1;
    game::Story first;
    first._books.push_back(BookAt(2, {ChapterStatus::Complete, ChapterStatus::Complete, ChapterStatus::Resume}));
    first._books.push_back(BookAt(1, {ChapterStatus::Complete, ChapterStatus::Play}));
    game::Story second;
    second._books.push_back(BookAt(1, {ChapterStatus::Complete, ChapterStatus::Resume}));
    catalog._stories = {first, second};

    catalog.ResetCatalogSOData();

    EXPECT_EQ(catalog._currentStoryIndex, 0);
    const auto& books = catalog._stories[0]._books;
    // Index 2 with Complete, Complete, Resume becomes index 0 with Play, Locked, Locked: the first
    // chapter opens and the later ones close, whatever they were before.
    EXPECT_EQ(books[0]._currentChapterIndex, 0);
    EXPECT_THAT(Statuses(books[0]), ElementsAre(ChapterStatus::Play, ChapterStatus::Locked, ChapterStatus::Locked));
    EXPECT_EQ(books[1]._currentChapterIndex, 1);
    EXPECT_THAT(Statuses(books[1]), ElementsAre(ChapterStatus::Complete, ChapterStatus::Play));
    EXPECT_EQ(catalog._stories[1]._books[0]._currentChapterIndex, 1);
    EXPECT_THAT(Statuses(catalog._stories[1]._books[0]), ElementsAre(ChapterStatus::Complete, ChapterStatus::Resume));
}

TEST(CatalogReset, CatalogueWithoutAFirstBookOnlyResetsTheStory) {
    game::CatalogSO empty;
    empty._currentStoryIndex = 3;
    empty.ResetCatalogSOData();
    EXPECT_EQ(empty._currentStoryIndex, 0);

    game::CatalogSO bookless;
    bookless._stories.resize(1);
    bookless.ResetCatalogSOData();
    EXPECT_TRUE(bookless._stories[0]._books.empty());

    // The third shape has a book but no chapter to open. Its index must still go from 2 to 0.
    game::CatalogSO chapterless;
    chapterless._stories.resize(1);
    chapterless._stories[0]._books.push_back(BookAt(2, {}));
    chapterless.ResetCatalogSOData();
    EXPECT_EQ(chapterless._stories[0]._books[0]._currentChapterIndex, 0);
}

TEST(CatalogContent, ShippedCatalogueReads) {
    game::CatalogSO catalog;
    const auto result = engine::json::Read(ReadFile(STORY_SOURCE_DIR "/content/catalog.json"), catalog);
    ASSERT_TRUE(result) << testing::PrintToString(result.errors);
    // An ASSERT and not an EXPECT, because the next line would read past the end of an empty list.
    ASSERT_EQ(catalog._stories.size(), 1u);
    const game::Story& story = catalog._stories[0];
    EXPECT_FALSE(story._storyName.empty());
    // TotalChapter is a figure read from the file, not a count: the next test gets 9 for a story
    // of two chapters. Here it must agree with the six chapters checked below.
    EXPECT_EQ(story.TotalChapter(), 6);
    ASSERT_EQ(story._books.size(), 1u);
    const game::Book& book = story._books[0];
    EXPECT_EQ(book._currentChapterIndex, 0);
    ASSERT_EQ(book._chapters.size(), 6u);
    std::vector<std::string> scenes;
    for (const auto& chapter : book._chapters) {
        scenes.push_back(chapter._sceneName);
        EXPECT_FALSE(chapter._flowchartSaveKey.empty()) << chapter._sceneName;
        EXPECT_FALSE(chapter._chapterName.empty()) << chapter._sceneName;
    }
    EXPECT_THAT(scenes, ElementsAre("S1B1C1", "S1B1C2", "S1B1C3", "S1B1C4", "S1B1C5", "S1B1C6"));
    EXPECT_THAT(Statuses(book), ElementsAre(ChapterStatus::Play, ChapterStatus::Locked, ChapterStatus::Locked,
                                            ChapterStatus::Locked, ChapterStatus::Locked,
                                            ChapterStatus::Locked));
}

TEST(CatalogContent, StatusAndPropertiesAreReadByName) {
    game::CatalogSO catalog;
    const auto result = engine::json::Read(
        R"({"_stories": [{"TotalChapter": 9, "CompletedChapter": 4,
            "_books": [{"_chapters": [{"_chapterStatus": "Resume"}, {"_chapterStatus": "Done"}]}]}]})",
        catalog);
    // The path counts from zero, so /_chapters/1 is the second chapter. An unknown name gives one
    // error and does not stop the read: the other values arrive, and the chapter with the bad name
    // ends up as None.
    EXPECT_THAT(result.errors, ElementsAre(R"(/_stories/0/_books/0/_chapters/1/_chapterStatus: )"
                                           R"(expected one of "None", "Locked", "Play", "Complete", "Resume", got "Done")"));
    ASSERT_EQ(catalog._stories.size(), 1u);
    EXPECT_EQ(catalog._stories[0].TotalChapter(), 9);
    EXPECT_EQ(catalog._stories[0].CompletedChapter(), 4);
    EXPECT_THAT(Statuses(catalog._stories[0]._books[0]), ElementsAre(ChapterStatus::Resume, ChapterStatus::None));
}

}  // namespace
