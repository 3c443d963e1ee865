// A component of every chapter scene: saves the progress file when the chapter starts, reports
// the first chapter entry of a run to analytics, and offers a plain way back to the catalogue.
#pragma once

#include <string>

#include "core/player_data.h"
#include "engine/component.h"

namespace game {

class ChapterCatalogController final : public engine::Component {
public:
    PlayerCustomizationData playerCustomizationData;  // content value; not read

    /// Loads "CatalogScene" without saving: the catalogue reloads the progress file, so what
    /// changed since the last save (gems spent in the chapter, say) is replaced by the saved values.
    void GoBackToCatalog();

    std::string TypeName() const override { return "ChapterCatalogController"; }

protected:
    /// Saves the progress file; the first time in a run, reports FTUE_Chapter_1_Entered.
    void Start() override;
};

}  // namespace game
