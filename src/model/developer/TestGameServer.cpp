/*
 * Keeps the deck, the discard pile, both hands and the turn of a two-seat table, and answers each
 * move with JSON text. Join must create the seats before Deal fills their hands; a turn is then a
 * draw from the deck or the discard pile followed by a throw, which hands the turn over. The
 * caller names the seat in each move, and it is not compared with the seat whose turn it is. The
 * enemy's hand status is rewritten whenever its hand changes, while the player's comes only
 * through SyncHand.
 */
#include "model/developer/TestGameServer.h"

#include "engine/base/Random.h"

namespace velmora {
namespace {

// A hand of one more than this has drawn and still owes a throw, which is how IdleCheck tells the
// two halves of a turn apart.
constexpr int HandSize = 10;

std::string Refusal(std::string why) {
    return Json{{"err", std::move(why)}}.dump();
}

}  // namespace

std::string TestGameServer::Join() {
    _players = {{EnemyPos, TestPlayer::Create("Rakip", EnemyPos)},
                {PlayerPos, TestPlayer::Create("Oyuncu", PlayerPos)}};
    _cost = Random::Range(500, 2000);
    _targetScore = Random::Range(0, 10) < 5 ? 50 : 100;
    return Json{{"players", Json::array({_players.at(EnemyPos).ToJson(), _players.at(PlayerPos).ToJson()})},
                {"game_cost", _cost},
                {"target_score", _targetScore}}
        .dump();
}

void TestGameServer::Deal(std::vector<int> deck, int startingPos) {
    _deck = std::move(deck);
    // The map is ordered by seat, so seat 0 gets the last ten tiles and seat 1 the ten before
    // them. A deck of 52 has 31 left once one more is turned up.
    for (auto& [pos, player] : _players) player.Hand = DealFromDeck(HandSize);
    // The hands were assigned directly, without Give, so the status has to be written here.
    RewriteEnemyStatus();
    _discard = DealFromDeck(1);
    _availablePasses = {EnemyPos, PlayerPos};
    _currentPos = startingPos;
}

std::string TestGameServer::TakeDeck(int pos) {
    _availablePasses.clear();
    // A draw from the deck reopens the discard pile that two passes had closed.
    _discardDisabled = false;
    if (_deck.empty()) return Refusal("No cards left");
    Give(pos, DealFromDeck(1).front());

    Json reply;
    // Only the player's own tile is named; a draw by the enemy reports the count and the seat
    // alone.
    if (pos == PlayerPos) reply["card"] = _lastTakenCardId;
    reply.update({{"cards_left", _deck.size()}, {"pos", pos}, {"result", 0}});
    return reply.dump();
}

std::string TestGameServer::TakeDiscard(int pos, int cardId) {
    _availablePasses.clear();
    if (_discardDisabled) return Refusal("Cannot take from discard");
    if (_discard.empty()) return Refusal("No cards takable");
    // A tile that is not on top gets an empty object, with neither an error nor a result, and the
    // hand and pile stay as they are.
    if (_discard.back() != cardId) return "{}";
    Give(pos, cardId);
    _discard.pop_back();
    return Json{{"card", cardId}, {"pos", pos}, {"result", 0}}.dump();
}

std::string TestGameServer::Throw(int pos, int cardId) {
    _availablePasses.clear();
    // Checked before the turn moves, so a tile that is not in the hand leaves the turn where it
    // was.
    if (!Remove(pos, cardId))
        return Json{{"_c", "g_2"}, {"err", fmt::format("Card {0} not found in hand.", cardId)}}.dump();
    AddToDiscard(cardId);
    ChangeCurrentPos();
    Json reply{{"_c", "g_2"},       {"pos", pos},  {"cur_pos", _currentPos},
               {"card_id", cardId}, {"result", 0}, {"cards_left", _deck.size()}};
    if (_deck.empty()) reply["ended"] = true;
    return reply.dump();
}

std::string TestGameServer::Pass(int pos) {
    if (_availablePasses.erase(pos) == 0) Log::Error("Error at passing, already passed?");
    // Both seats have passed. If seat 1 passes and then seat 0, the turn is back at 1 and
    // TakeDiscard refuses until someone draws from the deck.
    if (_availablePasses.empty()) _discardDisabled = true;
    ChangeCurrentPos();
    return Json{{"_c", "g_3"}, {"pos", pos}, {"cur_pos", _currentPos}}.dump();
}

std::string TestGameServer::IdleCheck() {
    // Kept because the turn changes before the reply is built, and the reply names both seats.
    const int pos = _currentPos;
    if (_availablePasses.contains(pos)) return Pass(pos);

    Json reply{{"_c", "g_5"}};
    int cardId = _lastTakenCardId;
    // The idle seat has not drawn yet, so the top tile of the deck goes straight to the discard
    // pile and the hand stays at ten. With eleven in hand, the tile taken last is thrown instead.
    if (_players.at(pos).Hand.size() != HandSize + 1) {
        cardId = DealFromDeck(1).front();
        reply["removed_from_deck"] = true;
    } else if (cardId == -1) {
        Log::Error("Error at last taken card");
    } else {
        Remove(pos, cardId);
    }
    AddToDiscard(cardId);
    ChangeCurrentPos();
    reply.update(
        {{"cards_left", _deck.size()}, {"card", cardId}, {"pos", pos}, {"cur_pos", _currentPos}, {"result", 0}});
    return reply.dump();
}

std::string TestGameServer::FinishHand(int pos, const Json& finish) {
    // The status must already be JSON with both keys. When the enemy finishes, that is the
    // player's text, so SyncHand must have been called for the player.
    const Json opponent = Json::parse(_players.at(OtherThan(pos)).HandStatus);
    return Json{{"_c", "g_4"},
                {"groups", finish.at("groups")},
                {"thrown", finish.at("thrown").get<int>()},
                {"deadwood", finish.at("deadwood")},
                {"opponent_groups", opponent.at("groups")},
                {"opponent_deadwood", opponent.at("deadwood")},
                {"pos", pos},
                {"is_gin", finish.at("deadwood").empty()},
                {"undercut", false},
                {"result", 0}}
        .dump();
}

std::string TestGameServer::SyncHand(int pos, std::string handStatus) {
    // Stored as it comes, without parsing. For the enemy it lasts only until the next tile is
    // given or removed.
    _players.at(pos).HandStatus = handStatus;
    return Json{{"_c", "g_8"}, {"pos", pos}, {"hand_status", handStatus}, {"result", 0}}.dump();
}

std::vector<int> TestGameServer::DealFromDeck(int count) {
    // Checked first, since stepping past the front of the deck would be undefined.
    if (count < 0 || count > std::ssize(_deck)) throw std::out_of_range("the deck has too few tiles");
    // The back of the deck is its top: taking 2 from 1, 2, 3, 4 gives 4, 3 and leaves 1, 2.
    std::vector<int> dealt(_deck.rbegin(), _deck.rbegin() + count);
    _deck.resize(_deck.size() - count);
    return dealt;
}

int TestGameServer::SelectRandomCardFromHand(int pos) const {
    const auto& hand = _players.at(pos).Hand;
    return hand.empty() ? -1 : hand[Random::Range(0, static_cast<int>(hand.size()))];
}

void TestGameServer::AddToDiscard(int cardId) {
    Log::Warning("Added to discard {0}", cardId);
    _discard.push_back(cardId);
}

void TestGameServer::Give(int pos, int cardId) {
    // The id is remembered for the reply of TakeDeck and for the forced throw in IdleCheck.
    _players.at(pos).Hand.push_back(_lastTakenCardId = cardId);
    if (pos == EnemyPos) RewriteEnemyStatus();
}

bool TestGameServer::Remove(int pos, int cardId) {
    auto& hand = _players.at(pos).Hand;
    const auto card = std::ranges::find(hand, cardId);
    if (card == hand.end()) return false;
    hand.erase(card);
    if (pos == EnemyPos) RewriteEnemyStatus();
    return true;
}

void TestGameServer::RewriteEnemyStatus() {
    auto& enemy = _players.at(EnemyPos);
    // No groups are worked out for the enemy; its whole hand counts as deadwood.
    enemy.HandStatus = Json{{"groups", Json::array()}, {"deadwood", enemy.Hand}}.dump();
}

}  // namespace velmora
