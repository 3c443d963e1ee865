// The content check: chapters built on a scratch engine, then the graph and asset passes.
#include "tools/content_check.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/chapter_effects.h"
#include "content/chapter_scene.h"
#include "content/chapter_source.h"
#include "content/content_records.h"
#include "content/game_boot.h"
#include "engine/audio_backend.h"
#include "engine/boot.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "flowchart/flowchart_loader.h"
#include "customization/character_new.h"
#include "engine/engine.h"
#include "story/portrait_commands.h"
#include "story/story_commands.h"
#include "tools/chapter_graph.h"
#include "tools/check_place.h"
#include "tools/closest_name.h"

namespace storyctl {
namespace {

namespace fs = std::filesystem;

// The lambda takes unsigned char because tolower is undefined for a negative char, which a byte of
// UTF-8 text can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// File names without extension, of the given extensions, in `folder`.
std::set<std::string> AssetNames(const fs::path& folder, std::initializer_list<const char*> extensions) {
    std::set<std::string> names;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing: the loop ends and
    // the names found so far, perhaps none, are returned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Only the extension is lowered, the stem keeps its case: "Door.PNG" is listed as "Door",
        // and content must spell it that way.
        const std::string ext = Lower(it->path().extension().string());
        for (const char* wanted : extensions)
            if (ext == wanted) names.insert(it->path().stem().string());
    }
    return names;
}

// Fields of commands that name a sound file or a sprite file.
bool IsSoundField(const std::string& key) {
    return key == "soundClip" || key == "musicClip" || key == "voiceOverClip" || key == "audioClip";
}
bool IsSpriteField(const std::string& key) {
    // The suffix test needs a longer key than the suffix itself, so "doorSprite" counts by its
    // ending while "sprite" counts by the equality before it.
    return key == "portrait" || key == "sprite" ||
           (key.size() > 6 && (key.ends_with("Sprite") || key.ends_with("sprite")));
}

// A scratch data folder, removed with the checker.
class ScratchFolder {
public:
    // mkdtemp replaces the X's in `pattern` with a unique ending and creates the folder. When it
    // fails, path_ stays empty, and the destructor then removes nothing.
    ScratchFolder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "storyctl-check-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Lists the asset names once at construction, then Run gathers errors and warnings from the passes
// into report_. Good for one Run only, since that moves the report out.
class Checker {
public:
    explicit Checker(const fs::path& contentFolder)
        : paths_{contentFolder},
          sprites_(AssetNames(contentFolder / "sprites", {".svg", ".png"})),
          sounds_(AssetNames(contentFolder / "audio", {".wav", ".ogg"})) {}

    // Goes from the content-wide lists to the chapters and ends with the stray files. That last
    // pass needs `catalogued` complete, or it would warn about files that a later catalogue entry
    // plays.
    CheckReport Run() {
        std::vector<std::string> contentErrors;
        const game::GameContentSet loaded = game::LoadContentRecords(paths_, &contentErrors);
        const game::GameContentSet* content = &loaded;
        for (auto& line : contentErrors) report_.errors.push_back(std::move(line));

        CheckInterfaceSounds(content->audio.audioType);
        CheckMusicList(content->audio.musicList);
        CheckCatalogCovers(content->records.catalog->_stories);
        CheckAppearanceSprites();

        std::set<std::string> catalogued;
        const auto& stories = content->records.catalog->_stories;
        for (std::size_t s = 0; s < stories.size(); ++s) {
            for (std::size_t b = 0; b < stories[s]._books.size(); ++b) {
                const auto& chapters = stories[s]._books[b]._chapters;
                // Must be set before the book's chapters are checked, because CheckStoryTexts
                // reads it. Later stories need none, as their chapters are only warned about.
                if (s == 0) bookVariables_ = BookVariables(static_cast<int>(b), chapters.size());
                for (std::size_t c = 0; c < chapters.size(); ++c) {
                    if (s > 0) {
                        report_.warnings.push_back(fmt::format(
                            "{}: /_stories/{}/_books/{}/_chapters/{}: the game plays only the first story's chapters",
                            paths_.CatalogFile().string(), s, b, c));
                        // Skipped before the scene name is made: that name comes from book and
                        // chapter numbers alone, so story 1's first chapter would be taken for
                        // story 0's.
                        continue;
                    }
                    std::string scene = game::ChapterSceneName(static_cast<int>(b), static_cast<int>(c));
                    // The insert tells whether the scene is new, so no chapter is checked twice.
                    if (catalogued.insert(scene).second) CheckChapter(scene);
                }
            }
        }
        // Chapter files the catalogue never opens.
        for (const std::string& name : AssetNames(paths_.contentFolder / "chapters", {".json", game::kStoryScriptExtension})) {
            if (!catalogued.count(name))
                report_.warnings.push_back(fmt::format("{}: no chapter of the catalogue plays this file",
                                                       game::ChapterFile(paths_, name).string()));
        }
        return std::move(report_);
    }

private:
    // Every entry's clip is there and reads as sound; a kind without an entry stays silent.
    // A track the list names but audio/ lacks would leave its place silent.
    void CheckMusicList(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // An empty name is an error here, unlike an empty clip among the interface sounds,
            // which is passed over.
            if (!sounds_.count(names[i]))
                report_.errors.push_back(fmt::format("{}: /musicList/{}: no sound \"{}\" in audio/ (.wav or .ogg)",
                                                     paths_.AudioFile().string(), i, names[i]));
        }
    }

    void CheckInterfaceSounds(const std::vector<game::AudioType>& entries) {
        std::set<game::AudioBehaviourType> kinds;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Noted before the empty clip is skipped: an entry with an empty clip still counts as
            // an entry, so its kind gets no warning below.
            kinds.insert(entries[i]._audioBehaviourType);
            const std::string& clip = entries[i].audioClip;
            if (clip.empty()) continue;
            const std::string where = fmt::format("{}: /audioType/{}/audioClip", paths_.AudioFile().string(), i);
            if (!sounds_.count(clip)) {
                report_.errors.push_back(fmt::format("{}: no sound \"{}\" in audio/ (.wav or .ogg)", where, clip));
                continue;
            }
            const fs::path folder = paths_.contentFolder / "audio";
            fs::path file = folder / (clip + ".wav");
            std::error_code error;
            // The .wav is the one measured when both files exist; the .ogg is tried only in its
            // absence.
            if (!fs::exists(file, error)) file = folder / (clip + ".ogg");
            const std::optional<double> length = engine::SoundFileLength(file);
            if (!length || *length <= 0)
                report_.errors.push_back(fmt::format("{}: {} does not read as sound", where, file.string()));
        }
        // Walks the enum's own name table, so a kind added there is asked for here without a
        // change. None is left out, being no sound.
        for (const auto& [kind, name] : engine::json::EnumNames<game::AudioBehaviourType>::values) {
            if (kind != game::AudioBehaviourType::None && !kinds.count(kind))
                report_.warnings.push_back(
                    fmt::format("{}: no entry for {}: that interface sound is silent", paths_.AudioFile().string(), name));
        }
    }

    // A cover the catalogue names but sprites/ lacks shows the placeholder icon on its card.
    void CheckCatalogCovers(const std::vector<game::Story>& stories) {
        const auto check = [this](const std::string& name, const std::string& path) {
            if (!name.empty() && !sprites_.count(name))
                report_.errors.push_back(fmt::format("{}: {}: no sprite \"{}\" in sprites/ (.svg or .png)",
                                                     paths_.CatalogFile().string(), path, name));
        };
        // Covers are checked for every story, not just the first, although only the first story's
        // chapters are played.
        for (std::size_t s = 0; s < stories.size(); ++s) {
            check(stories[s]._storyCover, fmt::format("/_stories/{}/_storyCover", s));
            for (std::size_t b = 0; b < stories[s]._books.size(); ++b) {
                const game::Book& book = stories[s]._books[b];
                check(book._bookCover, fmt::format("/_stories/{}/_books/{}/_bookCover", s, b));
                for (std::size_t c = 0; c < book._chapters.size(); ++c)
                    check(book._chapters[c]._chapterCover,
                          fmt::format("/_stories/{}/_books/{}/_chapters/{}/_chapterCover", s, b, c));
            }
        }
    }

    // The appearance catalogue's layers: a missing one leaves that layer of the player's portrait
    // and of the customisation panels empty.
    void CheckAppearanceSprites() {
        const std::optional<std::string> text = engine::ReadText(paths_.AppearanceFile());
        if (!text) return;  // the content loader said so
        // The false turns exceptions off: malformed text gives a discarded value, tested on the
        // next line, instead of ending the whole check.
        const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded()) return;
        // A std::function rather than auto, because the lambda calls itself by name. `path` grows
        // by one key or index per level and so is the place named in the error.
        const std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& value,
                                                                                       const std::string& path) {
            if (value.is_object()) {
                for (const auto& [key, item] : value.items()) {
                    // Keys are matched by their ending at any depth, so the check does not depend
                    // on how the appearance file nests its layers.
                    const bool sprite = key.ends_with("Image") || key.ends_with("Texture");
                    if (sprite && item.is_string() && !item.get<std::string>().empty() &&
                        !sprites_.count(item.get<std::string>()))
                        report_.errors.push_back(fmt::format("{}: {}/{}: no sprite \"{}\" in sprites/ (.svg or .png)",
                                                             paths_.AppearanceFile().string(), path, key,
                                                             item.get<std::string>()));
                    walk(item, path + "/" + key);
                }
            } else if (value.is_array()) {
                for (std::size_t i = 0; i < value.size(); ++i) walk(value[i], fmt::format("{}/{}", path, i));
            }
        };
        walk(json, "");
    }

    // The variables the chapters of book `book` declare: book save files carry them from one
    // chapter to the next, so a text may name one that an earlier chapter set.
    std::set<std::string> BookVariables(int book, std::size_t chapterCount) const {
        // Covers the whole book, not only the chapters before the one being checked: a text naming
        // a variable that only a later chapter declares is accepted. A chapter with no readable
        // source adds nothing.
        std::set<std::string> keys;
        for (std::size_t c = 0; c < chapterCount; ++c) {
            const auto text =
                game::ReadChapterSource(game::ChapterFile(paths_, game::ChapterSceneName(book, static_cast<int>(c)))).json;
            if (!text) continue;
            for (std::string& key : VariableKeys(nlohmann::json::parse(*text, nullptr, false))) keys.insert(std::move(key));
        }
        return keys;
    }

    // Gives each chapter an engine of its own, with its data folder in the scratch folder and no
    // log file, so nothing one chapter leaves in memory reaches the next. The scratch folder
    // itself is shared by all of them.
    std::unique_ptr<engine::Engine> BootScratch() {
        engine::BootOptions options;
        options.dataFolder = scratch_.Path();
        options.contentFolder = paths_.contentFolder;
        options.logToFile = false;
        auto engine = engine::BootEngine(options);
        game::RegisterGameScenes(*engine, paths_);
        return engine;
    }

    // Builds the chapter as a scene, then loads its text a second time with resolvers that collect
    // errors, then runs the passes over the raw JSON. The lines get their readable places last,
    // because earlier steps compare them in their plain form.
    void CheckChapter(const std::string& sceneName) {
        const fs::path file = game::ChapterFile(paths_, sceneName);
        std::error_code error;
        if (!fs::exists(file, error)) {
            // A warning, not an error, and the chapter is left out of chaptersChecked: a catalogue
            // may list chapters ahead of their files.
            report_.warnings.push_back(fmt::format("{}: not written yet; the chapter shows nothing", file.string()));
            return;
        }
        ++report_.chaptersChecked;
        // Index of this chapter's first error line; CheckGraph searches from here for what was
        // already said.
        const std::size_t before = report_.errors.size();

        // The scene as the game builds it, on a fresh engine that has shown the catalogue first (as a
        // player's run does), so object names resolve against the real objects.
        auto engine = BootScratch();
        engine->Scenes().LoadScene(0);
        engine->Frame(engine::Engine::kStepSeconds);
        {
            // The capture opens after the catalogue scene has run, so errors logged by that scene
            // are not blamed on the chapter. The frame is inside it, which adds what the chapter
            // logs in its first step.
            engine::log::Capture log;
            engine->Scenes().LoadScene(sceneName);
            engine->Frame(engine::Engine::kStepSeconds);
            for (const auto& line : log.Lines()) {
                if (line.level == engine::log::Level::Error) built_.push_back(line.text);
            }
        }
        engine::Scene* scene = engine->Scenes().GetScene(sceneName);
        if (!scene) {
            report_.errors.push_back(fmt::format("{}: the scene {} did not load", file.string(), sceneName));
            return;
        }
        // A script is checked as the JSON it compiles to; its lines are told at the script's places.
        const game::ChapterSource source = game::ReadChapterSource(file);
        const std::optional<std::string>& text = source.json;
        if (!text) {
            report_.errors.push_back(fmt::format("{}: cannot be read", file.string()));
            return;
        }
        for (const auto& line : source.errors) report_.errors.push_back(line);
        // The script's own errors lie before this index and the loop at the end starts from it, so
        // those lines stay as they are and only the later ones are given a place.
        const std::size_t placed = report_.errors.size();
        flowchart::LoadOptions options;
        // Resolves names against the live scene, so `engine` has to outlive the ReadFlowchart
        // call.
        options.findObject = flowchart::SceneObjectResolver(*scene);
        options.findAsset = [this](flowchart::VariableType type, std::string_view name) -> engine::Object* {
            const std::string key(name);
            const bool known = type == flowchart::VariableType::Sound ? sounds_.count(key) > 0 : sprites_.count(key) > 0;
            return known ? &assetStandIn_ : nullptr;
        };
        const flowchart::CommandRegistry registry = game::StoryCommandRegistry();
        flowchart::FlowchartLoadResult result =
            flowchart::ReadFlowchart(*text, file.string(), registry, options);
        for (const auto& line : result.errors) report_.errors.push_back(line);
        // Errors the scene build logged beyond the loader's own lines.
        for (const auto& line : built_) {
            // The scene build may log the lines that the second load has just returned. Those are
            // dropped here, as are the scene's refusal notice and any line that names the file;
            // the rest is reported with the file put in front.
            const bool loaders = std::find(result.errors.begin(), result.errors.end(), line) != result.errors.end();
            const bool refusal = line.rfind("chapter scene " + sceneName + " refused", 0) == 0;
            if (!loaders && !refusal && line.find(file.string()) == std::string::npos)
                report_.errors.push_back(fmt::format("{}: building the scene: {}", file.string(), line));
        }
        built_.clear();

        const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (!json.is_discarded()) {  // else the loader said why
            CheckAssets(file, json);
            // Has to follow the lines added from the loader, since it stays silent about a missing
            // block that one of them reports at the same path.
            CheckGraph(file, json, before);
            CheckSpeakers(file, json, *engine);
            CheckStoryTexts(file, json);
        }
        const std::vector<std::string> types = registry.CommandTypeNames();
        for (std::size_t i = placed; i < report_.errors.size(); ++i)
            report_.errors[i] =
                game::PlaceChapterLine(source, WithEffectHint(NameThePlace(report_.errors[i], file.string(), json, types)));
    }

    // An effect the chapter scene does not have: the names it has, and the one most likely meant.
    static std::string WithEffectHint(const std::string& line) {
        // Matched against the wording of the error itself, so a change to that message has to be
        // made here too; otherwise the line simply comes back without a hint.
        const std::string marker = "(PlayVFX): there is no scene object named \"";
        const std::size_t at = line.find(marker);
        if (at == std::string::npos) return line;
        const std::size_t from = at + marker.size(), to = line.find('"', from);
        if (to == std::string::npos) return line;
        const std::vector<std::string>& effects = game::ChapterEffectNames();
        // Allows three edits where DidYouMean allows one. If "Smoke" were an effect, "Smk" would
        // be two edits away and still get the hint.
        const std::string closest = storyctl::ClosestName(line.substr(from, to - from), effects, 3);
        // The full list is added even when no name is close, so the author can choose from it.
        std::string names;
        for (const std::string& name : effects) names += (names.empty() ? "" : ", ") + name;
        return line + (closest.empty() ? "" : fmt::format("; did you mean \"{}\"?", closest)) +
               fmt::format(" (the effects are {})", names);
    }

    // Each command of the file with its JSON path, for the passes that read commands as written.
    template <class Visit>
    static void ForEachCommand(const nlohmann::json& json, Visit&& visit) {
        // Anything of the wrong shape is passed over in silence. Skipped entries still count in
        // the positions: if commands[0] is no object, the next one is still visited as
        // /commands/1, as in the file.
        auto blocks = json.find("blocks");
        if (blocks == json.end() || !blocks->is_array()) return;
        for (std::size_t b = 0; b < blocks->size(); ++b) {
            const auto& block = (*blocks)[b];
            if (!block.is_object() || !block.contains("commands") || !block["commands"].is_array()) continue;
            const auto& commands = block["commands"];
            for (std::size_t c = 0; c < commands.size(); ++c)
                if (commands[c].is_object()) visit(commands[c], fmt::format("/blocks/{}/commands/{}", b, c));
        }
    }

    // The scene makes a character of every name a Say gives, so a misspelt speaker ("Plyer")
    // loads, stands on no stage and shows its misspelling as the speaker's name. A character of
    // the chapter has a look: portrait sprites or layers (the player wears the saved one).
    void CheckSpeakers(const fs::path& file, const nlohmann::json& json, const engine::Engine& engine) {
        // Sorts the scene's characters in two: those with a look are the names a hint may suggest,
        // the lookless ones are the suspects. The player is always in the first group.
        std::vector<std::string> characters;
        std::set<std::string> lookless;
        for (const game::CharacterNew* character : engine.FindObjectsOfType<game::CharacterNew>(true)) {
            const std::string& name = character->gameObject().name();
            const bool player = name == game::kPlayerObject;  // wears the saved look, whatever content gives
            if (!player && character->portraits.empty() && !character->HasLayers()) lookless.insert(name);
            else characters.push_back(name);
        }
        ForEachCommand(json, [&](const nlohmann::json& command, const std::string& path) {
            if (command.value("type", "") != "Say" || !command.contains("character") || !command["character"].is_string())
                return;
            const std::string speaker = command["character"].get<std::string>();
            // Only a lookless character is reported; a speaker for whom the scene holds no
            // character at all passes here.
            if (!lookless.count(speaker)) return;
            // The sprite pattern uses the lowered name: for "Plyer" the line speaks of
            // char_plyer_*, and "Player", one edit away, is suggested if it is among the
            // characters.
            report_.errors.push_back(fmt::format(
                "{}: {}/character: \"{}\" is no character of the chapter (no portrait sprites char_{}_* in "
                "sprites/): the player would read \"{}\" as the speaker's name{}",
                file.string(), path, speaker, Lower(speaker), speaker, DidYouMean(speaker, characters)));
        });
    }

    // A "{$key}" whose key no variable of the chapter or of its book declares is shown to the
    // player as written. Comments are never shown.
    void CheckStoryTexts(const fs::path& file, const nlohmann::json& json) {
        // The book's variables come first and the chapter's own are added only where the book
        // lacks them, which keeps `known` free of names found in both.
        std::vector<std::string> known(bookVariables_.begin(), bookVariables_.end());
        for (std::string& key : VariableKeys(json))
            if (!bookVariables_.count(key)) known.push_back(std::move(key));
        // Goes down through nested objects and arrays, so texts inside a command's records, such
        // as a menu's options, are read as well. Every string is looked at, whatever its key.
        const std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& value,
                                                                                       const std::string& path) {
            if (value.is_object()) {
                for (const auto& [key, item] : value.items()) walk(item, path + "/" + key);
            } else if (value.is_array()) {
                for (std::size_t i = 0; i < value.size(); ++i) walk(value[i], fmt::format("{}/{}", path, i));
            } else if (value.is_string()) {
                const std::string& text = value.get_ref<const std::string&>();
                // The search resumes just past the "{$", not past the "}", so an unclosed start
                // does not hide the next one: "{$a{$b}" is read as the key "a{$b" and then as "b".
                for (std::size_t at = text.find("{$"); at != std::string::npos; at = text.find("{$", at + 2)) {
                    const std::size_t close = text.find('}', at);
                    // With no "}" after this point, none can follow a later "{$" either, so the
                    // string is done.
                    if (close == std::string::npos) break;
                    const std::string key = text.substr(at + 2, close - at - 2);
                    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
                    // Doubled braces are literal ones in fmt, so for the key "gold" the message
                    // shows "{$gold}".
                    report_.errors.push_back(fmt::format(
                        "{}: {}: \"{{${}}}\" names no variable of the chapter or of its book: the player would read "
                        "it as written{}",
                        file.string(), path, key, DidYouMean(key, known)));
                }
            }
        };
        ForEachCommand(json, [&](const nlohmann::json& command, const std::string& path) {
            if (command.value("type", "") != "Comment") walk(command, path);
        });
    }

    void CheckAssets(const fs::path& file, const nlohmann::json& json) {
        ForEachCommand(json, [&](const nlohmann::json& command, const std::string& at) {
            for (const auto& [key, value] : command.items()) {
                // An empty string names no asset and is no error.
                if (!value.is_string() || value.get<std::string>().empty()) continue;
                const std::string name = value.get<std::string>();
                const std::string path = at + "/" + key;
                if (IsSoundField(key) && !sounds_.count(name))
                    report_.errors.push_back(fmt::format("{}: {}: no sound \"{}\" in audio/ (.wav or .ogg)",
                                                         file.string(), path, name));
                if (IsSpriteField(key) && !sprites_.count(name))
                    report_.errors.push_back(fmt::format("{}: {}: no sprite \"{}\" in sprites/ (.svg or .png)",
                                                         file.string(), path, name));
            }
        });
    }

    // `firstError` is where this chapter's lines start in report_.errors, which must already hold
    // the loader's. Reports two things: edges to blocks that do not exist, and blocks that nothing
    // leads to.
    void CheckGraph(const fs::path& file, const nlohmann::json& json, std::size_t firstError) {
        // Static, so the registry is built once and serves all chapters.
        static const flowchart::CommandRegistry registry = game::StoryCommandRegistry();
        const ChapterGraph graph = ReadChapterGraph(json, &registry);
        for (const BlockEdge& edge : graph.edges) {
            // A negative index means that no block has the target's name.
            if (graph.Find(edge.target) >= 0) continue;
            // The loader may have said so already, at the same path.
            const std::string prefix = fmt::format("{}: {}:", file.string(), edge.path);
            const bool said = std::any_of(report_.errors.begin() + static_cast<std::ptrdiff_t>(firstError),
                                          report_.errors.end(),
                                          [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
            if (!said)
                report_.errors.push_back(fmt::format("{} the {} names no block \"{}\"", prefix, edge.kind, edge.target));
        }
        // Runs parallel to graph.blocks: reached[i] belongs to blocks[i].
        const std::vector<bool> reached = graph.Reached();
        for (std::size_t i = 0; i < graph.blocks.size(); ++i) {
            if (reached[i]) continue;
            report_.errors.push_back(fmt::format("{}: {}: block \"{}\" is never reached: no call or menu leads to it",
                                                 file.string(), graph.blocks[i].path, graph.blocks[i].name));
        }
    }

    game::ContentPaths paths_;
    std::set<std::string> sprites_;
    std::set<std::string> sounds_;
    // Removed when the checker goes. The engines that use it are local to CheckChapter and are
    // gone by then.
    ScratchFolder scratch_;
    CheckReport report_;
    // Error lines logged while a chapter's scene was built, kept until they can be compared with
    // the loader's.
    std::vector<std::string> built_;
    std::set<std::string> bookVariables_;  // of the book whose chapters are being checked
    engine::Object assetStandIn_;  // what a known asset resolves to: the check needs no sound data
};

}  // namespace

// The temporary checker lives until the end of this statement, so the report is moved out first
// and the scratch folder is deleted before the caller goes on.
CheckReport CheckContent(const std::filesystem::path& contentFolder) {
    return Checker(contentFolder).Run();
}

}  // namespace storyctl
