/*
 * Keeps one table that ties the opening words of a script line to a command type and to the fields
 * its values fill, and answers lookups in it. The table is built on first use and then stays
 * unchanged, so the pointers and references handed out remain valid. Finding a form walks the
 * table from the top and takes the first keyword that fits, which makes the order of entries part
 * of the behaviour. The test for reserved words walks the same table, so a new form reserves its
 * first word without further work.
 */
#include "flowchart/story_script_words.h"

#include <algorithm>

namespace flowchart::script {

namespace {

using K = WordKind;

// The empty word marks a value known by its position after the keyword, not by a word before it.
FieldWord Place(std::string_view field, WordKind kind = K::Text) { return {"", {field}, kind, ""}; }
FieldWord Option(std::string_view word, std::string_view field, WordKind kind = K::Text) {
    return {word, {field}, kind, ""};
}
// The constant is JSON text, so "true" here means the boolean and not a string.
FieldWord Flag(std::string_view word, std::string_view field, std::string_view constant) {
    return {word, {field}, K::Constant, constant};
}

// The entries hold views of their words, not copies. That works because they are string literals,
// which last for the whole run; a name put together at run time would leave a dangling view.
std::vector<CommandWords> MakeForms() {
    // Music and camera moves share their optional words.
    const std::vector<FieldWord> musicWords{Flag("loop", "loop", "true"), Flag("once", "loop", "false"),
                                            Option("fade", "fadeDuration", K::Number), Option("at", "atTime", K::Number)};
    // A copy, so that the word into is accepted after music but not after music from, which uses
    // the shared list as it is. In both, loop and once set the same field to opposite values.
    std::vector<FieldWord> playWords = musicWords;
    playWords.push_back(Option("into", "musicIndexVar"));
    const std::vector<FieldWord> viewWords{Option("duration", "duration", K::Number),
                                           Flag("wait", "waitUntilFinished", "true")};
    // The three first-look panels: the character, the stage, the name variable and the panel.
    auto panel = [](std::string_view keyword, std::string_view type, std::string_view handler,
                    std::string_view parent) {
        // The word panel fills two fields with its one value, and their names differ from panel to
        // panel, so they come in as arguments.
        return CommandWords{keyword,
                            type,
                            {Place("character")},
                            {Option("stage", "stage"), Option("name", "stringVariable"),
                             FieldWord{"panel", {handler, parent}, K::Text, ""}},
                            {}};
    };
    // Two entries may share a command type: show object and hide object both make SetActive and
    // differ only in the fixed activeState, so the type alone does not tell which keyword a
    // command belongs to. Fixed values are JSON text too, which is why a string such as the one
    // for callMode carries its own inner quotes. A new two-word keyword must go above a one-word
    // keyword with the same first word, as camera fade stands above camera, or it would never be
    // reached.
    std::vector<CommandWords> forms{
        {"hide dialog", "HideAllDialogs", {}, {}, {}},
        {"show object", "SetActive", {Place("targetGameObject")}, {}, {{"activeState", "true"}}},
        {"hide object", "SetActive", {Place("targetGameObject")}, {}, {{"activeState", "false"}}},
        {"wait", "Wait", {Place("duration", K::Number)}, {}, {}},
        {"stop", "Stop", {}, {}, {}},
        {"sound", "PlaySound", {Place("soundClip")},
         {Option("volume", "volume", K::Number), Flag("wait", "waitUntilFinished", "true")}, {}},
        {"music from", "LoadAndPlayMusic", {Place("musicIndexVar")}, musicWords, {}},
        {"music", "PlayAndSaveMusic", {Place("musicIndex", K::Integer)}, playWords, {}},
        {"save", "SavePoint", {Place("savePointKey")},
         {Option("id", "itemId", K::Integer), Flag("start", "isStartPoint", "true"),
          Option("about", "savePointDescription"), Flag("quiet", "fireEvent", "false"), Option("view", "targetView")},
         {}},
        {"vibrate", "Vibrate", {}, {Option("after", "mDelay", K::Number)}, {}},
        {"effect", "PlayVFX", {Place("VFX")}, {Option("after", "delay", K::Number)}, {}},
        {"toast", "Toast", {Place("heading"), Place("body")},
         {Option("for", "waitOnScreenTime", K::Number), Option("banner", "toastTemplate")}, {}},
        {"book save", "SaveBookVariables", {Place("saveFileName"), Place("variableKeysToSave", K::NameList)}, {}, {}},
        {"book load", "LoadBookVariables", {Place("saveFileName")}, {}, {}},
        {"chapter complete", "ChapterComplete", {Place("completedChapterIndex", K::Integer)},
         {Option("story", "storyIndex", K::Integer), Option("book", "bookIndex", K::Integer)}, {}},
        {"to catalog", "LoadCatalogSceneOnChapterEnd", {}, {}, {{"_sceneName", R"({"text":"CatalogScene"})"}}},
        {"camera fade", "FadeToView", {Place("targetView")}, viewWords, {}},
        {"camera", "MoveToView", {Place("targetView")}, viewWords, {}},
        {"call", "Call", {Place("targetBlock")}, {}, {{"callMode", "\"WaitUntilFinished\""}}},
        {"invoke", "InvokeMethod", {Place("targetObject"), Place("methodName")}, {Option("after", "delay", K::Number)},
         {}},
        panel("customise tone", "SetPlayerBodyTone", "_bodyToneHandler", "_bodyToneParent"),
        panel("customise hair", "SetPlayerHair", "_hairCustomizationHandler", "_hairParent"),
        panel("customise outfit", "SetPlayerOutfit", "_outFitHandler", "_outFitParent"),
        {"customise check", "CharacterCustomizationReconfirm", {},
         {Option("again", "_startOfCustomizationConfrim"), Option("then", "_endOfCustomizationConfrim")}, {}},
        {"restore look", "LoadCharacterDataOnChapterStart", {Place("playerCharacterNew")}, {}, {}},
        {"restore name", "LoadAndSetCharacterName", {Place("character")},
         {Option("stage", "stage"), Option("from", "stringVariable")}, {}},
        {"restore faces", "LoadAndSetCharacterExpression", {Place("character")}, {}, {}},
        {"wardrobe button", "ShowOverarchingCustomisationButton", {},
         {Flag("on", "_showOverachingCustomizeButton", "true"), Flag("off", "_showOverachingCustomizeButton", "false")},
         {}},
        {"wardrobe", "OverarchingCustomization", {Place("characterNew")},
         {Option("stage", "stage"), Option("hair", "hairOverarching"), Option("outfit", "outfitOverarching")}, {}},
        {"keep outfit", "AddClothToInventory", {}, {}, {}},
        {"keep hair", "AddHairToInventory", {}, {}, {}},
    };
    return forms;
}

}  // namespace

// A local static is built once, on the first call, even when several threads arrive together.
const std::vector<CommandWords>& CommandForms() {
    static const std::vector<CommandWords> forms = MakeForms();
    return forms;
}

// Two-word keywords come before the one-word keyword of the same first word in the list, so the
// first match is the longest.
const CommandWords* FindCommandForm(std::string_view line) {
    for (const CommandWords& form : CommandForms()) {
        // A line shorter than the keyword gives a shorter piece, which cannot be equal, so the
        // index in the next test stays within the line.
        if (line.substr(0, form.keyword.size()) != form.keyword) continue;
        // The keyword must end at a space or at the line's end: musical starts with music, but the
        // next letter is a, so the search goes on and ends in null.
        if (line.size() == form.keyword.size() || line[form.keyword.size()] == ' ') return &form;
    }
    return nullptr;
}

// Expects a single word, not a whole line: wait is a keyword, while wait here matches nothing.
bool IsLineKeyword(std::string_view word) {
    // Words that open a line without needing a form in the table. Some, such as show and hide,
    // also begin forms there, and listing them twice does no harm.
    static const std::vector<std::string_view> own{"if", "elif", "else", "set", "show", "hide", "on", "about"};
    if (std::find(own.begin(), own.end(), word) != own.end()) return true;
    // Only the first word of each keyword is compared, so customise is reserved through customise
    // tone. A one-word keyword has no space to find, and the cut then keeps it whole.
    for (const CommandWords& form : CommandForms())
        if (form.keyword.substr(0, form.keyword.find(' ')) == word) return true;
    return false;
}

}  // namespace flowchart::script
