#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct ServerAddress {
    static constexpr std::uint16_t DefaultPort = 13425;

    /// Reads "HOST" or "HOST:PORT"; an IPv6 host stands in brackets. Throws ConfigurationError.
    static ServerAddress Parse(std::string_view text);

    std::string Host = "127.0.0.1";
    std::uint16_t Port = DefaultPort;
};

struct WindowSize {
    /// Reads "WIDTHxHEIGHT". Throws ConfigurationError.
    static WindowSize Parse(std::string_view text);

    int Width = 1280;
    int Height = 720;
};

/// A social account that a tester can switch to.
struct TestIdentity {
    std::string FbUid;
    std::string FullName;
    std::string Email;
    /// Sent for the server to verify. Never log or show it.
    std::string AccessToken;
};

/// A bad flag, variable or file, told in one line that never repeats a secret.
struct ConfigurationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// --help or --version was given; what() is the text to print.
struct HelpRequested : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Everything that differs from one installation to the next. It is filled before the game starts and then only read.
struct Configuration {
    static Configuration& Current();
    /// Replaces Current(). Flags win over VELMORA_* variables, and those over the file.
    static void Load(int argc, const char* const* argv);

    /// An address setting in full: one that begins with "/" lies under WebBase.
    std::string WebUrl(std::string_view address) const;

    ServerAddress Production;
    ServerAddress Staging;
    ServerAddress Localhost;
    /// Shared with the game server. Never log or show it.
    std::string BuildKey;

    std::string WebBase = "http://127.0.0.1:13426";
    // Pass each of these through WebUrl.
    std::string InstallUrl = "/install";
    std::string FeedbackFormUrl = "/feedback";
    std::string RadioStationsUrl = "/radio/stations.json";
    std::string SpeechModelUrl = "/files/speech-model.zip";
    /// Social accounts' pictures lie under it.
    std::string GraphUrl = "/graph";

    /// The model's folder inside its archive.
    std::string SpeechModelEntry = "en-us";
    std::string SupportEmail = "destek@velmora.example";
    std::string PackageId = "com.velmora.okey";
    std::string LinkScheme = "velmora";
    std::string PushAppId = "velmora-desktop";
    /// The gift reminders of a new player's third and seventh day; "{0}" stands for the coupon code.
    std::string GiftReminderText = "Sana özel bir hediye ayırdık! Kupon kodun: {0}";
    std::string Day3Coupon = "HOSGELDIN";
    std::string Day7Coupon = "HEDIYE7";

    std::string InterstitialAdUnit = "simulated/interstitial";
    std::string DailyBonusAdUnit = "simulated/daily-bonus";
    std::string LuckyWheelAdUnit = "simulated/lucky-wheel";
    std::string ChestShortenerAdUnit = "simulated/chest-shortener";

    std::vector<std::string> TestDeviceIds;
    std::vector<TestIdentity> TestIdentities;

    /// Read it through DeviceServices::DataFolder. Left empty, the run gets a folder that goes away with it.
    std::filesystem::path DataFolder;
    /// In place of the identifier kept in the data folder.
    std::string DeviceId;
    /// In place of the system's locale, such as "tr-TR".
    std::string Locale;
    /// The link that the game was started with.
    std::string LaunchLink;
    WindowSize Window;
    /// Whether links, mail and reminders reach the desktop's own programs. Off, they are only logged.
    bool UseDesktopPrograms = false;
};

}  // namespace velmora
