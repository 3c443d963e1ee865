// Owns the record of the premium choices the player has paid for in the current run of a
// chapter, kept beside the chapter's save slot, so that a choice met again after a resume or a
// restart from the slot is free. It decides nothing about prices; the menus ask it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json_record.h"

namespace engine {
class Engine;
}

namespace game {

/// The file's content: the ids of the paid choices, in the order they were paid.
struct PaidChoicesData {
    static constexpr int kVersion = 1;
    int version = kVersion;
    std::vector<std::string> choices;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("version", &PaidChoicesData::version),
                          engine::Field("choices", &PaidChoicesData::choices)};
    }
};

/// Every operation works on the file of one chapter key, "<key>.paid.json" in the folder of the
/// chapter slots. Without a save manager (so without slots) nothing is recorded and nothing
/// counts as paid. The file is read on every question: it is small, and a record read from disk
/// is the one a new process sees.
class PaidChoices {
public:
    /// Names one choice of a chapter by what stays put while the chapter is played: the block
    /// that offers it, its place among the block's options and its text (or item id).
    static std::string ChoiceId(std::string_view blockName, int place, std::string_view text);

    /// The record's file for `chapterKey`; nullopt when there is no save manager or the key is
    /// refused as a slot key.
    static std::optional<std::filesystem::path> FileOf(std::string_view chapterKey);

    static bool IsPaid(std::string_view chapterKey, std::string_view choiceId);
    /// Adds the choice and replaces the file atomically. False (one error line) when it could not
    /// be written; the payment goes ahead all the same.
    static bool Record(std::string_view chapterKey, std::string_view choiceId);
    /// Forgets every paid choice of the chapter: it is played from its beginning again.
    static void Clear(std::string_view chapterKey);
    /// The choices recorded for `chapterKey`; a damaged file is set aside and counts as empty.
    static std::vector<std::string> Read(std::string_view chapterKey);

    // The same for the chapter being played (the current chapter's key).
    static bool IsPaidInCurrentChapter(std::string_view choiceId);
    static bool RecordInCurrentChapter(std::string_view choiceId);
};

}  // namespace game
