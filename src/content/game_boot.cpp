// Registration of the game's scenes and the build list.
#include "content/game_boot.h"

#include <filesystem>

#include <fmt/format.h>

#include "content/catalog_scene.h"
#include "content/chapter_scene.h"
#include "core/game_manager.h"

namespace game {

// Both indices are shifted to count from one: book 0, chapter 2 gives "S1B1C3". The "S1" part is
// fixed, which fits the caller's use of the first story alone.
std::string ChapterSceneName(int book, int chapter) {
    return fmt::format("S1B{}C{}", book + 1, chapter + 1);
}

std::shared_ptr<const GameContentSet> RegisterGameScenes(engine::Engine& engine, const ContentPaths& paths,
                                                         std::vector<std::string>* errors) {
    // Every scene builder below captures this pointer, so the content lives as long as the
    // registered builders do, even if the caller drops the returned one.
    auto content = std::make_shared<const GameContentSet>(LoadContentRecords(paths, errors));
    engine.Scenes().Register(kCatalogSceneName,
                             [content](engine::Scene& scene) { BuildCatalogScene(scene, *content); });

    std::vector<std::string> buildList{kCatalogSceneName};
    const CatalogSO& catalog = *content->records.catalog;
    // A catalogue that could not be read has no stories by default, which leaves the catalogue
    // scene alone in the build list.
    if (!catalog._stories.empty()) {
        const auto& books = catalog._stories.front()._books;
        for (std::size_t b = 0; b < books.size(); ++b) {
            for (std::size_t c = 0; c < books[b]._chapters.size(); ++c) {
                const std::string sceneName = ChapterSceneName(static_cast<int>(b), static_cast<int>(c));
                // The name is listed before the story file is looked for, so an unwritten chapter
                // keeps its index. With three chapters in the first book, the second book starts
                // at index 4 whether or not they are written.
                buildList.push_back(sceneName);
                // A chapter whose story file has not been written yet gets no builder.
                if (std::filesystem::exists(ChapterFile(paths, sceneName))) {
                    engine.Scenes().Register(sceneName, [content, paths, sceneName](engine::Scene& scene) {
                        BuildChapterScene(scene, sceneName, *content, paths);
                    });
                }
            }
        }
    }
    engine.Scenes().SetBuildList(std::move(buildList));
    return content;
}

std::unique_ptr<engine::Engine> BootGame(engine::BootOptions options, const ContentPaths& paths) {
    // The folder is set before booting because the engine is given these options, and it must
    // match the one the records come from.
    options.contentFolder = paths.contentFolder;
    auto engine = engine::BootEngine(options);
    RegisterGameScenes(*engine, paths);
    // Index 0 is the catalogue and means something only once RegisterGameScenes has set the build
    // list.
    engine->Scenes().LoadScene(0);
    return engine;
}

}  // namespace game
