#pragma once

#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/base/Json.h"

namespace velmora {

/// Decides at each authorisation whether this build may still play.
class VersionManager : public MonoSingleton<VersionManager> {
public:
    /// Takes the authorise reply's "app_v".
    void Authorized(const Json& appVersions);
    /// Shows the required or the optional update alert where one is due.
    bool CanPlay() const;
    /// Whether `version` is at least `required`. An empty requirement is met; a malformed one never is.
    static bool CanPlay(std::string_view version, std::string_view required);

    static void NavigateToUpdate(bool isRequired);
    static void GoToStore();

private:
    std::string _latestAndroid;
    std::string _latestIOS;
    std::string _minAndroid;
    std::string _minIOS;
};

}  // namespace velmora
