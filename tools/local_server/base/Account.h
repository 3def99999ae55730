#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Json.h"

namespace velmora::server {

/// Stored state by the name of the feature that owns it.
using FeatureStates = std::map<std::string, Json>;

struct AccountStats {
    int Played = 0;
    int Won = 0;
    int CanaksBroken = 0;
    int Friends = 0;
    std::int64_t MaxChipsWon = 0;
    std::int64_t HighestChips = 0;
};

/// A person or a bot. It stays at its address for the server's whole life, so features may keep a pointer to it.
/// Changes to a person's account reach the file by themselves; bots are made anew, the same, at every start.
struct Account {
    int Id = 0;
    /// "fb_id" on the wire. Linking Facebook changes it, so stored references use `Id`.
    std::string UserId;
    std::string Name;
    std::string Tag;
    int AvatarId = -1;
    int CityId = -1;
    int Settings = 63;

    std::string DeviceId;
    std::string FacebookId;
    std::string FirebaseUid;
    std::string FirebaseProvider;

    // Balances change through the Wallet.
    std::int64_t Chips = 0;
    std::int64_t Gems = 0;
    std::int64_t RewardTokens = 0;
    std::int64_t Xp = 0;
    std::int64_t VipPoints = 0;

    int MoneySpent = 0;
    int Streak = 0;
    int Renames = 0;
    AccountStats Stats;

    bool IsBot = false;
    bool IsAdmin = false;
    bool IsDeleted = false;
    DateTime CreatedAt;
    DateTime LastSeenAt;
    std::optional<DateTime> BannedUntil;
    std::optional<DateTime> MutedUntil;

    /// See Feature::StateOf.
    FeatureStates Features;

    // Where the player is now, 0 for nowhere. Not stored.
    int SaloonId = 0;
    int TableId = 0;

    bool IsGuest() const { return !IsBot && FacebookId.empty() && FirebaseUid.empty(); }
    bool IsBanned() const { return BannedUntil && Clock::UtcNow() < *BannedUntil; }
    bool IsMuted() const { return MutedUntil && Clock::UtcNow() < *MutedUntil; }
    /// "status" on the wire.
    int Status() const;

    Json ToJson() const;
    static Account FromJson(const Json& json);
};

}  // namespace velmora::server
