#pragma once

#include "local_server/tables/Table.h"

/// The bodies of the tables' messages.
namespace velmora::server::wire {

/// The result of a "g_2" that the server made for a player.
inline constexpr int IdleThrow = 80008004;

/// The body behind "result" 0, unless it has a result of its own.
Json Succeeded(const Json& body);

Json Player(LocalServer& server, Account& account, int seat);
Json Players(LocalServer& server, const Table& table);
Json Watchers(LocalServer& server, const Table& table);
/// The table's record, for lists and replies alike.
Json Describe(const Table& table);
/// Everything that the one in `seat` may know, for "g_9" and the reconnect reply.
Json Snapshot(LocalServer& server, const Table& table, int seat);

Json Start(const Table& table, const std::string& gameId, int seat);
Json Thrown(const Game& game, int seat, int tile, int result);
/// After the chips have moved.
Json Finished(const Table& table, const Finish& finish, const Settlement::Win& win, const Settlement& settlement);
Json Streaks(const Table& table);
Json Dismissal(const TableSettings& settings, LeaveReason reason);

}  // namespace velmora::server::wire
