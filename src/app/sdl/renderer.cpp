#include "app/sdl/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/font.h"
#include "engine/ui/image.h"

namespace app::sdl {
namespace {

Uint8 Byte(float component) {
    if (!(component > 0)) return 0;
    return static_cast<Uint8>(std::lround(std::min(component, 1.0f) * 255));
}

SDL_Color ToBytes(const engine::Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A point of a fill's shape in the image's own unit square: u to the right, v upwards.
struct UnitPoint {
    float u;
    float v;
};

// Where a radial sweep starts: the bottom, right, top or left middle of the image.
double RadialStart(int origin) {
    constexpr double kQuarter = std::numbers::pi / 2;
    switch (origin) {
        case static_cast<int>(engine::RadialOrigin::Right): return 0;
        case static_cast<int>(engine::RadialOrigin::Top): return kQuarter;
        case static_cast<int>(engine::RadialOrigin::Left): return 2 * kQuarter;
        default: return -kQuarter;
    }
}

// The point of the square's edge straight out from its centre at `angle`.
UnitPoint EdgePoint(double angle) {
    const double x = std::cos(angle), y = std::sin(angle);
    const double t = 1 / std::max(std::abs(x), std::abs(y));
    return {static_cast<float>((x * t + 1) / 2), static_cast<float>((y * t + 1) / 2)};
}

// The filled part of a radial fill as a fan around the centre: the sweep's two ends and every
// corner of the square passed on the way, so the edges between them are exact.
std::vector<UnitPoint> RadialFan(const engine::DrawFill& fill) {
    constexpr double kTurn = 2 * std::numbers::pi;
    const double start = RadialStart(fill.origin);
    const double sweep = static_cast<double>(fill.amount) * kTurn;
    const double direction = fill.clockwise ? -1 : 1;  // clockwise as seen, with y upwards
    std::vector<double> steps{0};
    for (int corner = 0; corner < 4; ++corner) {
        const double angle = std::numbers::pi / 4 + corner * std::numbers::pi / 2;
        double along = std::fmod(direction * (angle - start), kTurn);
        if (along < 0) along += kTurn;
        if (along > 0 && along < sweep) steps.push_back(along);
    }
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    std::vector<UnitPoint> fan{{0.5f, 0.5f}};
    for (double along : steps) fan.push_back(EdgePoint(start + direction * along));
    return fan;
}

// An item's rotation on the screen: the pivot as a screen point, the angle as SDL turns (degrees
// clockwise as seen; the draw list's are counter-clockwise).
struct ScreenTurn {
    SDL_FPoint pivot{};
    double clockwise = 0;
    bool turned = false;
};

ScreenTurn TurnOf(const engine::DrawItem& item, const CanvasView& view) {
    const bool turned = std::fmod(item.rotation, 360.0f) != 0;
    return {{view.ScreenX(item.pivot.x), view.ScreenY(item.pivot.y)}, -static_cast<double>(item.rotation), turned};
}

// A screen point turned as the item is (y grows downwards on the screen).
SDL_FPoint Turned(SDL_FPoint p, const ScreenTurn& turn) {
    if (!turn.turned) return p;
    const double radians = turn.clockwise * std::numbers::pi / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    const double dx = p.x - turn.pivot.x, dy = p.y - turn.pivot.y;
    return {turn.pivot.x + static_cast<float>(dx * c - dy * s), turn.pivot.y + static_cast<float>(dx * s + dy * c)};
}

// Where SDL turns a destination rect about: the pivot, from the rect's top-left corner.
SDL_FPoint CentreIn(const SDL_FRect& dst, const ScreenTurn& turn) {
    return {turn.pivot.x - dst.x, turn.pivot.y - dst.y};
}

}  // namespace

bool ParseHexColor(std::string_view text, engine::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    std::array<float, 4> parts{1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

Renderer::Renderer(SDL_Renderer* renderer, const engine::SpriteLibrary* sprites, const engine::FreeTypeFonts* fonts,
                   std::filesystem::path spriteCache)
    : renderer_(renderer), fonts_(fonts), sprites_(renderer, sprites, std::move(spriteCache)), texts_(renderer) {}

std::size_t Renderer::FirstShown(const engine::DrawList& list, const CanvasView& view) {
    const ScreenRect port = view.Viewport();
    auto covers = [&port](const ScreenRect& r) {
        return r.x <= port.x && r.y <= port.y && r.x + r.w >= port.x + port.w && r.y + r.h >= port.y + port.h;
    };
    for (std::size_t i = list.items.size(); i-- > 0;) {
        const engine::DrawItem& item = list.items[i];
        if (item.kind == engine::DrawKind::Text || ToBytes(item.color).a != 255) continue;
        if (std::fmod(item.rotation, 360.0f) != 0) continue;  // a turned rect leaves corners bare
        if (item.fill.filled && item.fill.amount < 1) continue;
        const ScreenRect r = view.ToScreen(item.rect);
        if (!covers(r) || (item.clipped && !covers(view.ToScreen(item.clip)))) continue;
        // Asking a sprite whether it is opaque loads it: only items drawn anyway are asked.
        if (item.sprite.empty() || sprites_.Opaque(item.sprite, r.w, r.h)) return i;
    }
    return 0;
}

void Renderer::Draw(const engine::DrawList& list, const CanvasView& view) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    const ScreenRect port = view.Viewport();
    const SDL_Color background = ToBytes(list.background);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    const SDL_FRect canvas{port.x, port.y, port.w, port.h};
    SDL_RenderFillRectF(renderer_, &canvas);

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    sprites_.SetScale(view.Scale());
    // The splash covers the catalogue while it loads: what it hides costs nothing until it shows.
    for (std::size_t i = FirstShown(list, view); i < list.items.size(); ++i) {
        const engine::DrawItem& item = list.items[i];
        SetClip(item, view);
        if (item.kind == engine::DrawKind::Text) {
            DrawText(item, view);
        } else {
            DrawImage(item, view);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::SetClip(const engine::DrawItem& item, const CanvasView& view) {
    ScreenRect area = view.Viewport();
    if (item.clipped) {
        const ScreenRect clip = view.ToScreen(item.clip);
        const float left = std::max(area.x, clip.x), top = std::max(area.y, clip.y);
        const float right = std::min(area.x + area.w, clip.x + clip.w);
        const float bottom = std::min(area.y + area.h, clip.y + clip.h);
        area = {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
    }
    const int x = static_cast<int>(std::floor(area.x)), y = static_cast<int>(std::floor(area.y));
    SDL_Rect rect{x, y, static_cast<int>(std::ceil(area.x + area.w)) - x, static_cast<int>(std::ceil(area.y + area.h)) - y};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void Renderer::DrawImage(const engine::DrawItem& item, const CanvasView& view) {
    const ScreenRect r = view.ToScreen(item.rect);
    if (!(r.w > 0 && r.h > 0)) return;
    SDL_Texture* texture = nullptr;
    if (!item.sprite.empty()) {
        texture = sprites_.Get(item.sprite, r.w, r.h);
        if (!texture) return;  // reported once by the texture cache
    }
    const ScreenTurn turn = TurnOf(item, view);
    if ((item.fill.filled && item.fill.amount < 1) || (!texture && turn.turned)) {
        DrawFilled(item, r, texture, view);  // a turned plain rect is a filled one, filled whole
        return;
    }
    const SDL_Color c = ToBytes(item.color);
    const SDL_FRect dst{r.x, r.y, r.w, r.h};
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    const SDL_FPoint centre = CentreIn(dst, turn);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, turn.turned ? turn.clockwise : 0, turn.turned ? &centre : nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void Renderer::DrawFilled(const engine::DrawItem& item, const ScreenRect& r, SDL_Texture* texture,
                          const CanvasView& view) {
    const engine::DrawFill& fill = item.fill;
    const float a = fill.filled ? fill.amount : 1;
    std::vector<UnitPoint> shape;
    switch (fill.method) {
        case engine::FillMethod::Horizontal: {
            const float from = fill.origin == static_cast<int>(engine::FillOrigin::Right) ? 1 - a : 0;
            shape = {{from, 0}, {from + a, 0}, {from + a, 1}, {from, 1}};
            break;
        }
        case engine::FillMethod::Vertical: {
            const float from = fill.origin == static_cast<int>(engine::FillOrigin::Top) ? 1 - a : 0;
            shape = {{0, from}, {1, from}, {1, from + a}, {0, from + a}};
            break;
        }
        case engine::FillMethod::Radial360:
            shape = RadialFan(fill);
            break;
    }
    if (shape.size() < 3) return;

    const SDL_Color c = ToBytes(item.color);
    const ScreenTurn turn = TurnOf(item, view);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(shape.size());
    for (const UnitPoint& p : shape) {
        // Texture rows run downwards, the unit square's v upwards.
        const SDL_FPoint at = Turned({r.x + p.u * r.w, r.y + (1 - p.v) * r.h}, turn);
        vertices.push_back({at, c, {p.u, 1 - p.v}});
    }
    std::vector<int> indices;
    // A quad is a fan around its first corner; a radial fill fans around the centre.
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::DrawText(const engine::DrawItem& item, const CanvasView& view) {
    if (!fonts_) return;
    const float scale = item.textScale * view.Scale();
    const ScreenTurn turn = TurnOf(item, view);
    for (const engine::DrawTextLine& placed : item.lines) {
        const float baseline = view.ScreenY(placed.baseline);
        for (const engine::TextRun& run : placed.line.runs) {
            if (run.text.find_first_not_of(' ') == std::string::npos) continue;
            const std::string* file = fonts_->FontFile(run.style);
            const int pixels = static_cast<int>(std::lround(static_cast<float>(run.style.size) * scale));
            if (!file || pixels < 1) continue;
            const TextTextures::Run* drawn = texts_.Get(*file, pixels, run.text);
            if (!drawn) continue;

            // Hinting makes a run a pixel or two wider or narrower at the drawn size than the
            // layout measured at its own size; stretch it back so it ends where it was measured.
            float width = static_cast<float>(drawn->width);
            const float measured = static_cast<float>(run.width) * scale;
            if (std::abs(measured - width) > 1 && measured > width * 0.85f && measured < width * 1.15f) width = measured;
            const SDL_FRect dst{view.ScreenX(placed.x + static_cast<float>(run.x) * item.textScale),
                                baseline - static_cast<float>(drawn->ascent), width,
                                static_cast<float>(drawn->height)};

            engine::Color color = item.color;
            engine::Color own;
            if (!run.color.empty() && ParseHexColor(run.color, own)) color = {own.r, own.g, own.b, own.a * item.color.a};
            const SDL_Color c = ToBytes(color);
            SDL_SetTextureColorMod(drawn->texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(drawn->texture, c.a);
            if (turn.turned) {
                const SDL_FPoint centre = CentreIn(dst, turn);
                SDL_RenderCopyExF(renderer_, drawn->texture, nullptr, &dst, turn.clockwise, &centre, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(renderer_, drawn->texture, nullptr, &dst);
            }
        }
    }
}

}  // namespace app::sdl
