// The story commands of momentary effects: a toast banner, a device vibration and a timed visual
// effect. None of them waits: each lets the story go on at once and finishes on its own timer.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/localizable.h"
#include "flowchart/object_ref.h"

namespace game {

class Toast : public flowchart::Command, public flowchart::ILocalizable {
public:
    flowchart::ObjectRef toastTemplate;  // the chapter's ToastController
    float waitOnScreenTime = 2;          // seconds the banner stays down
    std::string heading;
    std::string body;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("toastTemplate", &Toast::toastTemplate),
                          engine::Field("waitOnScreenTime", &Toast::waitOnScreenTime),
                          engine::Field("heading", &Toast::heading), engine::Field("body", &Toast::body)};
    }

    std::string_view TypeName() const override { return "Toast"; }
    void OnEnter() override;
    std::string GetSummary() const override { return heading; }
    engine::Color GetButtonColor() const override { return {0.9f, 0.9f, 0.5f, 1}; }

    std::string GetStandardText() const override { return heading + ", " + body; }
    /// Replaces the heading only.
    void SetStandardText(std::string text) override { heading = std::move(text); }
    std::string GetDescription() const override { return heading; }
    std::string GetStringId() const override;

private:
    /// `text` as the banner shows it: the story's variables substituted, values as plain text.
    std::string ShownText(const std::string& text) const;
};

class Vibrate : public flowchart::Command {
public:
    float mDelay = 0;  // seconds before the device vibrates

    static constexpr auto Fields() { return std::tuple{engine::Field("mDelay", &Vibrate::mDelay)}; }
    std::string_view TypeName() const override { return "Vibrate"; }
    void OnEnter() override;
    engine::Color GetButtonColor() const override { return {0.5f, 0.9f, 0.9f, 1}; }
};

class PlayVFX : public flowchart::Command {
public:
    flowchart::ObjectRef VFX_;  // the effect component to play (content field "VFX")
    float delay = 1;            // seconds before the effect starts

    static constexpr auto Fields() {
        return std::tuple{engine::Field("VFX", &PlayVFX::VFX_), engine::Field("delay", &PlayVFX::delay)};
    }
    std::string_view TypeName() const override { return "PlayVFX"; }
    void OnEnter() override;
    std::string GetSummary() const override { return VFX_.Empty() ? "Error: no effect" : VFX_.name; }
    engine::Color GetButtonColor() const override { return {0.9f, 0.7f, 0.9f, 1}; }
};

}  // namespace game
