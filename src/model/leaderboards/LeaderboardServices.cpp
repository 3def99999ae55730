/*
 * Sends the two leaderboard requests, neither with parameters; LeaderboardManager raises its
 * fetching flags before calling them.
 */
#include "model/leaderboards/LeaderboardServices.h"

#include "net/Requests.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

void LeaderboardServices::GetOverall() {
    Send(Create(LeaderboardGetOverall));
}

void LeaderboardServices::GetCityLeaderboard() {
    Send(Create(LeaderboardGetCityList));
}

}  // namespace velmora
