// Where each piece of a visual effect is at a moment, and the component that moves them.
#include "story/effect_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_layout.h"

namespace game {
namespace {

// Computes where the pieces of a visual effect are from the elapsed time, the piece's number and a
// seed, so no position is carried from frame to frame. PlaceEffectPiece picks the formula for the
// kind, and EffectFade gives the opacity shared by the whole effect. EffectMotion makes one child
// image per piece, sets its clock to 0 when enabled and adds the frame time in Update; Place then
// writes the results to the images.
constexpr float kWidth = engine::kCanvasWidth;
constexpr float kHeight = engine::kCanvasHeight;
constexpr double kRainLean = -12;  // degrees: the wind drives the rain from the upper right, as the art draws it

// A number in [0, 1) that depends only on its arguments: each piece keeps its own.
float Random(std::uint32_t seed, int index, std::uint32_t salt) {
    std::uint32_t h = seed * 0x9E3779B9u ^ (static_cast<std::uint32_t>(index) + 0x7F4A7C15u) * 0x85EBCA6Bu ^ salt * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Only 24 bits are kept because a float holds them exactly: the largest result is
    // 16777215/16777216, below 1. Converting all 32 bits could round up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// How far a piece has fallen through a band of `span`, starting at a place of its own.
double Fallen(double start, double speed, double seconds, double span) {
    // The remainder brings a piece back to the top once it has crossed the band. With span 1000,
    // start 0.5 and speed 200, after 4 seconds 500 + 800 = 1300 wraps to 300.
    return std::fmod(start * span + speed * seconds, span);
}

EffectPiece Raindrop(int i, double t, std::uint32_t seed) {
    const double span = kHeight + 160;
    const double fallen = Fallen(Random(seed, i, 1), 1700 + 700 * Random(seed, i, 2), t, span);
    const double lean = std::tan(kRainLean * std::numbers::pi / 180);
    const float length = 60 + 50 * Random(seed, i, 3);
    EffectPiece p;
    // The lean's tangent is negative, so a drop moves left as it falls. The extra 480 starts some
    // drops beyond the right edge, to fill the side the slant would leave empty. Streaks are at
    // most 110 long, so the 80 units above and below the canvas hide the wrap.
    p.centre = {static_cast<float>((kWidth + 480) * Random(seed, i, 4) + fallen * lean),
                static_cast<float>(kHeight + 80 - fallen)};
    p.size = {4, length};
    p.rotation = static_cast<float>(kRainLean);
    p.alpha = 0.35f + 0.35f * Random(seed, i, 5);
    return p;
}

EffectPiece Snowflake(int i, double t, std::uint32_t seed) {
    const double span = kHeight + 80;
    const double fallen = Fallen(Random(seed, i, 1), 55 + 90 * Random(seed, i, 2), t, span);
    const double sway = 34 * std::sin(t * (0.6 + 0.5 * Random(seed, i, 3)) + 6.3 * Random(seed, i, 4));
    const float size = 10 + 18 * Random(seed, i, 5);
    EffectPiece p;
    // Adding kWidth keeps the dividend positive when the sway, up to 34 either way, pulls a flake
    // left of 0; fmod would otherwise return a negative place.
    p.centre = {static_cast<float>(std::fmod(kWidth * Random(seed, i, 6) + sway + 18 * t + kWidth, kWidth)),
                static_cast<float>(kHeight + 40 - fallen)};
    p.size = {size, size};
    p.alpha = 0.6f + 0.35f * Random(seed, i, 7);
    return p;
}

EffectPiece MistBank(int i, double t, std::uint32_t seed) {
    const float width = 900 + 500 * Random(seed, i, 1);
    const double drift = (i % 2 == 0 ? 1 : -1) * (14 + 16 * Random(seed, i, 2));
    const double span = kWidth + width;
    double x = std::fmod(span * Random(seed, i, 3) + drift * t, span);
    // Odd banks drift left, and fmod keeps the sign of its dividend, so a negative remainder is
    // moved up by one span. Subtracting half the width below puts the wrap where the bank is
    // wholly off the canvas.
    if (x < 0) x += span;
    EffectPiece p;
    p.centre = {static_cast<float>(x - width / 2), 180 + 1000 * Random(seed, i, 4)};
    p.size = {width, width * 0.42f};
    p.alpha = static_cast<float>(0.42 + 0.12 * std::sin(t * 0.5 + 6.3 * Random(seed, i, 5)));
    return p;
}

EffectPiece Sparkle(int i, double t, std::uint32_t seed) {
    const double period = 0.8 + 0.5 * Random(seed, i, 1);
    const double cycle = t / period + Random(seed, i, 2);
    const double phase = cycle - std::floor(cycle);
    // Each twinkle comes up at a new place of the sparkles' field, and rises a little as it fades.
    const int round = static_cast<int>(std::floor(cycle));
    // The salt changes with the round, giving a new place per twinkle. With period 1 and offset
    // 0.25, second 1 gives cycle 1.25: round 1, phase 0.25, salt 7932.
    const std::uint32_t place = static_cast<std::uint32_t>(round) * 7919u + 13u;
    // Zero at both ends of a cycle, so size and opacity have vanished when the place jumps.
    const float grow = static_cast<float>(std::sin(std::numbers::pi * phase));
    const float size = (34 + 44 * Random(seed, i, 3)) * grow;
    EffectPiece p;
    p.centre = {140 + (kWidth - 280) * Random(seed, i, place), static_cast<float>(640 + 880 * Random(seed, i, place + 1) + 60 * phase)};
    p.size = {size, size};
    p.rotation = static_cast<float>(90 * phase);
    p.alpha = grow;
    return p;
}

EffectPiece Flare(int i, double t) {
    // A core and a wide halo about the lamp's place high on the screen, breathing slowly.
    const double breath = 1 + 0.08 * std::sin(t * 2.4);
    // Starts at 35 percent of full size and reaches it after 0.585 seconds; the breath then varies
    // it by 8 percent either way.
    const float size = static_cast<float>((i == 0 ? 380 : 1100) * std::min(1.0, 0.35 + t / 0.9) * breath);
    EffectPiece p;
    p.centre = {kWidth / 2, kHeight * 0.76f};
    p.size = {size, size};
    p.alpha = i == 0 ? 0.95f : 0.55f;
    return p;
}

}  // namespace

int EffectPieceCount(EffectKind kind) {
    switch (kind) {
        case EffectKind::Rain: return 90;
        case EffectKind::Snow: return 70;
        case EffectKind::Mist: return 7;
        case EffectKind::Sparkles: return 26;
        case EffectKind::Flash: return 1;
        case EffectKind::Flare: return 2;
    }
    return 0;
}

EffectPiece PlaceEffectPiece(EffectKind kind, int index, double seconds, std::uint32_t seed) {
    switch (kind) {
        case EffectKind::Rain: return Raindrop(index, seconds, seed);
        case EffectKind::Snow: return Snowflake(index, seconds, seed);
        case EffectKind::Mist: return MistBank(index, seconds, seed);
        case EffectKind::Sparkles: return Sparkle(index, seconds, seed);
        case EffectKind::Flare: return Flare(index, seconds);
        // A flash is one still piece covering the canvas; its change over time comes from
        // EffectFade alone.
        case EffectKind::Flash: break;
    }
    return {{kWidth / 2, kHeight / 2}, {kWidth, kHeight}, 0, 1};
}

float EffectFade(EffectKind kind, double seconds, double lifetime) {
    if (seconds < 0 || seconds >= lifetime || lifetime <= 0) return 0;
    if (kind == EffectKind::Flash) {  // all at once, then gone quickly
        const double left = 1 - seconds / lifetime;
        return static_cast<float>(left * left);
    }
    // With lifetime 4, the fade is 0.5 both at 0.25 seconds and at 3.6. Lifetimes under 1.3
    // seconds never reach 1, because the two ramps overlap.
    const double in = std::min(1.0, seconds / 0.5), out = std::min(1.0, (lifetime - seconds) / 0.8);
    return static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0));
}

float EffectMotion::Shown() const {
    return IsActiveAndEnabled() ? EffectFade(kind, elapsed_, lifetime) : 0;
}

void EffectMotion::Awake() { MakePieces(); }

void EffectMotion::MakePieces() {
    // Later changes to caption or sprite don't reach pieces already made, nor does a new kind
    // change their number; color, seed and lifetime are read on each Place.
    if (!pieces_.empty()) return;
    for (int i = 0, n = EffectPieceCount(kind); i < n; ++i) {
        engine::GameObject& piece = gameObject().CreateChild(caption + " " + std::to_string(i + 1));
        engine::RectTransform& rect = piece.Rect();
        rect.anchorMin = rect.anchorMax = {0, 0};  // placed from the canvas's lower left
        auto& image = piece.AddComponent<engine::Image>();
        image.sprite = sprite;
        image.raycastTarget = false;
        pieces_.emplace_back(&image);
    }
}

void EffectMotion::OnEnable() {
    elapsed_ = 0;
    // Placed right away, so the object doesn't come on with the picture it was hidden with.
    Place();
}

void EffectMotion::Update() {
    elapsed_ += GetEngine().GetTime().deltaTime;
    Place();
}

void EffectMotion::Place() {
    const float fade = EffectFade(kind, elapsed_, lifetime);
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        engine::Image* image = pieces_[i].Get();
        // A piece destroyed elsewhere is skipped, and the others keep their index and so their own
        // path.
        if (!image) continue;
        const EffectPiece p = PlaceEffectPiece(kind, static_cast<int>(i), elapsed_, seed);
        engine::RectTransform& rect = image->gameObject().Rect();
        rect.anchoredPosition = p.centre;
        rect.sizeDelta = p.size;
        rect.localRotation = p.rotation;
        image->color = {color.r, color.g, color.b, color.a * p.alpha * fade};
    }
}

}  // namespace game
