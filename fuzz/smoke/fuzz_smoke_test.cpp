// Runs every fuzz target's entry over its seed corpus (fuzz/corpus/<target>/), crashing inputs
// found earlier included, so a fault once fixed stays fixed in every sanitized build.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define STORY_FUZZ_ENTRY(name) extern "C" int StoryFuzz_##name(const uint8_t*, size_t);
STORY_FUZZ_ENTRY(progress_file)
STORY_FUZZ_ENTRY(preferences)
STORY_FUZZ_ENTRY(book_save)
STORY_FUZZ_ENTRY(save_slot)
STORY_FUZZ_ENTRY(chapter)
STORY_FUZZ_ENTRY(content_records)
STORY_FUZZ_ENTRY(text_tokens)
STORY_FUZZ_ENTRY(text_layout)
STORY_FUZZ_ENTRY(sound_length)
STORY_FUZZ_ENTRY(json_parse)
STORY_FUZZ_ENTRY(paid_choices)
STORY_FUZZ_ENTRY(story_script)
#undef STORY_FUZZ_ENTRY

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    int (*entry)(const uint8_t*, size_t);
};

const Target kTargets[] = {
    {"progress_file", StoryFuzz_progress_file},     {"preferences", StoryFuzz_preferences},
    {"book_save", StoryFuzz_book_save},             {"save_slot", StoryFuzz_save_slot},
    {"chapter", StoryFuzz_chapter},                 {"content_records", StoryFuzz_content_records},
    {"text_tokens", StoryFuzz_text_tokens},         {"text_layout", StoryFuzz_text_layout},
    {"sound_length", StoryFuzz_sound_length},       {"json_parse", StoryFuzz_json_parse},
    {"paid_choices", StoryFuzz_paid_choices},       {"story_script", StoryFuzz_story_script},
};

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzCorpus : public testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EveryInputRunsCleanly) {
    const fs::path folder = fs::path(STORY_FUZZ_CORPUS) / GetParam().name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no seeds in " << folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto bytes = ReadBytes(file);
        // libFuzzer hands a null pointer for the empty input; the entries must take it too.
        EXPECT_EQ(GetParam().entry(bytes.empty() ? nullptr : bytes.data(), bytes.size()), 0);
    }
    // The empty input is always part of the run.
    EXPECT_EQ(GetParam().entry(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
