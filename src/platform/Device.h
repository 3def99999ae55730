#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

/// Facts about the machine. The game reads the device id and locale through DeviceServices, which honours overrides.
struct Device {
    static constexpr const char* AppVersion = "1.0.0";

    static std::string Name();
    static std::string Model();
    /// A language tag such as "tr-TR".
    static std::string SystemLocale();
    static std::filesystem::path DefaultDataFolder();
    /// A random identifier, made on first use and kept in that file.
    static std::string PersistentId(const std::filesystem::path& file);
    /// 32 hexadecimal digits that no seed repeats.
    static std::string NewId();
    /// False gives the screen back to the system's sleep setting.
    static void KeepScreenAwake(bool isAwake);
};

enum class DevicePlatforms { Android, IOS, Editor, UnexpectedPlatform };

/// The server knows only phones, so the desktop presents itself as Android.
struct MobileDeviceHelper {
    static constexpr const char* PlatformIdString = "android";

    static constexpr DevicePlatforms DevicePlatform() { return DevicePlatforms::Android; }
    static constexpr bool IsAndroid() { return DevicePlatform() == DevicePlatforms::Android; }
    static constexpr bool IsIOS() { return DevicePlatform() == DevicePlatforms::IOS; }
    static constexpr bool IsMobilePlatform() { return IsAndroid() || IsIOS(); }
};

namespace GameExtensions {
void CopyToClipboard(const std::string& text);
std::string ClipboardText();
}  // namespace GameExtensions

}  // namespace velmora
