// The command that records a finished chapter: the book's current chapter moves on and no
// chapter is in progress. Chapter statuses follow at the next load of the progress file.
#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "core/catalog.h"
#include "engine/json_record.h"
#include "flowchart/command.h"

namespace game {

class ChapterComplete : public flowchart::Command {
public:
    /// The catalogue to change; empty (as content leaves it): the player data manager's live one.
    std::shared_ptr<CatalogSO> catalogSO;
    int storyIndex = 1;             // counted from 1
    int bookIndex = 1;              // counted from 1
    int completedChapterIndex = 0;  // the finished chapter counted from 1: the next one's position

    static constexpr auto Fields() {
        using C = ChapterComplete;
        return std::tuple{engine::Field("storyIndex", &C::storyIndex), engine::Field("bookIndex", &C::bookIndex),
                          engine::Field("completedChapterIndex", &C::completedChapterIndex)};
    }

    std::string_view TypeName() const override { return "ChapterComplete"; }
    /// Sets the book's current chapter, saves the progress file, sets ChapterEnd, continues.
    /// A story or book that the catalogue does not have changes nothing (one warning line).
    void OnEnter() override;
    std::string GetSummary() const override { return "Save Chapter completion"; }
    engine::Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};

}  // namespace game
