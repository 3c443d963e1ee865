// Owns the facts and services of the device the game runs on (platform, model, network,
// vibration, screen sleep, links, tilt) behind one interface: the real machine, or a
// deterministic stand-in that records what the game asked of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

struct Acceleration {
    float x = 0;
    float y = 0;
    float z = 0;
};

/// True for links the device may hand to its handler: http, https and mailto, with no control
/// characters. Anything else could start an arbitrary program, so it is refused.
bool IsOpenableUrl(std::string_view url);

class Device {
public:
    virtual ~Device() = default;

    /// "Android", "IPhonePlayer", "LinuxPlayer", "OSXPlayer", "WindowsPlayer", ...
    virtual std::string PlatformName() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual Reachability InternetReachability() const = 0;
    virtual void Vibrate() = 0;
    virtual void SetKeepScreenOn(bool on) = 0;
    virtual bool KeepScreenOn() const = 0;
    /// Hands `url` to the system's handler. False, with a warning line, when the link is refused
    /// (see IsOpenableUrl) or no handler could be started.
    virtual bool OpenUrl(std::string_view url) = 0;
    /// The device's acceleration in g (a phone held upright reads about (0, -1, 0)); all zero
    /// when the device has no accelerometer.
    virtual Acceleration Accelerometer() const = 0;
    /// Where the device has no sensor of its own (a desktop), the front end feeds a stand-in
    /// tilt here, which Accelerometer() then reports. Devices with a real sensor ignore it.
    virtual void SetAccelerometer(Acceleration /*acceleration*/) {}
};

/// The machine the program runs on. Reachability is read from the network interfaces (nothing
/// is sent); links go to `opener` ("xdg-open" by default) started directly, with the link as its
/// one argument and never through a shell.
class SystemDevice final : public Device {
public:
    explicit SystemDevice(std::string opener = "xdg-open");

    std::string PlatformName() const override;
    std::string DeviceModel() const override;
    std::string OperatingSystem() const override;
    Reachability InternetReachability() const override;
    void Vibrate() override {}
    void SetKeepScreenOn(bool on) override { keepScreenOn_ = on; }
    bool KeepScreenOn() const override { return keepScreenOn_; }
    bool OpenUrl(std::string_view url) override;
    /// A desktop has no accelerometer: the tilt is what the front end last set (none at first).
    Acceleration Accelerometer() const override { return acceleration_; }
    void SetAccelerometer(Acceleration acceleration) override { acceleration_ = acceleration; }

private:
    std::string opener_;
    Acceleration acceleration_;
    bool keepScreenOn_ = false;
};

/// A device for tests and headless runs: every fact is settable, every request is recorded,
/// and nothing leaves the process.
class HeadlessDevice final : public Device {
public:
    std::string PlatformName() const override { return platformName_; }
    std::string DeviceModel() const override { return deviceModel_; }
    std::string OperatingSystem() const override { return operatingSystem_; }
    Reachability InternetReachability() const override { return reachability_; }
    void Vibrate() override { ++vibrations_; }
    void SetKeepScreenOn(bool on) override { keepScreenOn_ = on; }
    bool KeepScreenOn() const override { return keepScreenOn_; }
    /// Records an accepted link instead of opening it; refuses the same links the real device does.
    bool OpenUrl(std::string_view url) override;
    Acceleration Accelerometer() const override { return acceleration_; }

    void SetPlatformName(std::string name) { platformName_ = std::move(name); }
    void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }
    void SetOperatingSystem(std::string system) { operatingSystem_ = std::move(system); }
    void SetInternetReachability(Reachability reachability) { reachability_ = reachability; }
    void SetAccelerometer(Acceleration acceleration) override { acceleration_ = acceleration; }

    int Vibrations() const { return vibrations_; }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

private:
    std::string platformName_ = "Android";
    std::string deviceModel_ = "Headless";
    std::string operatingSystem_ = "Headless OS";
    Reachability reachability_ = Reachability::ViaLocalAreaNetwork;
    Acceleration acceleration_;
    int vibrations_ = 0;
    bool keepScreenOn_ = false;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
