// The commands that move a player's name between a text variable and a story character: copy
// it after a delay, write a fixed name after a delay, or copy it at once when a chapter starts.
// Renaming a character also renames its portrait object, which the stage finds by name.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"
#include "flowchart/references.h"

namespace flowchart {
class Character;
}

namespace game {

/// Gives the portrait object that the stage keeps for `oldName` the name `newName`; nothing
/// when the stage keeps none of that name.
void RenamePortraitObject(const flowchart::ObjectRef& stage, const std::string& oldName, const std::string& newName);

/// A player's name as a character's name text: plain text, never markup or variables (as a
/// value substituted into a story line is), so the name plate shows it as it was typed.
std::string SpeakerName(std::string_view value);

/// The three commands' summary: "<name> Change to: <value>", empty without variable or character.
std::string NameChangeSummary(const flowchart::ObjectRef& character, const flowchart::Command& command,
                              const flowchart::VariableRef& variable);

class SetCharacterName : public flowchart::Command {
public:
    flowchart::ObjectRef stage;
    flowchart::ObjectRef character;
    flowchart::StringVariableRef stringVariable;
    float delay = 0;  // seconds before the rename; the story goes on at once

    static constexpr auto Fields() {
        using C = SetCharacterName;
        return std::tuple{engine::Field("stage", &C::stage), engine::Field("character", &C::character),
                          engine::Field("stringVariable", &C::stringVariable), engine::Field("delay", &C::delay)};
    }
    std::string_view TypeName() const override { return "SetCharacterName"; }
    void OnEnter() override;
    /// The delayed step: the portrait object and then the character take the variable's value.
    void DelayedInit();
    std::string GetSummary() const override { return NameChangeSummary(character, *this, stringVariable); }
    engine::Color GetButtonColor() const override { return {0.5f, 0.9f, 0.9f, 1}; }
};

class SetAndSaveCharacterName : public flowchart::Command {
public:
    flowchart::ObjectRef stage;
    flowchart::ObjectRef character;
    std::string newName;
    flowchart::StringVariableRef stringVariable;
    float delay = 0;

    static constexpr auto Fields() {
        using C = SetAndSaveCharacterName;
        return std::tuple{engine::Field("stage", &C::stage), engine::Field("character", &C::character),
                          engine::Field("newName", &C::newName), engine::Field("stringVariable", &C::stringVariable),
                          engine::Field("delay", &C::delay)};
    }
    std::string_view TypeName() const override { return "SetAndSaveCharacterName"; }
    void OnEnter() override;
    /// The delayed step: the variable takes `newName`, then the portrait object and the character.
    void DelayedInit();
    std::string GetSummary() const override { return NameChangeSummary(character, *this, stringVariable); }
    engine::Color GetButtonColor() const override { return {0.5f, 0.9f, 0.9f, 1}; }
};

class LoadAndSetCharacterName : public flowchart::Command {
public:
    flowchart::ObjectRef stage;  // not read
    flowchart::ObjectRef character;
    flowchart::StringVariableRef stringVariable;

    static constexpr auto Fields() {
        using C = LoadAndSetCharacterName;
        return std::tuple{engine::Field("stage", &C::stage), engine::Field("character", &C::character),
                          engine::Field("stringVariable", &C::stringVariable)};
    }
    std::string_view TypeName() const override { return "LoadAndSetCharacterName"; }
    /// The character's name text takes the variable's value; the story always goes on.
    void OnEnter() override;
    std::string GetSummary() const override { return NameChangeSummary(character, *this, stringVariable); }
    engine::Color GetButtonColor() const override { return {0.5f, 0.9f, 0.9f, 1}; }
};

}  // namespace game
