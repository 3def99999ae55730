#pragma once

#include "local_server/base/Account.h"
#include "local_server/tables/Stakes.h"

// What the tables raise through LocalServer::Events(). A listener may move balances and push messages, but must not
// seat or remove anyone before it returns.
namespace velmora::server {

class Table;

/// A person asks for a new table. Whoever knows the saloon completes the settings, or refuses with a result code.
struct TableRequested {
    Account* Player;
    TableSettings* Settings;
    int* Refusal;
};

/// Lets a feature add its keys to a player's record at a table.
struct PlayerDescribed {
    Account* Player;
    Json* Record;
};

/// After "tb_11" has gone out.
struct GameStarted {
    Table* Where;
};

struct IndicatorShown {
    Table* Where;
    Account* Player;
    std::int64_t Won;
};

enum class Ending { Finish, DryStack, OthersLeft };

struct PlayerResult {
    Account* Player;
    int Seat;
    /// The finisher, the finisher's partner, or someone whom the others left alone.
    bool IsWinner;
    bool IsFinisher;
    /// What a winner was paid, the çanak included.
    std::int64_t Won;
};

/// Raised when chips, streaks and statistics are settled, and before the ending goes out.
struct GameFinished {
    Table* Where;
    Ending How;
    FinishKind Kind;
    bool IsColoredRound;
    bool IsCanakBroken;
    int Carpan;
    /// Those who stayed to the end, bots included.
    std::vector<PlayerResult> Players;
};

}  // namespace velmora::server
