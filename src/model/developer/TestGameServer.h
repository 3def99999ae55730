#pragma once

#include "core/Singleton.h"
#include "engine/base/Json.h"

namespace velmora {

struct TestPlayer {
    static TestPlayer Create(std::string name, int pos) { return {std::move(name), pos}; }
    Json ToJson() const { return {{"name", PlayerName}, {"pos", Pos}, {"score", Score}}; }
    void AddScore(int /*value*/) {}

    std::string PlayerName;
    int Pos = 0;
    std::vector<int> Hand;
    std::vector<std::vector<int>> Groups;
    /// JSON text of the groups and the deadwood.
    std::string HandStatus;
    int Score = 0;
};

/// A two-player rummy table that answers in JSON text, from the game's earlier life. Nothing calls it, and it has
/// nothing to do with the local server. A seat other than the two, or drawing on an empty deck, throws.
class TestGameServer : public Singleton<TestGameServer> {
public:
    static constexpr int EnemyPos = 0;
    static constexpr int PlayerPos = 1;

    std::string Join();
    /// After Join: deals ten tiles each from the back of `deck`, turns one up, and lets both seats pass.
    void Deal(std::vector<int> deck, int startingPos);

    std::string TakeDeck(int pos);
    std::string TakeDiscard(int pos, int cardId);
    std::string Throw(int pos, int cardId);
    std::string Pass(int pos);
    std::string IdleCheck();
    std::string FinishHand(int pos, const Json& finish);
    std::string SyncHand(int pos, std::string handStatus);

    std::vector<int> DealFromDeck(int count);
    /// -1 for an empty hand.
    int SelectRandomCardFromHand(int pos) const;
    void ChangeCurrentPos() { _currentPos = OtherThan(_currentPos); }
    void AddToDiscard(int cardId);

private:
    static int OtherThan(int pos) { return pos == EnemyPos ? PlayerPos : EnemyPos; }
    void Give(int pos, int cardId);
    bool Remove(int pos, int cardId);
    void RewriteEnemyStatus();

    std::vector<int> _deck;
    std::vector<int> _discard;
    std::map<int, TestPlayer> _players;
    std::set<int> _availablePasses;
    bool _discardDisabled = false;
    int _currentPos = 0;
    int _lastTakenCardId = -1;
    int _cost = 0;
    int _targetScore = 0;
};

}  // namespace velmora
