// The catalogue's reset of the first book.
#include "core/catalog.h"

namespace game {

// Reads and resets reading progress on the first book of the first story; both methods leave early
// when that book is absent, since front() on an empty vector is undefined.
std::string CatalogSO::CurrentChapterSceneName() const {
    if (_stories.empty() || _stories.front()._books.empty()) return {};
    const Book& book = _stories.front()._books.front();
    const int index = book._currentChapterIndex;
    // An index equal to the chapter count means every chapter is finished: with 3 chapters, index
    // 3 gives an empty name.
    if (index < 0 || index >= static_cast<int>(book._chapters.size())) return {};
    return book._chapters[static_cast<std::size_t>(index)]._sceneName;
}

void CatalogSO::ResetCatalogSOData() {
    _currentStoryIndex = 0;
    if (_stories.empty() || _stories.front()._books.empty()) return;
    Book& book = _stories.front()._books.front();
    book._currentChapterIndex = 0;
    for (std::size_t i = 0; i < book._chapters.size(); ++i) {
        book._chapters[i]._chapterStatus = i == 0 ? ChapterStatus::Play : ChapterStatus::Locked;
    }
}

}  // namespace game
