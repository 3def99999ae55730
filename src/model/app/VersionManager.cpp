/*
 * Decides from the server's version limits whether this build may play, and prompts for an update.
 * Authorized stores the latest and minimum versions of both platforms, and CanPlay compares the
 * app's own version with the pair for its platform. Falling below the minimum refuses play and
 * demands the update; falling below only the latest offers it.
 */
#include "model/app/VersionManager.h"

#include <charconv>

#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "core/JsonExtensions.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr int PartCount = 3;

// Counts the dots alone; "1..2" passes here and is turned down by TakePart, which finds an empty
// part.
bool HasThreeParts(std::string_view version) {
    return std::ranges::count(version, '.') == PartCount - 1;
}

/// Takes the first part off `version`.
int TakePart(std::string_view& version) {
    const auto part = version.substr(0, version.find('.'));
    // Takes the dot along with the part: "1.20.3" leaves "20.3". The last part has no dot after
    // it, so the minimum stops at the end of the text.
    version.remove_prefix(std::min(part.size() + 1, version.size()));
    int number = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // from_chars stops without an error at the first character that is no digit, so "3b" would
    // read as 3 if the end were not checked too.
    if (error != std::errc{} || end != part.data() + part.size()) {
        throw std::invalid_argument(fmt::format("{:?} is not a whole number", part));
    }
    return number;
}

void ReadPlatform(const Json& appVersions, const char* platform, std::string& latest, std::string& minimum) {
    // A platform that is absent keeps its earlier limits, whereas a missing key within it clears
    // that limit to empty, which CanPlay lets through.
    if (!appVersions.contains(platform)) return;
    latest = GetString(appVersions.at(platform), "latest", "");
    minimum = GetString(appVersions.at(platform), "min", "");
}

}  // namespace

void VersionManager::Authorized(const Json& appVersions) {
    Guarded("reading the app versions", [&] {
        ReadPlatform(appVersions, "android", _latestAndroid, _minAndroid);
        ReadPlatform(appVersions, "ios", _latestIOS, _minIOS);
    });
}

bool VersionManager::CanPlay() const {
    const bool isAndroid = MobileDeviceHelper::IsAndroid();
    const auto own = DeviceServices::AppVersion();
    const bool allowed = CanPlay(own, isAndroid ? _minAndroid : _minIOS);
    // With a minimum of 1.2.0 and a latest of 1.4.0, version 1.3.0 may play and is offered the
    // update, while 1.1.9 is refused and must update.
    if (!allowed || !CanPlay(own, isAndroid ? _latestAndroid : _latestIOS)) NavigateToUpdate(!allowed);
    return allowed;
}

bool VersionManager::CanPlay(std::string_view version, std::string_view required) {
    if (required.empty()) return true;
    if (!HasThreeParts(version) || !HasThreeParts(required)) return false;
    try {
        auto ownRest = version;
        auto requiredRest = required;
        for (int i = 0; i < PartCount; ++i) {
            const int own = TakePart(ownRest);
            const int wanted = TakePart(requiredRest);
            // The first part that differs decides, compared as numbers: 1.10.0 passes a required
            // 1.9.5 because 10 exceeds 9. Equal versions run through the loop and pass.
            if (own != wanted) return own > wanted;
        }
        return true;
    } catch (const std::invalid_argument& failure) {
        Log::Error("Exception at canPlay {} : {}", version, required);
        Log::Error("{}", failure.what());
        return false;
    }
}

void VersionManager::NavigateToUpdate(bool isRequired) {
    auto* views = ViewManager::Instance();
    // Without a view manager there is no prompt, but CanPlay's answer stands.
    if (!views) return;
    if (isRequired) {
        views->Show(ViewKey::Alert,
                    AlertExtras{.Title = Localised("Update Required"),
                                .Message = Localised("To continue Velmora, please update to the latest version."),
                                .AcceptCallback = GoToStore,
                                .AcceptLabel = Localised("UPDATE"),
                                .IsClosable = false,
                                .StaysOpen = true});
    } else {
        views->Alert(Localised("Update Available"),
                     Localised("Please update Velmora to the latest version to get new features!"), Localised("UPDATE"),
                     GoToStore, Localised("LATER").Text());
    }
}

void VersionManager::GoToStore() {
    DeviceServices::Launch->OpenUrl("market://details?id=" + Configuration::Current().PackageId);
}

}  // namespace velmora
