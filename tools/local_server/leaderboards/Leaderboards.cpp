/*
 * Answers two ranking requests from the current chip counts, storing nothing between them. Both
 * pass a list of accounts through Top, which sorts it and cuts it to ListLength rows; the city
 * list is filtered by the player's city first.
 */
#include "local_server/Feature.h"

namespace velmora::server {
namespace {

constexpr std::size_t ListLength = 25;

/// The richest accounts, overall and by city.
class Leaderboards : public Feature {
    void Start() override {
        Handle("le_3", [this](Request& request) { request.Reply({{"players", Top(Server().Accounts().All())}}); });
        Handle("le_4", &Leaderboards::GetCityList);
    }

    void GetCityList(Request& request) {
        const Account& player = request.Player();
        if (player.CityId <= 0) return request.Fail(GenericFailure);
        auto neighbours = Server().Accounts().All();
        std::erase_if(neighbours, [&](const Account* other) { return other->CityId != player.CityId; });
        // The rank comes from Accounts and not from the rows, so a player below the first 25 gets
        // one too.
        request.Reply({{"players", Top(neighbours)},
                       {"my_rank", Server().Accounts().CityRank(player)},
                       {"user_count", neighbours.size()}});
    }

    // Takes the vector by value, so sorting leaves the caller's order alone. Accounts with equal
    // chips keep their incoming order and still get different ranks.
    static Json Top(std::vector<Account*> accounts) {
        std::ranges::stable_sort(accounts, std::greater{}, &Account::Chips);
        Json rows = Json::array();
        for (const Account* account : accounts) {
            if (rows.size() == ListLength) break;
            rows.push_back({{"fb_id", account->UserId},
                            {"chips", account->Chips},
                            {"rank", rows.size() + 1},
                            {"name", account->Name},
                            {"avatar_id", account->AvatarId}});
        }
        return rows;
    }
};

const Registration<Leaderboards> registration("leaderboards");

}  // namespace
}  // namespace velmora::server
