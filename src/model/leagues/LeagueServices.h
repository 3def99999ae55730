#pragma once

#include <string>

namespace velmora {

/// The requests of the weekly leagues.
class LeagueServices {
public:
    static void GetProgress();
    static void GetCups(const std::string& username);
    static void ReadLeagueResult(int id);
    static void DismissLeagueWelcome();
};

}  // namespace velmora
