#pragma once

#include "local_server/Feature.h"

namespace velmora::server {

class Table;
struct TableRequested;

/// One stake level.
struct Saloon {
    int Id = 0;
    std::int64_t MinEntry = 0;
    std::int64_t TableMin = 0;
    std::int64_t TableMax = 0;
    /// What the bots' tables are played for.
    std::vector<std::int64_t> UsualStakes;
};

/// The saloons, who is in which, and what may be opened there.
class Saloons : public Feature {
public:
    Saloons();

    const std::vector<Saloon>& All() const { return _saloons; }
    /// Null for an unknown id, which includes the saloons of game events.
    const Saloon* Find(int id) const;
    /// Oldest first.
    std::vector<Table*> TablesOf(int saloonId) const;

private:
    void Start() override;
    void WhenAuthorising(Account& player, Json& reply) override;

    void Join(Request& request);
    void ListTables(Request& request);
    void ListPlayers(Request& request);
    void Vet(const TableRequested& requested);
    int PlayersOnline() const;

    const Json _catalogue = ReadCatalogue("lobby");
    std::vector<Saloon> _saloons;
};

}  // namespace velmora::server
