// The story catalogue: stories made of books made of chapters, with the reading progress the
// game keeps on it while it runs. Content fills it from content/catalog.json.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/chapter_status.h"
#include "engine/json_record.h"

namespace game {

struct Chapter {
    std::string _chapterName;         // chapter id of the exit and reset analytics events
    std::string _chapterDescription;  // shown on the chapter card
    std::string _chapterCover;        // sprite name, shown on the chapter card
    std::string _sceneName;           // chapter id of the progression and choice analytics events
    std::string _flowchartSaveKey;    // names the chapter's save slot
    ChapterStatus _chapterStatus = ChapterStatus::None;  // derived at every load; content value until then

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_chapterName", &Chapter::_chapterName),
                          engine::Field("_chapterDescription", &Chapter::_chapterDescription),
                          engine::Field("_chapterCover", &Chapter::_chapterCover),
                          engine::Field("_sceneName", &Chapter::_sceneName),
                          engine::Field("_flowchartSaveKey", &Chapter::_flowchartSaveKey),
                          engine::Field("_chapterStatus", &Chapter::_chapterStatus)};
    }
};

struct Book {
    std::string _bookName;
    std::string _bookDescription;
    std::string _bookCover;  // sprite name
    std::string _bookSaveKey;
    /// The first chapter not yet finished: 0 for a fresh book, the number of chapters once
    /// all are finished.
    int _currentChapterIndex = 0;
    std::vector<Chapter> _chapters;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_bookName", &Book::_bookName),
                          engine::Field("_bookDescription", &Book::_bookDescription),
                          engine::Field("_bookCover", &Book::_bookCover),
                          engine::Field("_bookSaveKey", &Book::_bookSaveKey),
                          engine::Field("_currentChapterIndex", &Book::_currentChapterIndex),
                          engine::Field("_chapters", &Book::_chapters)};
    }
};

class Story {
public:
    std::string _storyName;  // written to the progress file for reference
    std::string _storyDescription;
    std::string _storyCover;  // sprite name
    std::vector<Book> _books;

    // Content values that nothing in the game reads yet.
    int TotalChapter() const { return totalChapter_; }
    void SetTotalChapter(int value) { totalChapter_ = value; }
    int CompletedChapter() const { return completedChapter_; }
    void SetCompletedChapter(int value) { completedChapter_ = value; }

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_storyName", &Story::_storyName),
                          engine::Field("_storyDescription", &Story::_storyDescription),
                          engine::Field("TotalChapter", &Story::totalChapter_),
                          engine::Field("_storyCover", &Story::_storyCover),
                          engine::Field("CompletedChapter", &Story::completedChapter_),
                          engine::Field("_books", &Story::_books)};
    }

private:
    int totalChapter_ = 0;
    int completedChapter_ = 0;
};

/// The catalogue, one per game. Most of the game addresses the first book of the first story.
struct CatalogSO {
    int _currentStoryIndex = 0;  // the story the player is looking at; not stored
    std::vector<Story> _stories;

    /// Resets the first book of the first story to a fresh start: current chapter 0, the
    /// first chapter Play and the others Locked. Other stories and books keep their values;
    /// a catalogue without that book only has its current story reset.
    void ResetCatalogSOData();
    /// The scene name of the first book's current chapter (the chapter id that choice and
    /// progression events carry), or "" when the catalogue has no such chapter.
    std::string CurrentChapterSceneName() const;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_currentStoryIndex", &CatalogSO::_currentStoryIndex),
                          engine::Field("_stories", &CatalogSO::_stories)};
    }
};

}  // namespace game
