// The two catalogue scene components that carry no state and no behaviour of their own. Scenes
// may hold them as named anchors; nothing in the game looks them up or calls them.
#pragma once

#include <string>

#include "engine/component.h"

namespace game {

class CatalogManager final : public engine::Cloneable<CatalogManager> {
public:
    std::string TypeName() const override { return "CatalogManager"; }
};

class MVPCatalogManager final : public engine::Cloneable<MVPCatalogManager> {
public:
    std::string TypeName() const override { return "MVPCatalogManager"; }
};

}  // namespace game
