// The phone as the browser shows it: platform "Web", the browser's description of itself, being
// online, vibration, the screen kept on and links, all through the browser. Tilt needs a
// permission prompt there, so it reports no accelerometer, as a desktop without a sensor does.
#pragma once

#include <string>

#include "engine/device.h"

namespace app::web {

class BrowserDevice final : public engine::Device {
public:
    std::string PlatformName() const override { return "Web"; }
    std::string DeviceModel() const override;
    std::string OperatingSystem() const override;
    engine::Reachability InternetReachability() const override;
    void Vibrate() override;
    void SetKeepScreenOn(bool on) override;
    bool KeepScreenOn() const override { return keepScreenOn_; }
    /// Opens the link in a new tab; refuses the links the other devices refuse.
    bool OpenUrl(std::string_view url) override;
    engine::Acceleration Accelerometer() const override { return acceleration_; }
    void SetAccelerometer(engine::Acceleration acceleration) override { acceleration_ = acceleration; }

private:
    bool keepScreenOn_ = false;
    engine::Acceleration acceleration_{};
};

}  // namespace app::web
