// The game installed into a prefix with `cmake --install`, played as a newcomer or an author
// plays it: the programs find the content installed beside them, --content plays an edited copy
// without a rebuild, and a folder that is not the game's content is refused at start.
#include <stdlib.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int code = -1;
    std::string output;
};

CommandRun Shell(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[1024];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

bool Has(const std::string& output, const std::string& part) { return output.find(part) != std::string::npos; }

// Replaces the first `from` in a content file with `to`, as an author's edit would.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
}

class InstalledGame : public testing::Test {
protected:
    // One install for the suite under a fresh prefix: the content and story_text of this build
    // (the sanitized programs weigh hundreds of megabytes, so not all three).
    static void SetUpTestSuite() {
        std::string pattern = (fs::path(testing::TempDir()) / "installed-game-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        installed_ = true;
        for (const char* component : {"content", "story_text"}) {
            const CommandRun install = Shell(std::string(CMAKE_COMMAND) + " --install " + Quoted(STORY_BUILD_DIR) +
                                      " --prefix " + Quoted(Prefix()) + " --component " + component);
            installed_ = installed_ && install.code == 0;
            installLog_ += install.output;
        }
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }
    void SetUp() override { ASSERT_TRUE(installed_) << installLog_; }

    static fs::path Prefix() { return root_ / "prefix"; }
    static fs::path InstalledContent() { return Prefix() / "share" / "story-game" / "content"; }

    // The installed story_text with `arguments`, `script` on standard input, on a data folder of its own.
    CommandRun PlayText(const std::string& arguments, const std::string& script) {
        const fs::path input = root_ / "script.txt";
        std::ofstream(input, std::ios::trunc) << script;
        const fs::path data = root_ / ("data-" + std::to_string(++runs_));
        return Shell(Quoted(Prefix() / "bin" / "story_text") + " --data-dir " + Quoted(data) + " " + arguments +
                     " < " + Quoted(input));
    }

    static inline fs::path root_;
    static inline bool installed_ = false;
    static inline std::string installLog_;
    int runs_ = 0;
};

TEST_F(InstalledGame, PlaysTheContentBesideItAndAnEditedCopyGivenWithContent) {
    ASSERT_TRUE(fs::exists(Prefix() / "bin" / "story_text"));
    ASSERT_TRUE(fs::exists(InstalledContent() / "catalog.json"));

    // The installed content is what the installed game plays, not the tree it was built from.
    Edit(InstalledContent() / "catalog.json", "\"Lumenfall\"", "\"Lumenfall Installed\"");
    const CommandRun installed = PlayText("", "w 1\n");
    ASSERT_EQ(installed.code, 0) << installed.output;
    EXPECT_TRUE(Has(installed.output, "Lumenfall Installed")) << installed.output;

    // An author's copy, edited in the catalogue and in chapter 1, is played without a rebuild.
    const fs::path copy = root_ / "my-content";
    fs::copy(InstalledContent(), copy, fs::copy_options::recursive);
    Edit(copy / "catalog.json", "\"Lumenfall Installed\"", "\"Lumenfall Redrafted\"");
    Edit(copy / "chapters" / "S1B1C1.story", "Rain drummed on the bakery windows", "Snow settled on the bakery windows");
    const CommandRun edited = PlayText("--content " + Quoted(copy), "2\n4\n\n");
    ASSERT_EQ(edited.code, 0) << edited.output;
    EXPECT_TRUE(Has(edited.output, "Lumenfall Redrafted")) << edited.output;
    EXPECT_FALSE(Has(edited.output, "Lumenfall Installed")) << edited.output;
    EXPECT_TRUE(Has(edited.output, "Snow settled on the bakery windows before the ovens were even warm."))
        << "the chapter is read from the copy too:\n" << edited.output;
}

// A --content that is not the game's content is said at start, naming the folder, with exit code
// 2, by each front end (the installed story_text, this build's story_game), instead of an empty
// catalogue.
TEST_F(InstalledGame, RefusesAContentFolderWithoutACatalogue) {
    const fs::path empty = root_ / "empty-content";
    fs::create_directories(empty);
    const fs::path missing = root_ / "no-such-content";
    struct Case {
        fs::path folder;
        std::string problem;
    };
    const Case cases[] = {
        {missing, "the content folder " + missing.string() + " does not exist"},
        {empty, "the content folder " + empty.string() + " has no catalog.json"},
    };
    std::vector<std::pair<std::string, fs::path>> programs{{"story_text", Prefix() / "bin" / "story_text"}};
#ifdef STORY_GAME_PATH
    programs.emplace_back("story_game", STORY_GAME_PATH);  // built only where SDL is
#endif
    for (const auto& [program, file] : programs) {
        for (const Case& c : cases) {
            const CommandRun run = Shell("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + Quoted(file) +
                                  " --data-dir " + Quoted(root_ / "refused") + " --content " + Quoted(c.folder) +
                                  " < /dev/null");
            EXPECT_EQ(run.code, 2) << program << "\n" << run.output;
            EXPECT_TRUE(Has(run.output, program + ": " + c.problem)) << run.output;
            EXPECT_FALSE(Has(run.output, "Stories")) << "no game is shown:\n" << run.output;
        }
    }
}

}  // namespace
