#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Device.h"
#include "platform/Launcher.h"
#include "platform/Preferences.h"

namespace velmora {

class AdNetwork;
class AnalyticsService;
class CrashReporter;
class DeepLinks;
class Haptics;
class LocalNotifications;
class PushService;
class Store;

/// One of the device's services: its desktop form, made on first use, unless another was put in its place.
template <class Interface>
class DeviceService {
public:
    using Factory = std::shared_ptr<Interface> (*)();

    constexpr explicit DeviceService(Factory make) : _make(make) {}

    Interface* operator->() { return &**this; }
    Interface& operator*() {
        if (!_service) _service = _make();
        return *_service;
    }
    /// With none, the desktop form is made anew, as after a restart.
    void Replace(std::shared_ptr<Interface> service) { _service = std::move(service); }

private:
    Factory _make;
    std::shared_ptr<Interface> _service;
};

/// The device as the game sees it, set up from the configuration. Main thread only.
struct DeviceServices {
    /// Made when it is missing.
    static std::filesystem::path DataFolder();
    /// The same from run to run.
    static std::string DeviceId();
    /// The regional format's language tag; the language chosen in the game does not change it.
    static std::string Locale();
    static std::string AppVersion() { return Device::AppVersion; }

    static DeviceService<Preferences> Prefs;
    static DeviceService<Launcher> Launch;
    static DeviceService<ShareSheet> Sharing;
    static DeviceService<DeepLinks> Links;
    static DeviceService<Haptics> Vibration;
    static DeviceService<LocalNotifications> Reminders;
    static DeviceService<PushService> Push;
    static DeviceService<AnalyticsService> Analytics;
    static DeviceService<CrashReporter> Crashes;
    static DeviceService<Store> Billing;
    static DeviceService<AdNetwork> Ads;
};

}  // namespace velmora
