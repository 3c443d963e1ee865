// The command that ends a chapter: it saves the progress file, tells the catalogue that a chapter
// has just ended, and loads the catalogue scene in place of the chapter. Also the home of that
// "chapter just ended" flag until the catalogue scene manager takes it over.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/references.h"

namespace game {

/// The catalogue scene manager's static flag `isLastSceneComplete`: set by the chapter end
/// before the catalogue is loaded again; read by the splash and cleared by the story list once
/// it has opened the book panel with the feedback popup. Lives in static memory across scene
/// loads and is cleared when an engine is torn down. The catalogue scene manager takes it over.
struct CatalogSceneFlags {
    static bool isLastSceneComplete();
    static void SetIsLastSceneComplete(bool value);
};

/// A text written in the command, or the value of one of the flowchart's text variables.
struct TextOrVariable {
    std::string text;
    flowchart::StringVariableRef variable;  // when set, its value at the moment of use wins

    static constexpr auto Fields() {
        return std::tuple{engine::Field("text", &TextOrVariable::text),
                          engine::Field("variable", &TextOrVariable::variable)};
    }
    std::string Value(const flowchart::Command& command) const;
    bool Empty() const { return text.empty() && variable.Empty(); }
};

class LoadCatalogSceneOnChapterEnd : public flowchart::Command {
public:
    TextOrVariable _sceneName;  // the scene to load: {"text": "CatalogScene"} or {"variable": "key"}
    std::string loadingImage;   // sprite name; not read
    std::string sceneNameOLD;   // the scene name of older content: moved into _sceneName when enabled

    static constexpr auto Fields() {
        using C = LoadCatalogSceneOnChapterEnd;
        return std::tuple{engine::Field("_sceneName", &C::_sceneName), engine::Field("loadingImage", &C::loadingImage),
                          engine::Field("sceneNameOLD", &C::sceneNameOLD)};
    }

    std::string_view TypeName() const override { return "LoadCatalogSceneOnChapterEnd"; }
    /// Saves, sets isLastSceneComplete and loads the scene; the story does not continue. A scene
    /// that is not registered is logged and loads nothing, and the flag stays as it was.
    void OnEnter() override;
    void OnEnable() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
    /// A command with no scene name would leave the player in the finished chapter.
    void Validate(flowchart::CommandCheck& check) const override;
};

}  // namespace game
