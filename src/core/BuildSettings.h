#pragma once

#include <string>
#include <vector>

#include "core/Configuration.h"

namespace velmora {

/// What the server and the player are told about this build.
struct BuildSettings {
    static constexpr int BuildNumber = 3005098;

    /// Mixed into the session signature. Never log, show or send it.
    static const std::string& ApscrtKey() { return Configuration::Current().BuildKey; }
    static std::string MembershipUrl() { return Configuration::Current().WebUrl("/tos.html"); }
    static std::string KvkkUrl() { return Configuration::Current().WebUrl("/kvkk.html"); }
    static std::string ReferralInstallUrl() {
        return Configuration::Current().WebUrl(Configuration::Current().InstallUrl);
    }
    static const std::vector<std::string>& TestDeviceIds() { return Configuration::Current().TestDeviceIds; }
};

/// A store product's "product_category_id".
struct BuyableProductCategory {
    static constexpr int Chips = 1;
    static constexpr int Gems = 2;
    static constexpr int MegaSpin = 3;
    static constexpr int PiggyBank = 4;
};

/// The platform id of the registration and session requests.
struct Platform {
    static constexpr int Facebook = 0;
    static constexpr int Ios = 1;
    static constexpr int Android = 2;
};

/// The ways in which an account can be created.
struct SignUpSource {
    static constexpr const char* None = "none";
    static constexpr const char* Guest = "guest";
    static constexpr const char* Facebook = "facebook";
    static constexpr const char* Firebase = "firebase";
};

struct FirebaseAuthProviderId {
    static constexpr const char* EmailPassword = "password";
    static constexpr const char* Google = "google.com";
    static constexpr const char* Apple = "apple.com";
};

/// Why a player leaves a table, as the server numbers it.
struct LeaveReason {
    static constexpr int Normal = 0;
    static constexpr int Kick = 1;
    static constexpr int NotEnoughChips = 2;
    static constexpr int Idle = 3;
    static constexpr int CreateNewTable = 4;
    static constexpr int JoinGame = 5;
    static constexpr int Remove = 6;
};

struct CustomTags {
    static constexpr const char* Card = "Card";
    static constexpr const char* CardContainer = "CardContainer";
};

struct SortingLayerNames {
    static constexpr const char* Discard = "Discard";
    static constexpr const char* Deck = "Deck";
    static constexpr const char* Card = "Card";
};

struct CustomAdUnit {
    static constexpr const char* WatchWin = "simulated-rewarded-test";

    static std::string GetTestAdUnitId() { return WatchWin; }
};

}  // namespace velmora
