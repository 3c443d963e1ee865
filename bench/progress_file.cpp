// Saving and loading the progress file, for a large generated catalogue (10 stories x 5 books x
// 20 chapters) and for the shipped one, beside a bare atomic write (temporary file, flush to
// disk, rename) of the same bytes. Targets: load under 1 ms; save within 2x of the bare write.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "content/content_records.h"
#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/json_record.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

// Generated swaps in a synthetic catalogue of 10 x 5 x 20 = 1,000 chapters, and Shipped keeps the
// stories as loaded.
enum class CatalogueKind { Generated, Shipped };

// Both kinds start from the loaded content records; Generated replaces only the catalogue's
// stories, so the other records are the same in both runs.
game::ContentReferences Content(CatalogueKind kind) {
    game::ContentReferences content = game::LoadContentRecords(game::ContentPaths{}).records;
    if (kind == CatalogueKind::Shipped) return content;
    game::CatalogSO& catalog = *content.catalog;
    catalog._stories.clear();
    for (int s = 0; s < 10; ++s) {
        // This reference is used only until the next emplace_back on the same list, which may move
        // the elements; the same holds for book and chapter.
        game::Story& story = catalog._stories.emplace_back();
        story._storyName = fmt::format("Story {}", s + 1);
        for (int b = 0; b < 5; ++b) {
            game::Book& book = story._books.emplace_back();
            book._bookName = fmt::format("Book {}", b + 1);
            // Spreads progress over the books: s + b runs from 0 to 13, so story 10's fifth book
            // (s = 9, b = 4) gets 13, making chapters 0 to 12 Complete and 13 to 19 Locked, while
            // the very first book has none complete.
            book._currentChapterIndex = (s + b) % 21;
            for (int c = 0; c < 20; ++c) {
                game::Chapter& chapter = book._chapters.emplace_back();
                chapter._chapterName = fmt::format("Chapter {}", c + 1);
                chapter._sceneName = fmt::format("S{}B{}C{}", s + 1, b + 1, c + 1);
                chapter._chapterStatus = c < book._currentChapterIndex ? game::ChapterStatus::Complete
                                                                       : game::ChapterStatus::Locked;
            }
        }
    }
    return content;
}

// An engine on a temporary data folder with one player data manager that has saved once.
class Setup {
public:
    explicit Setup(CatalogueKind kind) {
        engine::log::SetEcho(false);
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string;
        // afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "bench-progress-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{folder_, true});
        // The engine's persistent scene owns the manager; manager_ only points at it and is valid
        // as long as engine_ lives.
        manager_ = &engine_->Scenes()
                        .Persistent()
                        .CreateObject("PlayerDataManager")
                        .AddComponent<game::PlayerDataManager>(Content(kind));
        // Puts a progress file on disk before any timing, so the load benchmark has one to read
        // from its first pass.
        manager_->SavePlayerData();
    }
    // The engine goes first, so the folder is deleted only when nothing in the engine can still
    // use it.
    ~Setup() {
        engine_.reset();
        fs::remove_all(folder_);
    }

    game::PlayerDataManager& Manager() { return *manager_; }
    fs::path File() const { return folder_ / "PlayerData.json"; }
    fs::path Folder() const { return folder_; }

private:
    fs::path folder_;
    std::unique_ptr<engine::Engine> engine_;
    game::PlayerDataManager* manager_ = nullptr;
};

void BM_SaveProgressFile(benchmark::State& state, CatalogueKind kind) {
    Setup setup(kind);
    for (auto _ : state) {
        if (!setup.Manager().SavePlayerData()) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(setup.File()));
}

void BM_LoadProgressFile(benchmark::State& state, CatalogueKind kind) {
    Setup setup(kind);
    game::PlayerDataManager& manager = setup.Manager();
    for (auto _ : state) {
        // A manager loads once on a fresh object; keep its collected lists from growing.
        manager._hairCollected.clear();
        manager._outFitCollected.clear();
        manager.LoadPlayerData();
        benchmark::DoNotOptimize(manager._catalogData->_stories.data());
    }
}

// The baseline: the same bytes through a temporary file, flushed to disk and renamed.
void BM_BareAtomicWrite(benchmark::State& state, CatalogueKind kind) {
    Setup setup(kind);
    // Built once outside the loop, so the baseline times only the file operations and not the
    // making of the JSON.
    const std::string text = engine::json::WritePretty(setup.Manager().SavePlayerDataInFileFromSO());
    const std::string target = setup.File().string();
    // The temporary file sits beside its target, which keeps the rename within one file system,
    // where it replaces the old file in one step.
    const std::string temporary = target + ".tmp";
    for (auto _ : state) {
        // The rename at the end of each pass takes the temporary name away, so O_CREAT is needed
        // every time.
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // A short write counts as a failure too. The flush comes before the rename, so the target
        // name never points at data that has not reached the disk.
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("bare write failed");
        }
        ::close(fd);
        if (std::rename(temporary.c_str(), target.c_str()) != 0) state.SkipWithError("rename failed");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

// Save and bare write run next to each other for each catalogue, so their ratio can be read off
// directly; in microseconds, the 1 ms load target reads as 1,000.
BENCHMARK_CAPTURE(BM_SaveProgressFile, generated, CatalogueKind::Generated)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BareAtomicWrite, generated, CatalogueKind::Generated)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadProgressFile, generated, CatalogueKind::Generated)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveProgressFile, shipped, CatalogueKind::Shipped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BareAtomicWrite, shipped, CatalogueKind::Shipped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadProgressFile, shipped, CatalogueKind::Shipped)->Unit(benchmark::kMicrosecond);

}  // namespace
