/*
 * Sizes an image's rect from what the sprite library reports for the sprite being drawn, override
 * included, and leaves the rect alone unless both dimensions are positive.
 */
#include "engine/ui/image.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/sprite_library.h"

namespace engine {

void Image::SetNativeSize() {
    auto* library = GetEngine().Service<SpriteLibrary>();
    if (!library) {
        log::Warning("Image.SetNativeSize on " + gameObject().Path() + ": no sprite library is installed");
        return;
    }
    Vec2 size = library->NativeSize(ActiveSprite());
    if (size.x > 0 && size.y > 0) gameObject().Rect().sizeDelta = size;
}

}  // namespace engine
