#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "local_server/base/Account.h"

namespace velmora::server {

/// Every account the server knows. Look-ups answer null for an unknown or deleted account.
class AccountStore {
public:
    /// Throws for a file that cannot be read, leaving it as it is. With an empty path nothing is stored.
    explicit AccountStore(std::filesystem::path file);

    /// A person's account with a fresh id and tag.
    Account& Create();

    Account* Find(int id);
    Account* FindByUserId(std::string_view userId);
    Account* FindIf(const std::function<bool(const Account&)>& matches);

    /// The population that tables, friend lists, leagues and leaderboards share, from poor to rich.
    const std::vector<Account*>& Bots() const { return _bots; }
    std::vector<Account*> People();
    std::vector<Account*> All();

    /// The place by chips, from 1.
    int GlobalRank(const Account& account) const;
    /// -1 without a city.
    int CityRank(const Account& account) const;

    /// Stored state that belongs to no account; see Feature::SharedState.
    FeatureStates& Shared() { return _shared; }

    /// Replaces the file in one step, if anything has changed.
    void Save();

private:
    void AddBots();
    void Load();

    std::filesystem::path _file;
    std::deque<Account> _accounts;
    std::vector<Account*> _bots;
    FeatureStates _shared;
    int _nextId;
    std::string _saved;
};

}  // namespace velmora::server
