#pragma once

#include "local_server/lobby/Saloons.h"

namespace velmora::server {

/// The bots' tables in every saloon. While a person is there to see it, tables fill, break up and are opened.
class Crowd : public Feature {
public:
    /// For tests that want only tables of their own: closes those without a person, and opens no more.
    void Disperse();

private:
    void Start() override;

    void Stir();
    void Stir(const Saloon& saloon);
    void OpenTable(const Saloon& saloon, std::int64_t stake, bool isPlain, bool isFull);

    const Json _catalogue = ReadCatalogue("lobby");
    std::vector<int> _tableIds;
    TimerId _stirring = 0;
};

}  // namespace velmora::server
