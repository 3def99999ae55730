#pragma once

namespace velmora {

/// The requests of the daily and weekly challenges.
class ChallengeServices {
public:
    static void ClaimReward(int userChallengeId);
};

}  // namespace velmora
