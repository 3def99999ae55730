#pragma once

#include "model/account/UserManager.h"
#include "model/lobby/LobbyManager.h"
#include "support/WiredNetwork.h"

namespace velmora {

/// A signed-in guest in a lobby of three saloons, of which the last asks for 20 games played.
class LobbyFixture : public WiredNetwork {
protected:
    LobbyFixture() {
        Connect();
        Authorize();
        SignIn({.Chips = 5000});
        lobby.UpdateSaloons(&saloons, 0);
        Sent();
    }

    static Json Saloon(int id, std::int64_t entry, std::int64_t tableMin, std::int64_t optimum, int played) {
        return {{"id", id},
                {"name", "Salon"},
                {"req_chip", entry},
                {"table_min", tableMin},
                {"table_max", tableMin * 9},
                {"opt", optimum},
                {"cre", tableMin * 2},
                {"cre_step", tableMin},
                {"min_tables_played", played},
                {"skip_money", 50}};
    }

    /// What the lobby's choices depend on.
    struct Standing {
        std::int64_t Chips = 0;
        int Played = 0;
        int Spent = 0;
    };

    void SignIn(Standing standing) {
        AuthorizedAccount account;
        account.AuthTypeId = AuthType::Guest;
        account.Chips = standing.Chips;
        account.TablesPlayed = standing.Played;
        account.MoneySpent = standing.Spent;
        user.Authorized(account);
    }

    /// The last request sent since last asked; null when there is none.
    Json LastRequest() {
        std::string lines = Sent();
        if (lines.empty()) return nullptr;
        lines.pop_back();
        return Json::parse(lines.substr(lines.rfind('\n') + 1));
    }

    UserManager& user = *UserManager::Instance();
    LobbyManager& lobby = *LobbyManager::Instance();
    Json saloons{Saloon(1, 0, 100, 0, 0), Saloon(2, 1000, 1000, 4000, 0), Saloon(3, 10'000, 10'000, 40'000, 20)};
};

}  // namespace velmora
