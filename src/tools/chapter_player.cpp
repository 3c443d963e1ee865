// A chapter played through the real scene: reads what the screen asks of the player from the
// game's own panels and menus, and answers with the taps a player would make.
#include "tools/chapter_player.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "content/catalog_scene.h"
#include "content/chapter_customization.h"
#include "content/chapter_scene.h"
#include "content/game_boot.h"
#include "core/catalog.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "customization/initial_customization.h"
#include "customization/situational_customization.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transcript.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "flowchart/block.h"
#include "flowchart/command.h"
#include "flowchart/flowchart.h"
#include "flowchart/say_dialog.h"
#include "flowchart/writer.h"
#include "story/menu_dialog_new.h"
#include "story/visual_menu.h"
#include "story/visual_menu_controller.h"

namespace storyctl {
namespace {

namespace fs = std::filesystem;

// One frame of game time. All the waits in this file are counted in these steps and not by the
// wall clock, so a slow machine does not change how a run goes.
constexpr double kStep = engine::Engine::kStepSeconds;
// Game time with no new line and no decision after which the chapter counts as standing still.
// Longer than any wait or toast a chapter shows.
constexpr double kStandStillSeconds = 30;
// How long a panel or a menu may take to come up under the finger, or to leave after a tap.
constexpr double kPanelSeconds = 5;
// The name the player types at the name panel.
constexpr const char* kPlayerName = "Ava";
// The wall clock of every run, so that a run's key timer and dates repeat.
constexpr std::chrono::sys_seconds kRunStart{std::chrono::seconds{1798794000}};  // 2027-01-01 09:00 UTC

// ReadDecision asks for these in this order, and only the first can offer the option to browse.
const char* const kLookPanels[] = {game::kBodyTonePanelObject, game::kHairPanelObject, game::kOutfitPanelObject};

// Null when no scene is active or the scene has no such object; callers hand the result to Active
// or test it.
engine::GameObject* Find(engine::Engine& engine, std::string_view name) {
    engine::Scene* scene = engine.Scenes().ActiveScene();
    return scene ? scene->FindDeep(name) : nullptr;
}

// Takes null as not showing, so that the result of a lookup can be passed straight in.
bool Active(engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

std::string LabelOf(engine::GameObject& object) {
    auto* text = object.GetComponentInChildren<engine::Text>();
    return text ? text->PlainText() : object.name();
}

// A run's data folder is thrown away at its end, and the game flushes every file it writes to
// disk: in a memory-backed folder (where the system has one and TMPDIR names no other) those
// flushes cost nothing, and an exploration of a book plays three times as many states.
fs::path ScratchRoot() {
    // The error code forms are used so that a missing folder does not throw. The memory folder
    // must exist and be writable; otherwise the system's own choice of temporary folder is taken,
    // which also honours TMPDIR.
    std::error_code error;
    const fs::path memory = "/dev/shm";
    if (!std::getenv("TMPDIR") && fs::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0) return memory;
    return fs::temp_directory_path(error);
}

fs::path MakeDataFolder() {
    std::string pattern = (ScratchRoot() / "storyctl-run-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string itself, so pattern afterwards holds
    // the name of the folder just made. Each run gets a folder of its own. An empty path means
    // failure, and Start tests for it.
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

// These words go into StateKey as well as into messages, so two kinds must not share one.
std::string_view KindName(DecisionKind kind) {
    switch (kind) {
        case DecisionKind::Menu: return "menu";
        case DecisionKind::PictureMenu: return "picture menu";
        case DecisionKind::Look: return "look";
        case DecisionKind::Name: return "name";
        case DecisionKind::Offer: return "offer";
    }
    return "decision";
}

// Nothing is booted here. Start makes the driver that the playing methods use, so it has to
// succeed before they are called.
ChapterPlayer::ChapterPlayer(Setup setup) : setup_(std::move(setup)) {}

// The order matters. The transcript handler holds this object's pointer and must go first; the
// game is taken down next, while its data folder is still there; only then is the folder removed.
// The driver is tested because Start can fail before making one.
ChapterPlayer::~ChapterPlayer() {
    lineCounter_.Disconnect();
    if (driver_) {
        if (auto* analytics = driver_->GetEngine().Service<engine::AnalyticsService>())
            analytics->WaitForDependencyCheck();
    }
    driver_.reset();
    std::error_code ignored;
    if (!dataFolder_.empty()) fs::remove_all(dataFolder_, ignored);
}

// Sets up the run in a fixed order: data folder, carried files, boot, book position, the caller's
// hook, then the scene. On failure it returns false with the reason in problem, and the destructor
// cleans up whatever was made by then.
bool ChapterPlayer::Start(std::string& problem) {
    dataFolder_ = MakeDataFolder();
    if (dataFolder_.empty()) {
        problem = "cannot make a temporary data folder";
        return false;
    }
    const game::ContentPaths paths{setup_.contentFolder};
    // The paths are captured by value, so the function given to the driver does not depend on this
    // call's local variables.
    auto boot = [paths](const fs::path& folder, std::shared_ptr<engine::WallClock> clock) {
        engine::BootOptions options;
        options.dataFolder = folder;
        options.wallClock = std::move(clock);
        options.logToFile = false;
        return game::BootGame(std::move(options), paths);
    };
    // The files must be in place before the driver is made, so that the game finds them when it
    // first loads the player. A name such as BookSaves/x.json needs its parent folder made first.
    for (const DataFile& file : setup_.dataFiles) {
        const fs::path path = dataFolder_ / file.path;
        std::error_code ignored;
        fs::create_directories(path.parent_path(), ignored);
        if (!engine::WriteAtomic(path, file.text)) {
            problem = fmt::format("cannot write {} into the data folder", file.path);
            return false;
        }
    }
    driver_ = std::make_unique<engine::HeadlessDriver>(boot, dataFolder_, engine::WallTime{kRunStart});
    // lines_ is how Play sees that the story moves and when its limit is met. Other kinds of entry
    // are echoed but not counted.
    lineCounter_ = engine::Transcript::onEntry.Subscribe([this](const engine::TranscriptEntry& entry) {
        if (entry.kind == engine::TranscriptKind::Line) ++lines_;
        if (echo_) *echo_ << engine::FormatTranscriptEntry(entry) << "\n";
    });
    driver_->Advance(1);  // the catalogue's managers load the progress file of the new player

    // The book stands at this chapter, as it does when the catalogue's play button opens it.
    auto& catalog = *game::PlayerDataManager::_playerDataManager()._catalogData;
    // A book index past the end of the first story's list leaves the catalogue as it is.
    if (!catalog._stories.empty() && setup_.bookIndex < static_cast<int>(catalog._stories[0]._books.size()))
        catalog._stories[0]._books[static_cast<std::size_t>(setup_.bookIndex)]._currentChapterIndex = setup_.chapterIndex;
    if (auto* manager = game::GameManager::GameManager_()) manager->SetChapterEnd(false);
    // Runs after the book position is set and before the scene loads, so what it changes is in
    // place when the chapter starts.
    if (setup_.beforeChapter) setup_.beforeChapter(*driver_);

    engine::Engine& engine = driver_->GetEngine();
    if (!engine.Scenes().LoadScene(setup_.sceneName)) {
        problem = fmt::format("the scene {} is not in the game", setup_.sceneName);
        return false;
    }
    // The error object, the writers and the flowchart are looked for only after the new scene has
    // had a frame.
    Frame();
    if (Active(Find(engine, game::kChapterErrorObject))) {
        problem = fmt::format("the chapter {} could not be opened (storyctl check names its mistakes)", setup_.sceneName);
        return false;
    }
    if (setup_.instant) {
        for (flowchart::Writer* writer : engine.FindObjectsOfType<flowchart::Writer>(true)) writer->instant = true;
    }
    engine::GameObject* flowchartObject = Find(engine, game::kChapterFlowchartObject);
    flowchart_ = flowchartObject ? flowchartObject->GetComponent<flowchart::Flowchart>() : nullptr;
    // One entry for each block in the flowchart's order. Track uses the same index for both lists,
    // so the order must not change.
    reached_.clear();
    if (flowchart::Flowchart* f = flowchart_.Get())
        for (const auto& block : f->Blocks()) reached_.emplace_back(block->Name(), false);
    Track();
    return true;
}

// Keeps place_, placeIndex_, reached_ and variablesText_ in step with the flowchart. Play calls it
// before every frame or tap, and without a flowchart it changes nothing, so the last values stay
// for the ending.
void ChapterPlayer::Track() {
    flowchart::Flowchart* f = flowchart_.Get();
    if (!f) return;
    const auto& blocks = f->Blocks();
    // Null until a first place is known, since placeIndex_ is negative or out of range then.
    const flowchart::Block* last =
        placeIndex_ >= 0 && placeIndex_ < static_cast<int>(blocks.size()) ? blocks[static_cast<std::size_t>(placeIndex_)].get()
                                                                          : nullptr;
    // Most frames the story waits on the same command (a line, a menu): nothing else has run.
    if (last && last->IsExecuting() && last->ActiveCommandIndex() == place_.command) return;
    // Commands that run and finish within one frame are seen through the block's last one.
    if (last && !last->IsExecuting()) {
        // If the last place was command 3 and the block has since run on to command 7 and
        // finished, the place moves to 7. A smaller or equal index changes nothing.
        const int previous = last->PreviousActiveCommandIndex();
        if (previous > place_.command) {
            const flowchart::Command* command = last->CommandAt(previous);
            place_.command = previous;
            place_.commandType = command ? std::string(command->TypeName()) : std::string();
        }
    }
    for (std::size_t i = 0; i < blocks.size() && i < reached_.size(); ++i) {
        const flowchart::Block& block = *blocks[i];
        // The execution count also catches a block that began and ended between two calls, which
        // IsExecuting would miss.
        if (block.ExecutionCount() > 0) reached_[i].second = true;
        if (!block.IsExecuting() || block.ActiveCommandIndex() < 0) continue;
        // The place is already known, so neither it nor the variables' text needs writing again.
        if (static_cast<int>(i) == placeIndex_ && block.ActiveCommandIndex() == place_.command) continue;
        const flowchart::Command* command = block.ActiveCommand();
        // When several blocks are executing, each in turn overwrites the place, so the last of
        // them in the flowchart's order is the one kept.
        place_ = {block.Name(), block.ActiveCommandIndex(), command ? std::string(command->TypeName()) : std::string()};
        placeIndex_ = static_cast<int>(i);
        // The scene and its flowchart are gone once the chapter has ended: its ending is what
        // the variables were when it last moved.
        variablesText_ = VariablesText();
    }
}

// Each variable as key=value; in the flowchart's order, or an empty text once the flowchart is
// gone.
std::string ChapterPlayer::VariablesText() const {
    std::string out;
    if (const flowchart::Flowchart* f = flowchart_.Get())
        for (const auto& variable : f->Variables()) out += fmt::format("{}={};", variable->Key(), variable->ToText());
    return out;
}

std::string ChapterPlayer::BookSavesText() const {
    std::string out;
    std::error_code ignored;
    std::vector<fs::path> saves;
    for (const auto& entry : fs::directory_iterator(dataFolder_ / "BookSaves", ignored))
        if (entry.path().extension() == ".json") saves.push_back(entry.path());
    // A folder is listed in no fixed order. Sorting makes equal saves give equal text, which the
    // keys built from it depend on.
    std::sort(saves.begin(), saves.end());
    for (const fs::path& save : saves) out += "|" + save.filename().string() + "=" + engine::ReadText(save).value_or("");
    return out;
}

// The customization is left out when the manager holds none; the gems are always there, 0
// included.
std::string ChapterPlayer::PlayerText() const {
    std::string out;
    auto& manager = game::PlayerDataManager::_playerDataManager();
    if (manager._playerCustomizationData) out += "|" + engine::json::WriteCompact(*manager._playerCustomizationData);
    return out + fmt::format("|gems={}", Gems());
}

// Joins what tells one state from another: executing blocks with their command, the pending
// decision with labels and prices, variables, book saves and the player. A menu with a free and a
// paid option adds a part such as "|menu:PANEL:Stay$0:Go$12". It reads pending_, so it describes
// the decision that Play stopped at last.
std::string ChapterPlayer::StateKey() {
    std::string key;
    if (const flowchart::Flowchart* f = flowchart_.Get())
        for (const flowchart::Block* block : f->GetExecutingBlocks())
            key += fmt::format("{}@{};", block->Name(), block->ActiveCommandIndex());
    key += fmt::format("|{}:{}", KindName(pending_.kind), pending_.panel);
    for (const DecisionOption& o : pending_.options) key += fmt::format(":{}${}", o.label, o.price);
    return key + "|" + VariablesText() + BookSavesText() + PlayerText();
}

// While the flowchart exists its variables are read live. After the chapter has closed, the text
// Track saved at the last move takes their place.
std::string ChapterPlayer::EndingKey() {
    return (flowchart_.Get() ? VariablesText() : variablesText_) + BookSavesText();
}

// Leaves out the place and the variables, so two endings that differ only in those give the same
// key.
std::string ChapterPlayer::CarriedKey() { return BookSavesText() + PlayerText(); }

// The run is ended before the folder is read, so that what the game writes on its way out is
// included. The names are relative to the data folder, the form in which Start takes them, so the
// result can be the dataFiles of the next chapter's player.
std::vector<DataFile> ChapterPlayer::CloseAndCollect() {
    driver_->EndRun();
    std::vector<DataFile> files;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(dataFolder_, ignored)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), dataFolder_);
        const std::string name = relative.string();
        // The progress file and the book saves carry a player from chapter to chapter; logs and
        // the chapter's own save slot do not.
        if (name != "PlayerData.json" && name.rfind("BookSaves/", 0) != 0) continue;
        // A file that cannot be read is left out.
        if (auto text = engine::ReadText(entry.path())) files.push_back({name, std::move(*text)});
    }
    // Listing order is not fixed, so sorting by path lets two results be compared.
    std::sort(files.begin(), files.end(), [](const DataFile& a, const DataFile& b) { return a.path < b.path; });
    return files;
}

void ChapterPlayer::Frame() { driver_->GetEngine().Frame(kStep); }

engine::GameObject* ChapterPlayer::Object(std::string_view name) {
    // The player looks at the same few panels every frame: each is found in the scene once.
    engine::Engine& engine = driver_->GetEngine();
    engine::Scene* scene = engine.Scenes().ActiveScene();
    // Objects belong to their scene, so the whole cache is dropped as soon as another scene is
    // active.
    if (scene != cachedScene_) {
        objects_.clear();
        cachedScene_ = scene;
    }
    auto it = objects_.find(name);
    // A name that was not found is remembered too, so an object must be in the scene by the time
    // it is first asked for.
    if (it == objects_.end()) it = objects_.emplace(std::string(name), Find(engine, name)).first;
    return it->second.Get();
}

// A request to quit ends the chapter just as a change to another scene does.
bool ChapterPlayer::InChapter() {
    return !driver_->GetEngine().QuitRequested() && driver_->GetEngine().Scenes().ActiveSceneName() == setup_.sceneName;
}

int ChapterPlayer::Gems() const {
    auto* manager = game::GameManager::GameManager_();
    return manager ? manager->Gems() : 0;
}

// True only while the writer of the active dialogue waits for input. With no dialogue or no
// writer, Play lets a frame pass instead of tapping.
bool ChapterPlayer::WaitsForTap() {
    flowchart::SayDialog* say = flowchart::SayDialog::ActiveSayDialog();
    flowchart::Writer* writer = say ? say->GetWriter() : nullptr;
    return writer && writer->IsWaitingForInput();
}

// Looks for one decision in a fixed order: name, look, offers, picture menu, text menu. The first
// that is showing wins, so a panel lying over a menu is answered before the menu. The result is
// cleared first and is left without options when nothing is asked.
bool ChapterPlayer::ReadDecision(Decision& out) {
    out = Decision{};
    out.place = place_;

    if (Active(Object(game::kNamePanelObject))) {
        out.kind = DecisionKind::Name;
        out.panel = game::kNamePanelObject;
        out.options.push_back({kPlayerName});
        return true;
    }
    // Here the object with "Root" after its name tells whether the panel is showing. TakeLook
    // waits for that same object to go.
    if (Active(Object(std::string(game::kReconfirmPanelObject) + "Root"))) {
        out.kind = DecisionKind::Look;
        out.panel = game::kReconfirmPanelObject;
        out.options.push_back({"THAT'S ME"});
        return true;
    }
    for (const char* panel : kLookPanels) {
        if (!Active(Object(std::string(panel) + "Root"))) continue;
        out.kind = DecisionKind::Look;
        out.panel = panel;
        out.options.push_back({"as shown"});
        // Comparing the pointers is enough, since panel is a copy of an element of that very
        // array. This choice is option 1, which TakeLook answers by tapping Next once.
        if (setup_.browseLooks && panel == kLookPanels[0]) out.options.push_back({"the next one"});
        return true;
    }

    // Shared by the hair and outfit panels: offers lists label and price from the panel's own
    // component. Going on unchanged comes last, so with three offers they are options 0 to 2 and
    // goAsIs is 3. TakeOffer depends on an offer's index being its distance from the first.
    const auto offer = [&](const char* panelName, auto offers) {
        engine::GameObject* holder = Object(panelName);
        if (!Active(holder)) return false;
        out.kind = DecisionKind::Offer;
        out.panel = panelName;
        for (const auto& [label, price] : offers(*holder)) out.options.push_back({label, price});
        out.goAsIs = static_cast<int>(out.options.size());
        out.options.push_back({"GO AS I AM"});
        return true;
    };
    using Offers = std::vector<std::pair<std::string, int>>;
    // An offer without a title is named by its index, so that its label is not empty. One that is
    // not premium costs 0, whatever its premium value says.
    if (offer(game::kSituationalHairPanelObject, [](engine::GameObject& holder) {
            Offers list;
            if (auto* panel = holder.GetComponent<game::SituationalCharacterCustomizationUIHandler_Hairs>())
                for (const auto& o : panel->_playerHairData)
                    list.emplace_back(o._playerHairData._hairTitle.empty()
                                          ? fmt::format("hair {}", o._playerHairData._hairIndex)
                                          : o._playerHairData._hairTitle,
                                      o.IsPremium ? o.PremiumValue : 0);
            return list;
        }))
        return true;
    if (offer(game::kSituationalOutfitPanelObject, [](engine::GameObject& holder) {
            Offers list;
            if (auto* panel = holder.GetComponent<game::SituationalCharacterCustomizationUIHandler_Outfits>())
                for (const auto& o : panel->_playerOutFitData)
                    list.emplace_back(o._playerOutFitData._bodyoutfitTitle.empty()
                                          ? fmt::format("outfit {}", o._playerOutFitData._outfitIndex)
                                          : o._playerOutFitData._bodyoutfitTitle,
                                      o.IsPremium ? o.PremiumValue : 0);
            return list;
        }))
        return true;

    if (Active(Object(std::string(game::kVisualMenuPanelObject) + "Root"))) {
        engine::GameObject* holder = Object(game::kVisualMenuPanelObject);
        auto* menu = holder ? holder->GetComponent<game::VisualMenuController>() : nullptr;
        // With no pictures to choose from yet, the text menu below still gets its turn.
        if (menu && !menu->options.empty()) {
            out.kind = DecisionKind::PictureMenu;
            out.panel = game::kVisualMenuPanelObject;
            for (const game::VisualMenuData& o : menu->options) {
                // A choice that is not marked premium is free. A premium value that cannot be
                // parsed also counts as 0.
                const int price = o._isPreminumChoice ? game::ParsePremiumValue(o._premiumValue).value_or(0) : 0;
                out.options.push_back({o._choiceDesText, price});
            }
            return true;
        }
    }

    engine::GameObject* menuObject = Object(game::kChapterMenuDialogObject);
    // The component is looked up once and kept, since this runs on every round of Play.
    if (menuObject && !menu_.Get()) menu_ = menuObject->GetComponent<game::MenuDialogNew>();
    game::MenuDialogNew* menu = Active(menuObject) ? menu_.Get() : nullptr;
    if (menu && menu->DisplayedOptionsCount() > 0) {
        out.kind = DecisionKind::Menu;
        out.panel = game::kChapterMenuDialogObject;
        // Maps each option to its button. Hidden buttons are skipped, so if buttons 0 and 2 are
        // showing, options 0 and 1 map to 0 and 2. TakeMenu needs this to tap the right one.
        menuButtons_.clear();
        for (std::size_t i = 0; i < menu->cachedButtons.size(); ++i) {
            engine::Button* button = menu->cachedButtons[i].Get();
            if (!button || !button->gameObject().ActiveInHierarchy()) continue;
            // Prices are stored by button index, not by option index; a button beyond the end of
            // the list is free.
            const int price = i < menu->_premiumValue.size() ? menu->_premiumValue[i] : 0;
            out.options.push_back({LabelOf(button->gameObject()), price});
            menuButtons_.push_back(static_cast<int>(i));
        }
        // When every button is hidden there is nothing to answer yet.
        return !out.options.empty();
    }
    return false;
}

// Plays until the chapter ends, the line limit is met, a decision shows, or nothing has moved for
// too long. Lines waiting for a tap are tapped away. After Deciding the caller answers with Take
// and calls this again.
PlayState ChapterPlayer::Play(long long maxLines) {
    stuck_.clear();
    double still = 0;
    long long seen = lines_;
    while (true) {
        Track();
        if (!InChapter()) return PlayState::Ended;
        // A negative limit means none. lines_ runs on from call to call, so the limit is for the
        // whole run and not for this call.
        if (maxLines >= 0 && lines_ >= maxLines) return PlayState::LineLimit;
        // Fills pending_, which Take and the keys read afterwards.
        if (ReadDecision(pending_)) return PlayState::Deciding;
        if (WaitsForTap()) {
            driver_->TapScreen();
            // A tap is counted as two frames, a wait as one.
            still += 2 * kStep;
        } else {
            Frame();
            still += kStep;
        }
        // A new line starts the clock again. A decision does so too, because it ends the call and
        // still begins at 0 in the next.
        if (lines_ != seen) {
            seen = lines_;
            still = 0;
        }
        if (still > kStandStillSeconds) {
            stuck_ = fmt::format("nothing moved for {:.0f} s of game time: no line, no choice, no timer; the screen shows {}",
                                 kStandStillSeconds, DescribeScreen());
            return PlayState::Stuck;
        }
    }
}

std::string ChapterPlayer::DescribeScreen() {
    return fmt::format("[{}]", fmt::join(driver_->VisibleTexts(), " | "));
}

// The condition is tested before each frame, so one that already holds costs no game time, and
// once more after the last frame, so a change in that frame is not missed.
bool ChapterPlayer::WaitFor(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; waited <= seconds; waited += kStep) {
        if (done()) return true;
        Frame();
    }
    return done();
}

bool ChapterPlayer::TapUntil(engine::GameObject* object, const std::function<bool()>& done, double seconds) {
    // There is nothing to tap, but the aim may have been met already.
    if (!object) return done();
    engine::Engine& engine = driver_->GetEngine();
    auto& events = engine::EventSystem::Of(engine);
    // A panel sliding in moves its buttons between the finger going down and coming up, and the
    // tap is lost: the finger waits until the button stands still.
    engine::Vec2 last{-1, -1};
    // Each round either taps or lets one frame pass, then asks again, so a tap that had no effect
    // is repeated until the time is up.
    for (double waited = 0; waited <= seconds; waited += kStep) {
        if (done()) return true;
        if (object->ActiveInHierarchy()) {
            // An object without a Selectable can be tapped too; one that has it must be ready for
            // input.
            auto* control = object->GetComponent<engine::Selectable>();
            const engine::Vec2 at = engine::ScreenRect(*object).Center();
            const bool still = at.x == last.x && at.y == last.y;
            last = at;
            // The event system must also name this very object as the target at that point;
            // otherwise the tap would land on something lying over it. The first time the object
            // is seen its position differs from the starting value, so at least one frame passes
            // before a tap.
            if (still && (!control || control->IsInteractable()) && events.ClickTargetAt(at) == object) {
                driver_->TapAt(at);
                // With the step of the loop itself this makes two frames for a tap, as Play counts
                // it.
                waited += kStep;
                continue;
            }
        }
        Frame();
    }
    return done();
}

bool ChapterPlayer::TapUntil(const std::string& objectName, const std::function<bool()>& done, double seconds) {
    return TapUntil(Object(objectName), done, seconds);
}

// The option is an index into the options of the decision Play stopped at, and it is checked here
// so that the methods below can index without testing. On failure the reason is in problem.
bool ChapterPlayer::Take(int option, std::string& problem) {
    if (option < 0 || option >= static_cast<int>(pending_.options.size())) {
        problem = fmt::format("the {} has no option {}", KindName(pending_.kind), option);
        return false;
    }
    switch (pending_.kind) {
        case DecisionKind::Menu: return TakeMenu(option, problem);
        case DecisionKind::PictureMenu: return TakePictureMenu(option, problem);
        case DecisionKind::Look: return TakeLook(option, problem);
        case DecisionKind::Name: return TakeName(problem);
        case DecisionKind::Offer: return TakeOffer(option, problem);
    }
    return false;
}

bool ChapterPlayer::TakeMenu(int option, std::string& problem) {
    engine::GameObject* menuObject = Object(game::kChapterMenuDialogObject);
    auto* menu = menuObject ? menuObject->GetComponent<game::MenuDialogNew>() : nullptr;
    // Turns the option into a button index, since hidden buttons were left out of the options.
    const int index = menuButtons_[static_cast<std::size_t>(option)];
    engine::Button* button = menu ? menu->cachedButtons[static_cast<std::size_t>(index)].Get() : nullptr;
    const std::string& label = pending_.options[static_cast<std::size_t>(option)].label;
    // A taken option clears the menu in the tap's frame; a menu still showing did not take it.
    const auto taken = [&] { return !menuObject->ActiveInHierarchy() || menu->DisplayedOptionsCount() == 0; };
    // A button exists only if the menu was found, so taken can use both pointers untested. A
    // missing button and a refused tap end in the same message, which names price and gems because
    // an option may be too dear.
    if (button && TapUntil(&button->gameObject(), taken, kPanelSeconds)) return true;
    problem = fmt::format("the game did not take the option '{}' (it costs {} gems, the player has {})", label,
                          pending_.options[static_cast<std::size_t>(option)].price, Gems());
    return false;
}

bool ChapterPlayer::TakePictureMenu(int option, std::string& problem) {
    // The layout shown is the group of as many pictures as the menu asked for.
    std::size_t shown = pending_.options.size();
    // Starts from the number of options and lets an active group decide. With VisualMenuGroup3
    // showing, option 1 is the object "VisualOption3_2", since slots are counted from 1.
    for (std::size_t n = 1; n <= 5; ++n)
        if (Active(Object(fmt::format("VisualMenuGroup{}", n)))) shown = n;
    const std::string slot = fmt::format("VisualOption{}_{}", shown, option + 1);
    const std::string root = std::string(game::kVisualMenuPanelObject) + "Root";
    const auto confirmShown = [&] { return Active(Object("VisualMenuSelection")); };
    // Taking a picture needs two taps: the first must bring up the selection, and only then can
    // the confirm button close the menu.
    if (!TapUntil(slot, confirmShown, kPanelSeconds)) {
        problem = fmt::format("the picture '{}' could not be chosen", pending_.options[static_cast<std::size_t>(option)].label);
        return false;
    }
    if (!TapUntil("VisualMenuConfirm", [&] { return !Active(Object(root)); }, kPanelSeconds)) {
        problem = fmt::format("the game did not take the picture '{}' (it costs {} gems, the player has {})",
                              pending_.options[static_cast<std::size_t>(option)].label,
                              pending_.options[static_cast<std::size_t>(option)].price, Gems());
        return false;
    }
    return true;
}

// Any option above 0 taps Next once and then confirms what is showing. Option 0 confirms straight
// away.
bool ChapterPlayer::TakeLook(int option, std::string& problem) {
    if (option > 0) {
        engine::GameObject* holder = Object(pending_.panel);
        auto* panel = holder ? holder->GetComponent<game::CustomizationBrowsePanel>() : nullptr;
        const int before = panel ? panel->index : 0;
        // The panel is tested first because both conditions after it read from it. A changed index
        // alone is not enough: the panel must also be ready for input again before confirm is
        // tapped.
        if (!panel || !TapUntil(pending_.panel + "Next", [&] { return panel->index != before; }, kPanelSeconds) ||
            !WaitFor([&] { return panel->_isReadyForInput; }, kPanelSeconds)) {
            problem = fmt::format("the {} panel could not be browsed", pending_.panel);
            return false;
        }
    }
    // The reconfirm panel's button has a name of its own; the other panels' buttons are the
    // panel's name with "Confirm" after it.
    const bool reconfirm = pending_.panel == game::kReconfirmPanelObject;
    const std::string button = reconfirm ? "ReconfirmConfirm" : pending_.panel + "Confirm";
    const std::string root = pending_.panel + "Root";
    if (!TapUntil(button, [&] { return !Active(Object(root)); }, kPanelSeconds)) {
        problem = fmt::format("the {} panel stayed after its confirm button", pending_.panel);
        return false;
    }
    return true;
}

bool ChapterPlayer::TakeName(std::string& problem) {
    const auto gone = [&] { return !Active(Object(game::kNamePanelObject)); };
    engine::GameObject* field = Object("NameInput");
    auto* input = field ? field->GetComponent<engine::InputField>() : nullptr;
    // The field must have the focus before anything is typed, so the tap is repeated until it has.
    if (!input || !TapUntil(field, [&] { return input->IsFocused(); }, kPanelSeconds)) {
        problem = "the name field never came under the finger";
        return false;
    }
    driver_->Type(pending_.options.front().label);
    driver_->Submit();
    // Submitting may already close the panel. It gets one second of game time for that before the
    // confirm button is tapped.
    if (WaitFor(gone, 1)) return true;
    if (TapUntil("NameConfirm", gone, kPanelSeconds)) return true;
    problem = "the name panel stayed after a name was typed and confirmed";
    return false;
}

bool ChapterPlayer::TakeOffer(int option, std::string& problem) {
    // Offers are judged by the panel object itself, as in ReadDecision, not by a "Root" object.
    const auto gone = [&] { return !Active(Object(pending_.panel)); };
    const std::string& label = pending_.options[static_cast<std::size_t>(option)].label;
    if (option == pending_.goAsIs) {
        if (TapUntil(pending_.panel + "GoAsIs", gone, kPanelSeconds)) return true;
        problem = fmt::format("the {} panel did not let the player go as they are", pending_.panel);
        return false;
    }
    // The panel opens at its first offer; each arrow tap shows the next once its swap has played.
    engine::GameObject* holder = Object(pending_.panel);
    auto* panel = holder ? holder->GetComponent<game::SituationalCustomizationUIHandler>() : nullptr;
    if (!panel) {
        problem = fmt::format("the {} panel is not in the scene", pending_.panel);
        return false;
    }
    // One tap for each step from the first offer, so option 2 takes two taps. The index is read
    // anew each round, because a tap counts only when it has changed.
    for (int i = 0; i < option; ++i) {
        const int before = panel->index;
        if (!WaitFor([&] { return panel->_isReadyForInput; }, kPanelSeconds) ||
            !TapUntil(pending_.panel + "Next", [&] { return panel->index != before; }, kPanelSeconds)) {
            problem = fmt::format("the {} panel could not be browsed to '{}'", pending_.panel, label);
            return false;
        }
    }
    // The last swap has to be over before confirm is tapped. A panel that stays open after that
    // means the offer was not taken, and the message gives price and gems to help tell why.
    if (!WaitFor([&] { return panel->_isReadyForInput; }, kPanelSeconds) ||
        !TapUntil(pending_.panel + "Confirm", gone, kPanelSeconds)) {
        problem = fmt::format("the game did not take '{}' (it costs {} gems, the player has {})", label,
                              pending_.options[static_cast<std::size_t>(option)].price, Gems());
        return false;
    }
    return true;
}

}  // namespace storyctl
