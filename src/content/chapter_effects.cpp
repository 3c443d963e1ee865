// The chapter's effect objects: what each looks like and how long it stays on.
#include "content/chapter_effects.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "story/effect_components.h"
#include "story/effect_motion.h"

namespace game {
namespace {

struct EffectLook {
    const char* name;     // the object the story names
    EffectKind kind;
    const char* caption;  // what the text front ends say is on screen
    const char* sprite;   // empty: plain rects
    engine::Color color;
    float seconds;        // how long it stays on
};

// Weather stays on through a scene's worth of reading; a flash or a flare is a moment.
constexpr EffectLook kEffects[] = {
    {"Rain", EffectKind::Rain, "rain", "", {0.78f, 0.86f, 1.0f, 0.75f}, 14},
    {"Snow", EffectKind::Snow, "snow", "fx_flake", {1, 1, 1, 1}, 14},
    {"Mist", EffectKind::Mist, "mist", "fx_mist", {0.86f, 0.89f, 0.96f, 1}, 14},
    {"Sparkles", EffectKind::Sparkles, "sparkles", "fx_spark", {1.0f, 0.93f, 0.62f, 1}, 2.5f},
    {"Flash", EffectKind::Flash, "a flash", "", {1, 1, 1, 0.92f}, 0.6f},
    {"LampFlare", EffectKind::Flare, "the lamp flares", "fx_glow", {1.0f, 0.86f, 0.55f, 1}, 3},
};

}  // namespace

const std::vector<std::string>& ChapterEffectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const EffectLook& look : kEffects) out.emplace_back(look.name);
        return out;
    }();
    return names;
}

void BuildChapterEffects(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("Effects");
    // The stage's order: built after it, the effects draw over the characters, under the box.
    root.AddComponent<engine::Canvas>().sortingOrder = 1;
    std::uint32_t seed = 1;
    for (const EffectLook& look : kEffects) {
        // The effect's timer lives on an object that stays on; what it shows is a child, whose
        // pieces are made when it first shows: a chapter that never rains carries no raindrops.
        engine::GameObject& holder = root.CreateChild(look.name);
        holder.Rect().Stretch();
        engine::GameObject& shown = holder.CreateChild(std::string(look.name) + "Pieces");
        shown.Rect().Stretch();
        auto& motion = shown.AddComponent<EffectMotion>();
        motion.kind = look.kind;
        motion.caption = look.caption;
        motion.sprite = look.sprite;
        motion.color = look.color;
        motion.lifetime = look.seconds;
        motion.seed = seed++;
        shown.SetActive(false);
        auto& vfx = holder.AddComponent<VFX>();
        vfx.duration = look.seconds;
        vfx.objectToTunOnOff = &shown;
    }
}

}  // namespace game
