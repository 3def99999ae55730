/*
 * Each method builds one league command, adds its single argument if it takes one, and sends it.
 * Nothing is returned, so the caller learns no outcome here.
 */
#include "model/leagues/LeagueServices.h"

#include "net/Requests.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

void LeagueServices::GetProgress() {
    Send(Create(LeagueGetProgress));
}

void LeagueServices::GetCups(const std::string& username) {
    Send(Create(LeagueGetCups).Put("username", username));
}

void LeagueServices::ReadLeagueResult(int id) {
    Send(Create(LeagueReadLeagueResult).Put("result_id", id));
}

void LeagueServices::DismissLeagueWelcome() {
    Send(Create(LeagueDismissWelcome));
}

}  // namespace velmora
