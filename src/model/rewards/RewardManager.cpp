/*
 * Reads the rewards waiting for the player and the vault table. An unclaimed reward guards its own
 * fields, while a vault throws and its list catches, so a faulty vault is never kept half read.
 * RewardManager stores the vaults and tracks the lowest token price among them.
 */
#include "model/rewards/RewardManager.h"

#include "core/JsonExtensions.h"
#include "core/Localisation.h"

namespace velmora {

UnclaimedRewardData UnclaimedRewardData::FromJson(const Json& json) {
    UnclaimedRewardData unclaimed;
    Guarded("UnclaimedRewardData", [&] {
        unclaimed.Id = GetInt(json, "id");
        unclaimed.Reward = GetLong(json, "chips");
        // RewardCurrency::Chip is the fallback type. Source and Payload may be missing, so they
        // are optional.
        unclaimed.RewardType = GetString(json, "reward_type", RewardCurrency::Chip);
        unclaimed.Source = TryGetString(json, "source");
        unclaimed.Payload = TryGetString(json, "payload");
    });
    return unclaimed;
}

std::vector<UnclaimedRewardData> UnclaimedRewardData::FromJArray(const Json* array) {
    return ReadList<UnclaimedRewardData>(array);
}

GenericReward FromUnclaimedRewardData(const UnclaimedRewardData& unclaimed) {
    return GenericReward::CreateReward(unclaimed.Reward, unclaimed.RewardType);
}

VaultData VaultData::FromJson(const Json& json) {
    VaultData vault;
    vault.Id = GetInt(json, "id");
    vault.Color = GetString(json, "color");
    vault.RewardMin = GetLong(json, "reward_min");
    vault.RewardMax = GetLong(json, "reward_max");
    vault.Tokens = GetInt(json, "tokens");
    return vault;
}

std::vector<VaultData> VaultData::FromJArray(const Json& array) {
    std::vector<VaultData> vaults;
    // The guard surrounds the whole loop: a fault in the third vault keeps the first two and skips
    // the rest.
    Guarded("VaultData", [&] {
        for (const Json& vault : AsArray(array)) vaults.push_back(FromJson(vault));
    });
    return vaults;
}

// Any colour other than bronze and silver is named gold, including one that is not known here.
std::string VaultData::Name() const {
    if (Color == VaultColor::Bronze) return Localised("Common.Color.Bronze");
    if (Color == VaultColor::Silver) return Localised("Common.Color.Silver");
    return Localised("Common.Color.Gold");
}

void RewardManager::Init(const Json& vaults) {
    _vaults = VaultData::FromJArray(vaults);
    // The minimum carries over from earlier calls: after a table whose lowest price is 5, one that
    // starts at 8 still leaves 5. Before any vault is read it is the largest int, which no token
    // count exceeds.
    for (const auto& vault : _vaults) _minTokensForVault = std::min(_minTokensForVault, vault.Tokens);
}

}  // namespace velmora
