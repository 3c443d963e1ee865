// Owns the FadeToView command: fades the screen out and in while the camera jumps to a view.
// OnEnter and the arrival step are virtual so a game can hold its own effects still meanwhile.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/json_record.h"
#include "engine/math.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace engine {
class Camera;
}

namespace flowchart {

class FadeToView : public Command {
public:
    float duration = 1;
    bool fadeOut = true;  // fade the screen out first; else it covers at once and only fades in
    ObjectRef targetView;
    bool waitUntilFinished = true;
    engine::Color fadeColor = engine::Color::Black();
    std::string fadeTexture;  // a sprite to fade to; "" fades to fadeColor
    ObjectRef targetCamera;   // none: the main camera

    static constexpr auto Fields() {
        return std::tuple{engine::Field("duration", &FadeToView::duration),
                          engine::Field("fadeOut", &FadeToView::fadeOut),
                          engine::Field("targetView", &FadeToView::targetView),
                          engine::Field("waitUntilFinished", &FadeToView::waitUntilFinished),
                          engine::Field("fadeColor", &FadeToView::fadeColor),
                          engine::Field("fadeTexture", &FadeToView::fadeTexture),
                          engine::Field("targetCamera", &FadeToView::targetCamera)};
    }

    std::string_view TypeName() const override { return "FadeToView"; }
    /// Fades when both camera and view are there (else goes on at once); goes on when the fade
    /// arrives, or at once when not waiting.
    void OnEnter() override;
    std::string GetSummary() const override { return targetView.Empty() ? "Error: No view selected" : targetView.name; }
    engine::Color GetButtonColor() const override { return {0.85f, 0.95f, 0.85f, 1}; }

protected:
    engine::Camera* FindCamera() const;
    /// Starts the fade through the camera manager (the part of OnEnter a game keeps).
    void StartFade();
    /// The screen is clear again on the view: goes on when the command waits.
    virtual void OnArrived();

private:
    std::function<void()> continueArrival_;
};

}  // namespace flowchart

// A colour in content is [r, g, b] or [r, g, b, a], components from 0 to 1.
template <>
struct engine::json::Codec<engine::Color> {
    static nlohmann::ordered_json ToJson(const engine::Color& c) {
        return nlohmann::ordered_json::array({c.r, c.g, c.b, c.a});
    }
    template <class Json>
    static bool FromJson(const Json& j, engine::Color& out, std::string& error) {
        const bool shape = j.is_array() && (j.size() == 3 || j.size() == 4);
        if (!shape || !std::all_of(j.begin(), j.end(), [](const auto& v) { return v.is_number(); })) {
            error = "expected [r, g, b] or [r, g, b, a] with components from 0 to 1";
            return false;
        }
        out = {j[0].template get<float>(), j[1].template get<float>(), j[2].template get<float>(),
               j.size() == 4 ? j[3].template get<float>() : 1.0f};
        return true;
    }
};
