#pragma once

#include <optional>

#include "local_server/tables/Game.h"

/// How a sensible player would play a seat, from what that seat can see. The bots use it, and so can a test that plays
/// for the user.
namespace velmora::server::strategy {

/// A finish for these fifteen tiles, if they have one; one that throws an okey comes first.
std::optional<Finish> FindFinish(const Judge& judge, const Tiles& hand, bool asPairs, bool indicatorShown = false);
std::optional<Finish> FindFinish(const Game& game, int seat);

bool WantsToGoDouble(const Game& game, int seat);
/// For the seat on turn, before its draw.
TakeFrom ChooseTake(const Game& game);
/// For the seat on turn, after its draw.
int ChooseThrow(const Game& game);

}  // namespace velmora::server::strategy
