#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmora::answers {

/// What a run of the fuzz saw.
struct Report {
    int Answers = 0;
    /// Answers that the ledger calls provably broken, and how many of them came back as a success, with a body shorter
    /// than the valid one among them.
    int Broken = 0;
    int BrokenTaken = 0;
    int Shorter = 0;
    /// How often each mutation was drawn, by its name.
    std::map<std::string, int> Drawn;
    /// How the broken ones failed, in the words the player would read.
    std::map<std::string, int> Errors;
    /// How many answers of each mutation the client made wrong.
    std::map<std::string, int> Wrong;
    /// Each answer that the client made wrong, with its seed and mutation, so that it can be made again.
    std::vector<std::string> Findings;
};

/// Serves `count` answers of `seed` from the `first`, on loopback, or as many as `budget` allows, and fetches each
/// through the game's own transfers, several at a time; each must end within a deadline of its own.
Report Run(std::uint64_t seed, int first, int count, std::chrono::seconds budget);

}  // namespace velmora::answers
