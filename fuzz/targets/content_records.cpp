// Feeds the content readers: the first byte picks which of game.json, appearance.json and
// catalog.json holds the rest of the input; the other two are the game's own files.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content_records.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::array<const char*, 3> kFiles = {"game.json", "appearance.json", "catalog.json"};
    const char* fuzzed = kFiles[data[0] % kFiles.size()];
    const auto file = story_fuzz::WriteScratchFile(fuzzed, story_fuzz::AsText(data + 1, size - 1));
    const game::ContentPaths original;
    for (const char* name : kFiles) {
        if (name == fuzzed) continue;
        std::error_code ec;
        std::filesystem::copy_file(original.contentFolder / name, file.parent_path() / name, ec);
    }
    game::ContentPaths paths;
    paths.contentFolder = file.parent_path();
    std::vector<std::string> errors;
    (void)game::LoadContentRecords(paths, &errors);
    return 0;
}
