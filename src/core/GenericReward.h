#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

namespace RewardCurrency {
inline constexpr const char* Chip = "chip";
inline constexpr const char* Gem = "gem";
inline constexpr const char* Key = "key";
inline constexpr const char* ChallengePoint = "cp";
}  // namespace RewardCurrency

enum class CurrencyType { Chip, Gem, Key };

/// An amount of something that the player is given. Type words that we don't know are carried unchanged.
struct GenericReward {
    std::string RewardType;
    std::int64_t Reward = 0;

    bool IsChip() const { return RewardType == RewardCurrency::Chip; }
    bool IsGem() const { return RewardType == RewardCurrency::Gem; }
    bool IsKey() const { return RewardType == RewardCurrency::Key; }
    bool IsChallengePoint() const { return RewardType == RewardCurrency::ChallengePoint; }
    velmora::CurrencyType CurrencyType() const {
        return IsGem() ? CurrencyType::Gem : IsKey() ? CurrencyType::Key : CurrencyType::Chip;
    }
};

}  // namespace velmora
