#pragma once

#include "core/GenericReward.h"
#include "core/Singleton.h"
#include "model/levels/Level.h"

namespace velmora {

using LevelPtr = std::shared_ptr<const Level>;

enum class LevelStatus { Completed, InProgress, Next, CompletedNotClaimed };

/// A level's reward that waits to be claimed.
struct LevelReward {
    std::string RewardType;
    int Reward = 0;
    int LevelId = 0;

    static LevelReward FromJson(const Json& json);
    static std::vector<LevelReward> FromJArray(const Json* array);

    bool IsChip() const { return RewardType == RewardCurrency::Chip; }
    bool IsKey() const { return RewardType == RewardCurrency::Key; }
    GenericReward ToGenericReward() const { return GenericReward::CreateReward(Reward, RewardType); }
};

struct LevelListData {
    int Chips = 0;
    int Level = 0;
    LevelStatus Status = LevelStatus::Completed;
};

struct LevelUpExtras {
    Level PrevLevel;
    Level CurrentLevel;
    std::int64_t Reward = 0;
};

/// The experience-level table. The server credits a level's chips by itself, so no reward ever waits for a claim.
class LevelManager : public MonoSingleton<LevelManager> {
public:
    static inline Event<std::vector<LevelReward>> OnLevelRewardsClaimed;
    static inline Event<> OnUnclaimedRewardsUpdated;

    /// Ascending.
    const std::vector<LevelPtr>& Levels() const { return _levels; }
    /// A bad row is logged and ends the table.
    void UpdateLevels(const Json& levels);
    /// Null only without a table.
    LevelPtr GetLevelByXp(int xp) const;

    const std::vector<LevelReward>& UnclaimedLevelRewards() const { return _unclaimedLevelRewards; }
    bool HasUnclaimedLevelRewards() const { return !_unclaimedLevelRewards.empty(); }
    int UnclaimedLevelRewardCount() const { return static_cast<int>(_unclaimedLevelRewards.size()); }
    bool HasUnclaimedLevelRewardForLevel(const Level& /*level*/) const { return false; }
    void UpdateUnclaimedLevelRewards(const Json& /*rewards*/) {}
    void ClaimLevelRewards(const Json& /*rewards*/) {}

protected:
    void WhenAwake() override;

private:
    std::vector<LevelPtr> _levels;
    std::vector<LevelReward> _unclaimedLevelRewards;
};

}  // namespace velmora
