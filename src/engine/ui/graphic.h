// The base of what a canvas draws (images and texts): a colour, whether taps hit it, and the
// tint a control's colour transition lays over it.
#pragma once

#include "engine/alpha_target.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Graphic : public Component, public AlphaTarget {
public:
    Color color = Color::White();
    /// Taps stop at this graphic (and reach the click handler on it or above it).
    bool raycastTarget = true;
    /// Multiplies `color` when drawn. Owned by the Selectable whose target this is; content leaves it.
    Color tint = Color::White();

    /// Fades read and write color.a; the tint is not part of it.
    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace engine
