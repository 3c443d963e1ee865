// Plays one chapter in the game's real chapter scene, headless, as a new player would: it taps the
// story on, and stops at every point where the player decides (a menu, a picture menu, a look
// panel, the name, a situational offer) for its caller to pick; it never decides by itself.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/headless/headless_driver.h"

namespace engine {
class GameObject;
}
namespace flowchart {
class Flowchart;
}
namespace game {
class MenuDialogNew;
}

namespace storyctl {

enum class DecisionKind {
    Menu,         // the story's text options
    PictureMenu,  // the picture choice: tap a picture, then CONFIRM
    Look,         // a first-customisation panel (skin tone, hair, outfit, the look confirmed)
    Name,         // the name panel
    Offer,        // a situational offer of hair styles or outfits, or going as is
};

struct DecisionOption {
    std::string label;
    int price = 0;  // gems the option takes now (0: free, or paid earlier in this run)
};

/// Where the story stood: the block and command that ran last.
struct StoryPlace {
    std::string block;
    int command = -1;
    std::string commandType;
};

struct Decision {
    DecisionKind kind = DecisionKind::Menu;
    std::string panel;  // the panel's object (Look, Offer) or the menu's
    std::vector<DecisionOption> options;
    int goAsIs = -1;  // Offer: the option that keeps the look as it is
    StoryPlace place;  // the command that brought the decision up
};

/// A file of the data folder a chapter starts with: what earlier chapters left (the progress
/// file, the book saves).
struct DataFile {
    std::string path;  // relative to the data folder
    std::string text;
};

std::string_view KindName(DecisionKind kind);

enum class PlayState {
    Deciding,   // Pending() waits for Take
    Ended,      // the chapter ended and the game went back to the catalogue
    LineLimit,  // the number of lines asked for was read
    Stuck,      // nothing moves: StuckReason() says what the screen shows
};

class ChapterPlayer {
public:
    struct Setup {
        std::filesystem::path contentFolder;
        std::string sceneName;  // "S1B1C3"
        int bookIndex = 0;      // of the first story, from 0
        int chapterIndex = 0;   // of that book, from 0
        /// The writer writes a line at once; the player still taps for each one.
        bool instant = false;
        /// Runs once the catalogue has loaded and before the chapter does: a caller sets up the
        /// player it plays (book save, balances, appearance) through the game's own records.
        std::function<void(engine::HeadlessDriver&)> beforeChapter;
        /// Written into the data folder before the game boots: a player who has played before.
        std::vector<DataFile> dataFiles;
        /// Offer a second skin tone at the first customisation (an explorer's few looks).
        bool browseLooks = false;
    };

    /// Boots the game on a fresh temporary data folder (removed with the player).
    explicit ChapterPlayer(Setup setup);
    ~ChapterPlayer();
    ChapterPlayer(const ChapterPlayer&) = delete;
    ChapterPlayer& operator=(const ChapterPlayer&) = delete;

    /// Loads the chapter as the catalogue's play button does for the book standing at it; false
    /// with `problem` set when the chapter cannot be opened.
    bool Start(std::string& problem);
    /// Plays on until the player must decide, the chapter ends, `maxLines` lines (when >= 0) have
    /// been read, or nothing moves any more.
    PlayState Play(long long maxLines = -1);
    /// The decision a Play that returned Deciding stopped at.
    const Decision& Pending() const { return pending_; }
    /// Answers the pending decision with option `option` as a player's taps would; false with
    /// `problem` set when the game did not take it (the decision is then still pending).
    bool Take(int option, std::string& problem);

    /// Prints each line and offered option as it arrives ("Speaker: line", "> option").
    void EchoTranscript(std::ostream* out) { echo_ = out; }

    long long Lines() const { return lines_; }
    /// The command that ran last (kept up to date while playing).
    const StoryPlace& Place() const { return place_; }
    /// The chapter's blocks, and whether each has run in this play (in the flowchart's order).
    const std::vector<std::pair<std::string, bool>>& ReachedBlocks() const { return reached_; }
    /// A text that differs between two moments of play exactly when the position of the story
    /// (the running blocks and commands, the pending decision), its variables, the book saves,
    /// the appearance and collections, or the gems differ.
    std::string StateKey();
    /// The same for what an ending is: the chapter's variables and the book saves.
    std::string EndingKey();
    /// The same for what the next chapter starts from: the book saves, appearance, collections, gems.
    std::string CarriedKey();
    /// Ends the run as closing the app does (the game saves), then reads the progress file and
    /// the book saves it left: what the next chapter starts with.
    std::vector<DataFile> CloseAndCollect();
    int Gems() const;
    const std::string& StuckReason() const { return stuck_; }
    engine::HeadlessDriver& Driver() { return *driver_; }
    const std::string& SceneName() const { return setup_.sceneName; }

private:
    void Frame();
    bool InChapter();
    /// The object of the active scene named so, or nullptr.
    engine::GameObject* Object(std::string_view name);
    /// Notes the command that runs now and the blocks that have run.
    void Track();
    bool ReadDecision(Decision& out);
    bool WaitsForTap();
    /// Taps `object` whenever a tap on its centre reaches it, until `done` holds, for up to
    /// `seconds` of game time.
    bool TapUntil(engine::GameObject* object, const std::function<bool()>& done, double seconds);
    bool TapUntil(const std::string& objectName, const std::function<bool()>& done, double seconds);
    /// Runs frames until `done` holds, up to `seconds` of game time.
    bool WaitFor(const std::function<bool()>& done, double seconds);
    bool TakeMenu(int option, std::string& problem);
    bool TakePictureMenu(int option, std::string& problem);
    bool TakeLook(int option, std::string& problem);
    bool TakeName(std::string& problem);
    bool TakeOffer(int option, std::string& problem);
    std::string DescribeScreen();
    std::string VariablesText() const;
    std::string BookSavesText() const;
    std::string PlayerText() const;

    Setup setup_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    engine::Connection lineCounter_;
    std::ostream* echo_ = nullptr;
    long long lines_ = 0;
    Decision pending_;
    std::vector<int> menuButtons_;  // per option of a pending menu, its button index
    std::string stuck_;
    StoryPlace place_;
    int placeIndex_ = -1;  // of place_'s block in the flowchart
    std::vector<std::pair<std::string, bool>> reached_;
    engine::Weak<flowchart::Flowchart> flowchart_;
    engine::Weak<game::MenuDialogNew> menu_;
    const void* cachedScene_ = nullptr;  // the scene `objects_` were found in
    std::map<std::string, engine::Weak<engine::GameObject>, std::less<>> objects_;
    std::string variablesText_;  // the chapter's variables when the place last changed
};

}  // namespace storyctl
