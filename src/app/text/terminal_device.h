// The device as seen from a terminal: the machine's facts, but links are shown to the player
// instead of being opened, since the terminal may be on another machine (ssh) with no browser.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/device.h"

namespace app::text {

class TerminalDevice final : public engine::Device {
public:
    /// `showLink` receives every link the game asks to open that the device would accept.
    explicit TerminalDevice(std::function<void(const std::string&)> showLink) : showLink_(std::move(showLink)) {}

    std::string PlatformName() const override { return machine_.PlatformName(); }
    std::string DeviceModel() const override { return machine_.DeviceModel(); }
    std::string OperatingSystem() const override { return machine_.OperatingSystem(); }
    engine::Reachability InternetReachability() const override { return machine_.InternetReachability(); }
    void Vibrate() override {}
    void SetKeepScreenOn(bool on) override { keepScreenOn_ = on; }
    bool KeepScreenOn() const override { return keepScreenOn_; }
    /// Refuses what the real device refuses (see IsOpenableUrl); shows the rest.
    bool OpenUrl(std::string_view url) override;
    engine::Acceleration Accelerometer() const override { return {}; }

private:
    engine::SystemDevice machine_;
    std::function<void(const std::string&)> showLink_;
    bool keepScreenOn_ = false;
};

}  // namespace app::text
