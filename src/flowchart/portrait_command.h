// Owns the Portrait command: one portrait request (show, hide, replace, move to front, change
// expression) for a stage. A game's portrait command derives from it to fill richer options.
#pragma once

#include <memory>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/json_record.h"
#include "engine/math.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"
#include "flowchart/portrait.h"

namespace flowchart {

class Stage;

class Portrait : public Command {
public:
    ObjectRef stage;  // none: the first enabled stage
    ObjectRef character;
    ObjectRef replacedCharacter;
    std::string portrait;  // a sprite name of the character's portraits; "" keeps the current one
    DisplayType display = DisplayType::None;
    PositionOffset offset = PositionOffset::None;
    std::string fromPosition;  // position names on the stage
    std::string toPosition;
    FacingDirection facing = FacingDirection::None;
    bool useDefaultSettings = true;
    float fadeDuration = 0.5f;
    float moveDuration = 1.0f;
    engine::Vec2 shiftOffset{};
    bool move = false;
    bool shiftIntoPlace = false;
    bool waitUntilFinished = false;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("stage", &Portrait::stage),
                          engine::Field("character", &Portrait::character),
                          engine::Field("replacedCharacter", &Portrait::replacedCharacter),
                          engine::Field("portrait", &Portrait::portrait),
                          engine::Field("display", &Portrait::display),
                          engine::Field("offset", &Portrait::offset),
                          engine::Field("fromPosition", &Portrait::fromPosition),
                          engine::Field("toPosition", &Portrait::toPosition),
                          engine::Field("facing", &Portrait::facing),
                          engine::Field("useDefaultSettings", &Portrait::useDefaultSettings),
                          engine::Field("fadeDuration", &Portrait::fadeDuration),
                          engine::Field("moveDuration", &Portrait::moveDuration),
                          engine::Field("shiftOffset", &Portrait::shiftOffset),
                          engine::Field("move", &Portrait::move),
                          engine::Field("shiftIntoPlace", &Portrait::shiftIntoPlace),
                          engine::Field("waitUntilFinished", &Portrait::waitUntilFinished)};
    }

    std::string_view TypeName() const override { return "Portrait"; }
    /// Runs the request on the stage; the block goes on when the stage says it is done.
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.88f, 0.82f, 0.96f, 1}; }
    void Validate(CommandCheck& check) const override;

protected:
    /// The stage the request goes to, or nullptr.
    virtual Stage* FindStage() const;
    /// The request, filled from the command's fields.
    virtual std::shared_ptr<PortraitOptions> MakeOptions(Stage& stage) const;
    /// Copies the command's fields into `options` (for derived commands' own options types).
    void FillOptions(PortraitOptions& options, Stage& stage) const;
};

}  // namespace flowchart

template <>
struct engine::json::EnumNames<flowchart::DisplayType> {
    static constexpr std::pair<flowchart::DisplayType, std::string_view> values[] = {
        {flowchart::DisplayType::None, "None"},
        {flowchart::DisplayType::Show, "Show"},
        {flowchart::DisplayType::Hide, "Hide"},
        {flowchart::DisplayType::Replace, "Replace"},
        {flowchart::DisplayType::MoveToFront, "MoveToFront"},
        {flowchart::DisplayType::ChangeExpression, "ChangeExpression"},
    };
};

template <>
struct engine::json::EnumNames<flowchart::FacingDirection> {
    static constexpr std::pair<flowchart::FacingDirection, std::string_view> values[] = {
        {flowchart::FacingDirection::None, "None"},
        {flowchart::FacingDirection::Left, "Left"},
        {flowchart::FacingDirection::Right, "Right"},
    };
};

template <>
struct engine::json::EnumNames<flowchart::PositionOffset> {
    static constexpr std::pair<flowchart::PositionOffset, std::string_view> values[] = {
        {flowchart::PositionOffset::None, "None"},
        {flowchart::PositionOffset::OffsetLeft, "OffsetLeft"},
        {flowchart::PositionOffset::OffsetRight, "OffsetRight"},
    };
};

// A 2-D vector in content is [x, y].
template <>
struct engine::json::Codec<engine::Vec2> {
    static nlohmann::ordered_json ToJson(const engine::Vec2& v) { return nlohmann::ordered_json::array({v.x, v.y}); }
    template <class Json>
    static bool FromJson(const Json& j, engine::Vec2& out, std::string& error) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
            error = "expected [x, y]";
            return false;
        }
        out = {j[0].template get<float>(), j[1].template get<float>()};
        return true;
    }
};
