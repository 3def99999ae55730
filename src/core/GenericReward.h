/*
 * Pairs an amount with the word for what is given, and answers questions about that word by exact
 * comparison, so "Chip" is not "chip".
 */
#pragma once

#include <cstdint>
#include <string>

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

    // Takes the amount first, although the struct holds the type first.
    static GenericReward CreateReward(std::int64_t amount, std::string type) { return {std::move(type), amount}; }
    static GenericReward CreateChipReward(std::int64_t amount) { return {RewardCurrency::Chip, amount}; }
    static GenericReward CreateKeyReward(std::int64_t amount) { return {RewardCurrency::Key, amount}; }

    bool IsChip() const { return RewardType == RewardCurrency::Chip; }
    bool IsGem() const { return RewardType == RewardCurrency::Gem; }
    bool IsKey() const { return RewardType == RewardCurrency::Key; }
    bool IsChallengePoint() const { return RewardType == RewardCurrency::ChallengePoint; }
    // Any word other than "gem" and "key" counts as chips here, "cp" included, so ask IsChip where
    // that matters. The return type is qualified because the method shares the enum's name.
    velmora::CurrencyType CurrencyType() const {
        return IsGem() ? CurrencyType::Gem : IsKey() ? CurrencyType::Key : CurrencyType::Chip;
    }
};

}  // namespace velmora
