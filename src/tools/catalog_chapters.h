// The chapters of a content folder's catalogue as the game plays them (the first story's books),
// and finding one by the names an author uses for it. It reads the catalogue, nothing else.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace storyctl {

struct CatalogChapter {
    std::string sceneName;  // "S1B1C3"
    std::string saveKey;    // the chapter's save slot key, "S1B1C3_save"
    std::string title;      // "Chapter 3: The Lighthouse"
    std::string bookSaveKey;  // "S1B1"
    int bookIndex = 0;      // from 0
    int chapterIndex = 0;   // from 0, in its book
};

/// Every chapter of the first story, book by book; empty when the catalogue cannot be read.
std::vector<CatalogChapter> ReadCatalogChapters(const std::filesystem::path& contentFolder);

/// The chapter whose scene name or save key is `name`; nothing when none is. `hint` is then
/// "; did you mean \"S1B1C3\"?" for a name a few letters off, else empty.
std::optional<CatalogChapter> FindChapter(const std::vector<CatalogChapter>& chapters, const std::string& name,
                                          std::string& hint);

}  // namespace storyctl
