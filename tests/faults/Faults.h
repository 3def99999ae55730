#pragma once

#include <cstdlib>
#include <random>

#include "local_server/LocalServer.h"
#include "local_server/tables/Tables.h"
#include "model/account/UserManager.h"
#include "support/TableJourney.h"

namespace velmora {

/// A journey under seeded abuse. It is short unless VELMORA_LONG is set; VELMORA_SEED picks another run.
class Faults : public TableJourney {
protected:
    Faults() {
        Options.Seed = Seed();
        setenv("SDL_AUDIODRIVER", "none", 1);  // A random tap must not open the real microphone.
        Log::SetPrintLevel(LogLevel::Error);
    }

    static int Rounds(int brief, int full) { return std::getenv("VELMORA_LONG") ? full : brief; }
    static std::uint64_t Seed() { return std::getenv("VELMORA_SEED") ? std::stoull(std::getenv("VELMORA_SEED")) : 1; }

    int Below(size_t limit) { return static_cast<int>(_random() % limit); }
    bool OneIn(int chances) { return Below(chances) == 0; }
    template <class List>
    auto& Pick(List& list) {
        return list[Below(std::size(list))];
    }

private:
    std::mt19937_64 _random{Seed()};
};

}  // namespace velmora
