// The story commands that put the player's saved look back onto the story character when a
// chapter starts, change its dress for a scene, refresh its expression faces, and write the
// progress file at set points. They read the appearance selection and never show a panel.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"
#include "flowchart/references.h"

namespace game {

/// Removes the portrait object the stage keeps for `characterName` and destroys it, so the next
/// showing of the character builds a fresh one from its current sprites. False when there is none.
bool RemovePortraitObject(const flowchart::ObjectRef& stage, const std::string& characterName);

class LoadCharacterDataOnChapterStart final : public flowchart::Command {
public:
    flowchart::ObjectRef playerCharacterNew;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("playerCharacterNew", &LoadCharacterDataOnChapterStart::playerCharacterNew)};
    }
    std::string_view TypeName() const override { return "LoadCharacterDataOnChapterStart"; }
    /// Dresses the character from the current selection (faces, hair, skin tone, outfit).
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.75f, 0.8f, 0.9f, 1}; }
};

class LoadAndSetCharacterData final : public flowchart::Command {
public:
    flowchart::ObjectRef stage;
    flowchart::ObjectRef character;
    flowchart::IntegerVariableRef newDressIndex;  // read by the summary only

    static constexpr auto Fields() {
        using C = LoadAndSetCharacterData;
        return std::tuple{engine::Field("stage", &C::stage), engine::Field("character", &C::character),
                          engine::Field("newDressIndex", &C::newDressIndex)};
    }
    std::string_view TypeName() const override { return "LoadAndSetCharacterData"; }
    /// Re-dresses the layers the character has from the selection, then drops its portrait object.
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.5f, 0.9f, 0.9f, 1}; }
};

class SetAndSaveCharacterDress final : public flowchart::Command {
public:
    flowchart::ObjectRef stage;
    flowchart::ObjectRef character;
    int dressIndex = 0;
    flowchart::IntegerVariableRef newDressIndex;
    float delay = 1;  // seconds; the story goes on at once

    static constexpr auto Fields() {
        using C = SetAndSaveCharacterDress;
        return std::tuple{engine::Field("stage", &C::stage), engine::Field("character", &C::character),
                          engine::Field("dressIndex", &C::dressIndex), engine::Field("newDressIndex", &C::newDressIndex),
                          engine::Field("delay", &C::delay)};
    }
    std::string_view TypeName() const override { return "SetAndSaveCharacterDress"; }
    void OnEnter() override;
    /// The delayed step: the variable keeps the dress index; hair and outfit come from the
    /// catalogue entries at the selected skin tone's position; the portrait object is dropped.
    void ChangeDress();
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.5f, 0.9f, 0.9f, 1}; }
};

class LoadAndSetCharacterExpression final : public flowchart::Command {
public:
    flowchart::ObjectRef character;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("character", &LoadAndSetCharacterExpression::character)};
    }
    std::string_view TypeName() const override { return "LoadAndSetCharacterExpression"; }
    /// Replaces the character's portraits, in place, by the selected tone's faces.
    void OnEnter() override;
    engine::Color GetButtonColor() const override { return {0.5f, 0.9f, 0.9f, 1}; }
};

class AddClothToInventory final : public flowchart::Command {
public:
    int mClothIndex = 0;  // not read

    static constexpr auto Fields() { return std::tuple{engine::Field("mClothIndex", &AddClothToInventory::mClothIndex)}; }
    std::string_view TypeName() const override { return "AddClothToInventory"; }
    /// Writes the progress file now.
    void OnEnter() override;
    std::string GetSummary() const override { return "Add Cloth To Inventory"; }
    engine::Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};

class AddHairToInventory final : public flowchart::Command {
public:
    int mHairIndex = 0;  // not read

    static constexpr auto Fields() { return std::tuple{engine::Field("mHairIndex", &AddHairToInventory::mHairIndex)}; }
    std::string_view TypeName() const override { return "AddHairToInventory"; }
    void OnEnter() override;
    std::string GetSummary() const override { return "Add Hair Index To Inventory"; }
    engine::Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};

}  // namespace game
