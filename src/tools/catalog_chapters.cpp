/*
 * Flattens the first story of a content folder's catalogue into one list of chapters and looks
 * chapters up in it by exact name. An entry takes its scene name and indices from its position,
 * but its save key and title from the record. The lookup works on the list it is given, so one
 * read can serve many lookups.
 */
#include "tools/catalog_chapters.h"

#include <fmt/format.h>

#include "content/content_records.h"
#include "content/game_boot.h"
#include "core/catalog.h"
#include "tools/closest_name.h"

namespace storyctl {

std::vector<CatalogChapter> ReadCatalogChapters(const std::filesystem::path& contentFolder) {
    std::vector<std::string> errors;
    const game::GameContentSet content = game::LoadContentRecords(game::ContentPaths{contentFolder}, &errors);
    std::vector<CatalogChapter> out;
    if (!content.records.catalog || content.records.catalog->_stories.empty()) return out;
    const auto& books = content.records.catalog->_stories.front()._books;
    for (std::size_t b = 0; b < books.size(); ++b) {
        for (std::size_t c = 0; c < books[b]._chapters.size(); ++c) {
            const game::Chapter& chapter = books[b]._chapters[c];
            // The game opens a chapter by its place in the book, whatever the catalogue names it.
            out.push_back({game::ChapterSceneName(static_cast<int>(b), static_cast<int>(c)), chapter._flowchartSaveKey,
                           chapter._chapterName, books[b]._bookSaveKey, static_cast<int>(b), static_cast<int>(c)});
        }
    }
    return out;
}

std::optional<CatalogChapter> FindChapter(const std::vector<CatalogChapter>& chapters, const std::string& name,
                                          std::string& hint) {
    hint.clear();
    std::vector<std::string> names;
    for (const CatalogChapter& chapter : chapters) {
        // The empty check keeps an empty `name` from matching a chapter that has no save key. The
        // first match in book order wins.
        if (chapter.sceneName == name || (!chapter.saveKey.empty() && chapter.saveKey == name)) return chapter;
        names.push_back(chapter.sceneName);
    }
    // Only scene names were collected, so a mistyped save key is also answered with a scene name.
    const std::string near = ClosestName(name, names, 3);
    if (!near.empty()) hint = fmt::format("; did you mean \"{}\"?", near);
    return std::nullopt;
}

}  // namespace storyctl
