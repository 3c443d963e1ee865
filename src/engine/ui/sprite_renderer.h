// A sprite standing in the world (backgrounds, characters on a stage), drawn through the main
// camera before any canvas, by sortingOrder.
#pragma once

#include <string>

#include "engine/alpha_target.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

/// Centred on its object's world position; its world size is the sprite's pixel size divided by
/// pixelsPerUnit, times the object's world scale.
class SpriteRenderer : public Cloneable<SpriteRenderer>, public AlphaTarget {
public:
    std::string sprite;
    Color color = Color::White();
    int sortingOrder = 0;  // higher on top; ties in creation order
    bool flipX = false;
    bool flipY = false;
    float pixelsPerUnit = 100;

    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    std::string TypeName() const override { return "SpriteRenderer"; }
};

}  // namespace engine
