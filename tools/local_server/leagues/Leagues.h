#pragma once

#include "local_server/Feature.h"

namespace velmora::server {

struct GameFinished;

/// The weekly league. Chips won are points. A person joins with their first game, and is ranked among bots whose
/// scores grow through the week.
class Leagues : public Feature {
public:
    void Start() override;
    void WhenAuthorising(Account& player, Json& reply) override;
    void WhenDescribingProfile(Account& account, Json& profile) override;

    /// Counts one game, promotes a player who has earned it, and pushes the new standing.
    void AddScore(Account& player, std::int64_t points);

private:
    struct Entry {
        const Account* Who;
        std::int64_t Score;
    };

    void Count(const GameFinished& game);
    void GetCups(Request& request);
    void ReadResult(Request& request);
    void AnnounceNewWeek();

    /// The person's state, brought into the present week.
    Json& Standing(Account& player);
    void CloseWeek(Account& player, Json& state);
    /// 0 before a person's first game.
    int TierOf(Account& account);
    Json CupsOf(Account& account);
    const Json& Division(int tier) const { return _catalogue.at("divisions").at(tier - 1); }
    /// Best first; the player is in it once they have played that week.
    std::vector<Entry> Group(const Account& player, const Json& state) const;
    Json Progress(Account& player);

    const Json _catalogue = ReadCatalogue("leagues");
    int _week = 0;
};

}  // namespace velmora::server
