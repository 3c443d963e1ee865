// The game's save manager: every chapter has its own save slot, named by the chapter's save key,
// and entering a chapter either resumes that slot (a chapter in progress, left for the catalogue
// or by closing the app) or starts the chapter at its start point 2 seconds after the load.
#pragma once

#include <string>

#include "flowchart/save_manager.h"

namespace game {

/// The chapter key: `_flowchartSaveKey` of the current chapter of the first book of the first
/// story; empty when the catalogue has no such chapter (every chapter finished, no book).
std::string CurrentChapterSaveKey();

/// True when the catalogue shows the current chapter of the first book of the first story as
/// `ChapterStatus::Resume`: it was entered and not finished when the progress file was last read.
bool CurrentChapterInProgress();

class ChapterSaveManager : public flowchart::SaveManager {
public:
    /// How long after a scene load the start block runs.
    static constexpr double kStartBlockDelay = 2.0;

    std::string chapterName;  // the chapter key of the scene being played; set at every scene load
    std::string activeScene;  // the active scene at the last load

    /// Runs the start point's block kStartBlockDelay seconds from now.
    void RequestStartBlock();

    std::string TypeName() const override { return "ChapterSaveManager"; }

protected:
    /// After every scene load: remembers the chapter key; for a chapter scene (not the catalogue,
    /// not additive, nothing pending) writes the history to the chapter's slot and makes the
    /// pending action either the start block request or, when the chapter is in progress (the
    /// player came back from it through home or back, GameToMainCatalog, or the catalogue shows
    /// it as Resume, also after a restart of the app), resuming the slot; after a book restart
    /// (isResetClicked) the start block again. Both flags are consumed here. A chapter in
    /// progress without a slot starts at its start point.
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) override;

private:
    void ResumeSlot(const std::string& key);
};

}  // namespace game
