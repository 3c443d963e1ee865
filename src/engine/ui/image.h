// An image on a canvas: a sprite (or a plain rect when it has none) drawn in its rect, simple or
// filled (bars, radial timers). Sprite files and their sizes belong to the sprite library.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right,
/// Top, Left (the point of the circle the sweep starts from).
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class RadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Cloneable<Image, Graphic> {
public:
    std::string sprite;          // sprite name (file name without extension); empty: a plain rect
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;          // see FillOrigin / RadialOrigin
    bool fillClockwise = true;   // radial fills
    float fillAmount = 1;        // 0..1, for Filled images
    /// Drawn at the sprite's aspect ratio, as large as fits and centred in the rect.
    bool preserveAspect = false;
    /// Shown instead of `sprite` while set. Owned by a Selectable's sprite transition.
    std::string overrideSprite;

    /// The sprite drawn now: the override while there is one.
    const std::string& ActiveSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
    /// Sizes the rect to the sprite's pixel size (sizeDelta); needs the SpriteLibrary service.
    void SetNativeSize();

    std::string TypeName() const override { return "Image"; }
};

}  // namespace engine
