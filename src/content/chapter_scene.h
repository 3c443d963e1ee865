// Builds a chapter scene from content: the backgrounds, the stage with its characters, the dialogue
// box, the choice menu, the save manager and the chapter's flowchart, read from
// content/chapters/<scene>.story (or .json) with its object references resolved by name. A chapter file with
// mistakes is refused whole: the scene then shows a short error text and back still leads home.
#pragma once

#include <filesystem>
#include <string>

#include "content/content_records.h"
#include "engine/scene.h"

namespace game {

// Names of the scene objects chapter content may refer to.
inline constexpr const char* kChapterFlowchartObject = "Flowchart";
inline constexpr const char* kChapterSayDialogObject = "SayDialog";
inline constexpr const char* kChapterMenuDialogObject = "MenuDialog";
inline constexpr const char* kChapterStageObject = "Stage";
inline constexpr const char* kChapterErrorObject = "ChapterError";
/// Buttons whose look menu options copy (the menu command's artButton).
inline constexpr const char* kOptionTemplateObject = "OptionTemplate";
inline constexpr const char* kPremiumOptionTemplateObject = "PremiumOptionTemplate";
inline constexpr const char* kChapterErrorText = "This chapter could not be opened.";

/// The chapter file of a scene.
std::filesystem::path ChapterFile(const ContentPaths& paths, const std::string& sceneName);

/// Builds the chapter scene `sceneName` into `scene`. Backgrounds are the sprites "story_bg_*"
/// (objects of the same names, hidden until the story shows one); a character is made for every
/// name the chapter's commands give as a character, with the sprites "char_<name>_*" as its
/// portraits. Returns false when the chapter file was refused (its mistakes were logged).
bool BuildChapterScene(engine::Scene& scene, const std::string& sceneName, const GameContentSet& content,
                       const ContentPaths& paths = {});

}  // namespace game
