/*
 * Builds the frame's flat list of draw items in painting order. BuildDrawList first adds world
 * sprites seen through the main camera, then goes over the canvas layers and passes their enabled
 * graphics to AddGraphic, which drops what would not show. Positions are resolved to canvas units
 * here, so a consumer need not walk the hierarchy. VisibleTexts reuses that list, while IsShown
 * searches the objects themselves.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Alphas multiply: colour 0.8, tint 0.5 and group 0.5 leave 0.2.
Color Tinted(const Graphic& g, float groupAlpha) {
    return {g.color.r * g.tint.r, g.color.g * g.tint.g, g.color.b * g.tint.b, g.color.a * g.tint.a * groupAlpha};
}

// The largest rect of the sprite's aspect that fits in `r`, centred.
Rect FitAspect(const Rect& r, Vec2 native) {
    // Without usable sizes there is no aspect to keep and the divisions below could hit zero, so
    // the rect comes back unchanged.
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = native.x / native.y;
    // For a square sprite a 200x100 rect is too wide: w = 100 and x moves by 50. A 100x200 rect
    // takes the other path, with h = 100 and y moved by 50.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void AddWorldSprites(Engine& engine, const Camera& camera, const SpriteLibrary* library, DrawList& list) {
    auto sprites = engine.FindObjectsOfType<SpriteRenderer>();
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    const float k = camera.CanvasUnitsPerWorldUnit();
    for (SpriteRenderer* s : sprites) {
        if (!s->IsActiveAndEnabled() || s->color.a <= 0 || s->sprite.empty() || !library) continue;
        const Vec2 native = library->NativeSize(s->sprite);
        if (native.x <= 0 || native.y <= 0 || s->pixelsPerUnit <= 0) continue;
        const Vec3 scale = WorldScale(s->gameObject());
        // Pixels become world units, then canvas units: 200 pixels at 100 per unit, scale 1 and k
        // = 192 make 384. The sign of the scale is dropped here and returns as a flip below.
        const float w = native.x / s->pixelsPerUnit * std::abs(scale.x) * k;
        const float h = native.y / s->pixelsPerUnit * std::abs(scale.y) * k;
        // Catches a zero scale and a camera whose orthographicSize is not positive, where k is 0.
        if (w <= 0 || h <= 0) continue;
        const Vec2 centre = camera.WorldToCanvas(WorldPosition(s->gameObject()));
        DrawItem item;
        item.kind = DrawKind::Sprite;
        item.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
        item.sprite = s->sprite;
        item.color = s->color;
        // A negative scale mirrors the sprite; combined with flipX the two cancel out.
        item.flipX = s->flipX != (scale.x < 0);
        item.flipY = s->flipY != (scale.y < 0);
        item.sortingOrder = s->sortingOrder;
        item.rotation = WorldRotation(s->gameObject()) - camera.Rotation();
        item.pivot = centre;
        item.source = &s->gameObject();
        list.items.push_back(std::move(item));
    }
}

void PlaceLines(const Text& text, const TextLayoutResult& layout, const Placement& p, DrawItem& item) {
    // The alignment value counts row by row: 5 gives 5 / 3 = 1 (middle) and 5 % 3 = 2 (right).
    const int vertical = static_cast<int>(text.alignment) / 3;  // upper, middle, lower
    const int horizontal = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const float sx = std::abs(p.scale.x), sy = std::abs(p.scale.y);
    const double blockHeight = layout.height;
    // Measured down from the top of the box in local units: a block of 40 in a height of 100
    // starts at 30 when centred. A centred block taller than the box gets a negative top and
    // sticks out equally at both ends.
    const double top = vertical == 0 ? 0 : vertical == 1 ? (p.localSize.y - blockHeight) / 2 : p.localSize.y - blockHeight;
    item.textScale = sy;
    for (const TextLine& line : layout.lines) {
        const double left = horizontal == 0   ? 0
                            : horizontal == 1 ? (p.localSize.x - line.width) / 2
                                              : p.localSize.x - line.width;
        DrawTextLine placed;
        placed.line = line;
        placed.x = p.rect.x + static_cast<float>(left) * sx;
        // Text runs downwards but canvas y grows upwards, hence the subtraction. With rect y 200,
        // height 100, sy 1 and top 30, a line at y 0 has its top at 270.
        placed.top = p.rect.y + p.rect.height - static_cast<float>(top + line.y) * sy;
        placed.baseline = placed.top - static_cast<float>(line.ascent) * sy;
        item.lines.push_back(std::move(placed));
    }
}

void AddGraphic(const Graphic& g, const CanvasNode& node, int sortingOrder, const SpriteLibrary* library,
                DrawList& list) {
    DrawItem item;
    item.color = Tinted(g, node.group.alpha);
    if (item.color.a <= 0) return;
    item.rect = node.placement.rect;
    item.clipped = node.clipped;
    item.clip = node.clip;
    if (node.clipped) {
        const Rect visible = Intersect(node.clip, item.rect);
        if (visible.width <= 0 || visible.height <= 0) return;
    }
    item.sortingOrder = sortingOrder;
    item.rotation = node.placement.rotation;
    item.pivot = node.placement.pivot;
    item.source = node.object;

    if (const auto* image = dynamic_cast<const Image*>(&g)) {
        item.kind = DrawKind::Image;
        item.sprite = image->ActiveSprite();
        if (image->type == ImageType::Filled) {
            item.fill = {true, image->fillMethod, image->fillOrigin, image->fillClockwise,
                         std::clamp(image->fillAmount, 0.0f, 1.0f)};
            // The amount is already clamped, so a negative fillAmount also ends here.
            if (item.fill.amount <= 0) return;
        }
        if (image->preserveAspect && !item.sprite.empty() && library)
            item.rect = FitAspect(item.rect, library->NativeSize(item.sprite));
        // A mirrored chain (a portrait facing the other way) draws its pictures mirrored too.
        item.flipX = node.placement.scale.x < 0;
        item.flipY = node.placement.scale.y < 0;
    } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
        item.kind = DrawKind::Text;
        // Laid out for the unscaled width; PlaceLines applies the scale afterwards.
        const TextLayoutResult& layout = text->LayoutAt(node.placement.localSize.x);
        if (layout.lines.empty()) return;
        PlaceLines(*text, layout, node.placement, item);
        item.text = text->PlainText();
    } else {
        return;  // a graphic this list does not know how to draw
    }
    list.items.push_back(std::move(item));
}

bool AnyShown(const GameObject& object, std::string_view name) {
    if (!object.ActiveSelf() || object.PendingDestroy()) return false;
    // A match with zero alpha does not end the search: a child or a later object of the same name
    // may still count.
    if (object.name() == name && GroupStateOf(object).alpha > 0) return true;
    for (const auto& child : object.Children())
        if (AnyShown(*child, name)) return true;
    return false;
}

}  // namespace

DrawList BuildDrawList(Engine& engine) {
    DrawList list;
    // When this is null, world sprites are skipped and images keep their unfitted rect.
    const SpriteLibrary* library = engine.Service<SpriteLibrary>();
    if (Camera* camera = Camera::Main(engine)) {
        list.background = camera->backgroundColor;
        AddWorldSprites(engine, *camera, library, list);
    }
    for (const CanvasLayer& layer : WalkCanvases(engine)) {
        for (const CanvasNode& node : layer.nodes) {
            for (Graphic* g : node.object->GetComponents<Graphic>())
                if (g->IsActiveAndEnabled()) AddGraphic(*g, node, layer.sortingOrder, library, list);
        }
    }
    return list;
}

std::vector<std::string> VisibleTexts(Engine& engine) {
    std::vector<std::string> out;
    // The temporary list lives until the loop ends, so its texts can be moved out.
    for (DrawItem& item : BuildDrawList(engine).items)
        if (item.kind == DrawKind::Text) out.push_back(std::move(item.text));
    return out;
}

bool IsShown(Engine& engine, std::string_view objectName) {
    for (GameObject* root : SceneRoots(engine))
        if (AnyShown(*root, objectName)) return true;
    return false;
}

}  // namespace engine
