/*
 * Decides where the game's files live and which desktop form each device service takes. The
 * service objects hold just a factory at start-up; the first use runs it, so the configuration has
 * to be in place by then. A service that keeps a file gets its path through one helper, which also
 * sees to the folder.
 */
#include "core/DeviceServices.h"

#include <cstdlib>

#include "core/BuildSettings.h"
#include "platform/AdNetwork.h"
#include "platform/DeepLinks.h"
#include "platform/Haptics.h"
#include "platform/Notifications.h"
#include "platform/Reporting.h"
#include "platform/Store.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

/// The data folder of a run that was given none.
struct ScratchFolder {
    // The error code keeps a failed removal from throwing out of a destructor.
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }

    const fs::path Path = fs::temp_directory_path() / ("velmora-" + Device::NewId());
};

fs::path DataFile(const char* name) {
    return DeviceServices::DataFolder() / name;
}

bool UseDesktop() {
    return Configuration::Current().UseDesktopPrograms;
}

// Interface can't be deduced and is named by the caller; Form is the class that is really built.
// The shared pointer remembers Form for the deletion.
template <class Interface, class Form = Interface, class... Args>
std::shared_ptr<Interface> Make(Args&&... args) {
    return std::make_shared<Form>(std::forward<Args>(args)...);
}

}  // namespace

fs::path DeviceServices::DataFolder() {
    // Read anew on each call, but a service that is already made keeps the path it was given.
    fs::path folder = Configuration::Current().DataFolder;
    if (folder.empty()) {
        // Made once, by the first call that finds no folder configured, so that all later ones
        // share it. It is removed at a normal exit, but not after an abort.
        static const ScratchFolder scratch;
        folder = scratch.Path;
    }
    // A folder that cannot be made shows itself when a file in it is written.
    std::error_code ignored;
    // True only when the folder was newly made, so an existing one keeps its permissions. A new
    // one is open to its owner alone.
    if (fs::create_directories(folder, ignored)) fs::permissions(folder, fs::perms::owner_all, ignored);
    return folder;
}

std::string DeviceServices::DeviceId() {
    const auto& configured = Configuration::Current().DeviceId;
    // With a configured id, the id file is neither read nor made.
    return configured.empty() ? Device::PersistentId(DataFile("device-id")) : configured;
}

std::string DeviceServices::Locale() {
    // The system is asked once per run, the configuration on each call.
    static const std::string system = Device::SystemLocale();
    const auto& configured = Configuration::Current().Locale;
    return configured.empty() ? system : configured;
}

// Lambdas without captures turn into plain function pointers, so these objects are set up at
// compile time and can be used from any other static's initialiser.
constinit DeviceService<Preferences> DeviceServices::Prefs{
    [] { return Make<Preferences>(DataFile("preferences.json")); }};
constinit DeviceService<Launcher> DeviceServices::Launch{
    [] { return Make<Launcher, DesktopLauncher>(BuildSettings::ReferralInstallUrl(), UseDesktop()); }};
constinit DeviceService<ShareSheet> DeviceServices::Sharing{[] { return Make<ShareSheet, DesktopShareSheet>(); }};
constinit DeviceService<DeepLinks> DeviceServices::Links{
    [] { return Make<DeepLinks>(Configuration::Current().LinkScheme); }};
constinit DeviceService<Haptics> DeviceServices::Vibration{[] { return Make<Haptics, DesktopHaptics>(UseDesktop()); }};
constinit DeviceService<LocalNotifications> DeviceServices::Reminders{
    [] { return Make<LocalNotifications, DesktopNotifications>(DataFile("reminders.json"), UseDesktop()); }};
constinit DeviceService<PushService> DeviceServices::Push{
    [] { return Make<PushService, DesktopPushService>(DataFile("push-id")); }};
constinit DeviceService<AnalyticsService> DeviceServices::Analytics{
    [] { return Make<AnalyticsService, DesktopAnalytics>(DataFile("analytics.jsonl")); }};
constinit DeviceService<CrashReporter> DeviceServices::Crashes{
    [] { return Make<CrashReporter, DesktopCrashReporter>(DataFile("crash-reports.jsonl")); }};
constinit DeviceService<Store> DeviceServices::Billing{
    [] { return Make<Store, SimulatedStore>(DataFile("simulated-store.json")); }};
constinit DeviceService<AdNetwork> DeviceServices::Ads{[] { return Make<AdNetwork, SimulatedAdNetwork>(); }};

}  // namespace velmora
