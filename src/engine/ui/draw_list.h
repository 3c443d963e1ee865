// Owns the draw list: everything visible this frame, bottom to top, as plain data that front ends
// walk (the SDL renderer draws it, the text front end prints it, the headless driver reads it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/text_layout.h"
#include "engine/ui/image.h"

namespace engine {

class Engine;
class GameObject;

enum class DrawKind { Sprite, Image, Text };

/// How much of a filled image is drawn (see Image).
struct DrawFill {
    bool filled = false;
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;  // clamped to 0..1
};

/// One line of a text item, placed on the canvas. Runs are positioned from `x` (their own x is
/// relative to it, in the text's units, to be multiplied by the item's textScale).
struct DrawTextLine {
    TextLine line;
    float x = 0;         // canvas x of the line's left edge
    float top = 0;       // canvas y of the line's top (y grows upwards)
    float baseline = 0;  // canvas y of the baseline
};

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    Rect rect;               // canvas space; for preserveAspect images the fitted rect
    std::string sprite;      // sprite name; empty for a plain rect and for texts
    Color color;             // tint included, alpha times every canvas group above
    bool flipX = false;      // world sprites, and images under a negative scale
    bool flipY = false;
    DrawFill fill;
    bool clipped = false;    // draw only inside `clip`
    Rect clip;
    int sortingOrder = 0;    // of the sprite or of the canvas layer
    // Drawn turned by `rotation` degrees counter-clockwise about the canvas point `pivot`: the
    // rect, the fill and every text line alike (a clip stays axis-aligned).
    float rotation = 0;
    Vec2 pivot;
    // Texts: font sizes and run widths are in the text's own units; multiply by textScale.
    float textScale = 1;
    std::vector<DrawTextLine> lines;
    std::string text;        // the text as a reader sees it (markup removed)
    Weak<GameObject> source;
};

struct DrawList {
    Color background = Color::Black();  // the main camera's background colour
    std::vector<DrawItem> items;        // bottom to top
};

/// World sprites through the main camera first (by sortingOrder), then canvas layers by sorting
/// order, each in hierarchy order. Left out: inactive objects, disabled components, zero effective
/// alpha, empty texts, filled images with nothing filled, items wholly outside their mask, and
/// world sprites when there is no main camera or their sprite has no known size.
DrawList BuildDrawList(Engine& engine);

/// Texts of the visible Text items, in drawing order, as a reader sees them.
std::vector<std::string> VisibleTexts(Engine& engine);

/// An object of this name is active in the hierarchy and the canvas groups above it (and on it)
/// leave it an alpha above 0.
bool IsShown(Engine& engine, std::string_view objectName);

}  // namespace engine
