/*
 * Sets up a table by calling the local server directly, then plays at it as a player would, by
 * pointer. Joining a table and reaching the controls both go through SignIn, so a test may start
 * with either. StartGame builds on them with a chosen deal and returns once the tiles lie still.
 * The gestures end in a settling wait, so the rack and the piles can be read straight after.
 * UntilState and PlayTurn throw when their wait runs out.
 */
#include "support/TableJourney.h"

#include "local_server/LocalServer.h"
#include "local_server/tables/Tables.h"
#include "model/table/GameManager.h"
#include "screens/rack/Card.h"
#include "screens/rack/Istaka.h"
#include "screens/rack/ThrowArea.h"

namespace velmora {
namespace {

constexpr Seconds SettlingTime = 0.5s;

bool IsMyTurn() {
    const GameState state = GameManager::Instance()->State();
    return state == GameState::MyTurn || state == GameState::MyThrow;
}

}  // namespace

void TableJourney::SignIn() {
    // The flag is set on the first call, so controls that a test has changed since are not put
    // back by later helpers.
    if (std::exchange(_isSignedIn, true)) return;
    server::TableControls& controls = Game().Server().Get<server::Tables>().Controls();
    controls.Bots = server::BotPlay::Passive;
    controls.BotsFillSeats = false;
    LogInAsGuest();
}

server::TableControls& TableJourney::SignedInTableControls() {
    SignIn();
    return Game().Server().Get<server::Tables>().Controls();
}

server::Table& TableJourney::JoinTable(const server::TableSettings& settings, int bots) {
    SignIn();
    auto& tables = Game().Server().Get<server::Tables>();
    server::Table& table = tables.Open(settings, bots);
    server::Account& player = Game().Server().Player();
    tables.PushJoin(player, tables.Join(player, table.Id(), table.FreeSeat() != server::NoSeat));
    Game().Until(ViewKey::Table);
    return table;
}

server::Table& TableJourney::StartGame(const server::Deal& deal, const server::TableSettings& settings) {
    // The deal has to be in place before the table opens and its seats fill.
    SignedInTableControls().NextDeal = deal;
    server::Table& table = JoinTable(settings);
    UntilState(GameState::DealingFinished);
    Game().Wait(SettlingTime);
    return table;
}

void TableJourney::UntilState(GameState state, Seconds limit) {
    const auto* game = GameManager::Instance();
    if (!Game().Until([&] { return game->State() == state; }, limit)) {
        throw std::runtime_error(fmt::format("the state is {}, not {}", ToString(game->State()), ToString(state)));
    }
}

void TableJourney::DragTo(Vec2 from, Vec2 to) {
    Game().Drag(from, to);
    Game().Wait(SettlingTime);
}

void TableJourney::DoubleTap(int id) {
    const Vec2 point = TablePoints::Tile(id);
    // No real hand is quite still.
    Game().Press(point);
    Game().MoveTo(point + Vec2{2, 1}, 0.08s);
    Game().Release();
    Game().Wait(0.05s);
    Game().Tap(point);
    Game().Wait(SettlingTime);
}

void TableJourney::PlayTurn() {
    if (!Game().Until(IsMyTurn, 60s)) throw std::runtime_error("the player's turn did not come");
    const Istaka& rack = TablePoints::Rack();
    // With CanThrow already true no tile is drawn. A draw needs an empty slot, since value()
    // throws on a full rack.
    if (!GameManager::Instance()->CanThrow()) DrawFromStack(rack.FindFirstEmptySlot().value());
    ThrowTile(rack.Cards().back()->Id());
}

std::string TableJourney::Row(int row) {
    std::string text;
    for (int col = 0; col < TablePoints::Rack().MaxCardsInRow(); ++col) {
        const Card* card = TablePoints::Rack().GetCardAt({row, col});
        text += card ? std::to_string(card->Id()) + " " : ". ";
    }
    // An empty row has no other character, so npos + 1 wraps to 0 and the text is empty.
    return text.substr(0, text.find_last_not_of(". ") + 1);
}

std::vector<int> TableJourney::RackIds() {
    std::vector<int> ids;
    for (const Card* card : TablePoints::Rack().Cards()) ids.push_back(card->Id());
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int> TableJourney::PileIds(int place) {
    const std::vector<int> ids = IdsOf(ThrowAreaController::Instance()->ThrowAreas().at(place)->GetAllCardDatas());
    // The cards come newest first, so they are turned round.
    return {ids.rbegin(), ids.rend()};
}

}  // namespace velmora
