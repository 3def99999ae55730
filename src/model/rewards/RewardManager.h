#pragma once

#include "core/GenericReward.h"
#include "core/Singleton.h"
#include "engine/base/Json.h"

namespace velmora {

/// A reward that the server holds for the player until its box is opened.
struct UnclaimedRewardData {
    std::optional<std::string> Payload;
    std::optional<std::string> Source;
    std::string RewardType;
    std::int64_t Reward = 0;
    int Id = 0;

    /// A failure is logged, and the record keeps what was read before it.
    static UnclaimedRewardData FromJson(const Json& json);
    static std::vector<UnclaimedRewardData> FromJArray(const Json* array);
};

GenericReward FromUnclaimedRewardData(const UnclaimedRewardData& unclaimed);

namespace VaultColor {
inline constexpr const char* Bronze = "bronze";
inline constexpr const char* Silver = "silver";
inline constexpr const char* Gold = "gold";
}  // namespace VaultColor

/// A vault of the reward centre, which keys open for chips.
struct VaultData {
    int Tokens = 0;
    std::int64_t RewardMax = 0;
    std::int64_t RewardMin = 0;
    std::string Color;
    int Id = 0;

    static VaultData FromJson(const Json& json);
    /// A failure is logged, and the vaults before it are kept.
    static std::vector<VaultData> FromJArray(const Json& array);
    std::string Name() const;
};

/// Keeps the vault table of the authorise reply.
class RewardManager : public MonoSingleton<RewardManager> {
public:
    void Init(const Json& vaults);

    const std::vector<VaultData>& Vaults() const { return _vaults; }
    /// The lowest price of any table since start-up.
    int MinTokensForVault() const { return _minTokensForVault; }

private:
    std::vector<VaultData> _vaults;
    int _minTokensForVault = std::numeric_limits<int>::max();
};

}  // namespace velmora
