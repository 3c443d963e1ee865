// The catalogue's reset of the first book.
#include "core/catalog.h"

namespace game {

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
