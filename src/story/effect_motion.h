// Owns the motion of a visual effect's pieces: rain streaks, snowflakes, mist, sparkles, a flash
// and a lamp's flare, each piece an image below the effect's object, placed every frame from the
// time since the effect came on. The same time gives the same picture, in any front end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/image.h"

namespace game {

enum class EffectKind { Rain, Snow, Mist, Sparkles, Flash, Flare };

/// Where one piece of an effect is at a moment: its centre on the canvas (from the lower left),
/// size, turn in degrees and opacity before the effect's own fade.
struct EffectPiece {
    engine::Vec2 centre;
    engine::Vec2 size;
    float rotation = 0;
    float alpha = 1;
};

/// Pieces an effect of this kind is made of.
int EffectPieceCount(EffectKind kind);
/// Piece `index` of an effect `seconds` after it came on. Pure: no state, no clock.
EffectPiece PlaceEffectPiece(EffectKind kind, int index, double seconds, std::uint32_t seed);
/// The effect's own fade: up over its first moments, down over its last, 0 past `lifetime`.
float EffectFade(EffectKind kind, double seconds, double lifetime);

/// Put on the object an effect shows and hides: it makes its pieces when first woken and moves
/// them while active. A reader's caption ("rain") tells the text front ends what is on screen.
class EffectMotion final : public engine::Component {
public:
    EffectKind kind = EffectKind::Rain;
    std::string caption;      // "rain", "lamp flare", ...
    std::string sprite;       // a piece's picture; empty draws a plain rect in `color`
    engine::Color color{1, 1, 1, 1};
    double lifetime = 4;      // seconds from showing to hiding (the effect's duration)
    std::uint32_t seed = 1;

    /// Seconds since the effect was last shown.
    double Elapsed() const { return elapsed_; }
    /// How much of the effect shows now: 0 when hidden or faded out, up to 1.
    float Shown() const;
    /// Makes the pieces (once; waking the object makes them too).
    void MakePieces();
    const std::vector<engine::Weak<engine::Image>>& Pieces() const { return pieces_; }
    std::string TypeName() const override { return "EffectMotion"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Place();

    std::vector<engine::Weak<engine::Image>> pieces_;
    double elapsed_ = 0;
};

}  // namespace game
