#pragma once

#include "local_server/Feature.h"

namespace velmora::server {

struct GameFinished;
struct TableRequested;

/// Experience from games, and the chips of each new level.
class Levels : public Feature {
public:
    void Start() override;
    void WhenAuthorising(Account& /*player*/, Json& reply) override { reply["levels"] = _catalogue.at("levels"); }

private:
    void Award(const GameFinished& game);
    void Promote(const BalanceChanged& change);

    const Json _catalogue = ReadCatalogue("levels");
};

/// The VIP ladder and its privileges.
class Vip : public Feature {
public:
    void Start() override;
    void WhenAuthorising(Account& /*player*/, Json& reply) override { reply["vip_levels"] = _ladder; }

    /// The account's row as the client gets it, with the percentages "purchase_reward" and "hourly_reward".
    const Json& LevelOf(const Account& account) const;

private:
    void Vet(const TableRequested& requested);

    const Json _ladder = ReadCatalogue("vip");
};

}  // namespace velmora::server
