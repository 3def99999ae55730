#pragma once

#include "local_server/Feature.h"

namespace velmora::server {

/// Rewards that wait for the player, who is offered them in the lobby and credited on claiming.
class UnclaimedRewards : public Feature {
public:
    void Start() override;

    /// Chips or gems; throws for any other currency, whose new balance could not be pushed.
    void Grant(Account& player, Currency kind, std::int64_t amount, const std::string& source);

private:
    Json& WaitingFor(Account& player) const;
    void Claim(Request& request);
};

}  // namespace velmora::server
