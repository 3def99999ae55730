/*
 * Fills the rack with whole hands: a deal, a sort result, a rebuild after a mismatch, or the
 * winner's tiles. Each begins with an emptied rack, takes its places from RackLayout and runs as a
 * coroutine kept in _layout. Because the game goes on while these wait, they compare the hand, the
 * game id or the slots again after a pause. Sync checks the rack against the game's hand at
 * certain moments and rebuilds it only if the two differ.
 */
#include <fmt/ranges.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/draw/Text.h"
#include "model/table/GameManager.h"
#include "model/table/SortingHelper.h"
#include "screens/rack/CameraManager.h"
#include "screens/rack/Card.h"
#include "screens/rack/Deck.h"
#include "screens/rack/Istaka.h"
#include "screens/rack/TableGeometry.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Pause after each falling tile. With the pause between groups, a winner's group of three takes 3
// × 25 + 150 = 225 ms.
constexpr Seconds DelayInGroupSeconds = 25ms;
constexpr Seconds DelayBetweenGroupsSeconds = 150ms;
constexpr Seconds DelayCarpanCounter = 125ms;
// Also the wait at the end of DealCards, so that the last tile has landed before the okeys turn.
constexpr Seconds FallTime = 200ms;
constexpr float FallHeight = 5;
// Least time between two self-checks in Sync; OnTableSynced lifts it.
constexpr Seconds ControlInterval = 2s;

GameManager& Game() {
    return *GameManager::Instance();
}

}  // namespace

void Istaka::ListenToHands() {
    Listen(GameManager::OnGameStarted, [this] {
        // The stack may have heard of the game first, and then the deal has already begun.
        if (Game().State() != GameState::DealingCards) Reset();
    });
    Listen(GameManager::OnDealReady, [this] {
        Reset();
        _layout = DealCards();
    });
    Listen(SortingHelper::OnSortFinished, [this](const auto& groups, const auto& deadwood, bool /*isAutoSort*/) {
        // The game may have ended while the hand was being sorted.
        if (!Game().GameActive()) return;
        // A layout in progress or a winner's hand on show must not be mixed with a sort result, so
        // the result is dropped rather than kept for later.
        if (_layout.IsRunning() || _winnerHandBadge->IsActiveSelf()) {
            Log::Info("IsPlacingSortResult = true");
            return;
        }
        RemoveAll(false);
        _layout = PlaceSortResult(RackLayout::ForHand(groups, deadwood, _maxCardsInRow));
    });
    Listen(Deck::OnFinishingThrowCompleted, [this](const Ending& ending) {
        // A throw that was cut short reports late, when the rack may already hold the next game.
        if (ending->EndType != GameEndType::Player || ending->IsAnimationCancellationRequested()) return;
        RemoveAll(true);
        _layout = ShowFinishingHand(ending);
    });
    Listen(EndingResponse::OnAnimationCancelled, [this] {
        // The badge is active only from the start of ShowFinishingHand, so it tells whether there
        // is a finishing hand to take down.
        if (!_winnerHandBadge->IsActiveSelf()) return;
        Log::Warning("OperationCancelled.");
        Reset();
    });
    Listen(GameManager::OnHandSynced, &Istaka::Sync);
    Listen(GameManager::OnTableSynced, &Istaka::OnTableSynced);
    Listen(GameManager::OnAfterGameStateChanged, &Istaka::OnAfterGameStateChanged);
    Listen(GameManager::OnGameEndedNoTilesLeft, &Istaka::Reset);
    Listen(GameManager::OnEndingClosed, &Istaka::Reset);
    Listen(GameManager::OnGameReset, &Istaka::Reset);
    Listen(GameManager::OnJoinedTable, &Istaka::Reset);
}

// ---- The player's hand

Task<std::vector<PlacedTile>> Istaka::LayOutHand() {
    // The hand can change while the sort settles.
    for (;;) {
        const std::vector<CardData> hand = Game().Cards();
        const SortingResult sorted = co_await Game().SortHandBeforeDealing();
        // Accepts the sort only if the hand is the same before and after it; otherwise the loop
        // sorts the new hand. Without this, a tile drawn in between would be left out of the
        // layout.
        if (hand == Game().Cards()) {
            co_return RackLayout::ForHand(sorted.BestResults, sorted.DeadwoodCards, _maxCardsInRow);
        }
    }
}

Task<> Istaka::DealCards() {
    // While this is set, Sync does nothing and OnCardTakeCompleted adds no tile of its own, since
    // either would interfere with a half-filled rack.
    _isDealingCards = true;
    ViewManager::Instance()->TestToast("OnDealReady");
    const std::vector<PlacedTile> layout = co_await LayOutHand();
    ViewManager::Instance()->TestToast("OnDealReady after sort!");
    for (const PlacedTile& tile : layout) {
        AddDealingCard(tile);
        co_await Delay(DelayInGroupSeconds);
    }
    FindGroups();
    co_await Delay(FallTime);
    FlipOkeys();
    _isDealingCards = false;
    // The rack is the player's from here on; only a new game or a reset takes back the announcement.
    After(500ms, [gameId = Game().GameId()] {
        // Another game can begin within the half second, so an active game alone is not enough and
        // the id has to match as well.
        if (!Game().GameActive() || Game().GameId() != gameId) return;
        OnDealingCompleted.Raise();
        Game().OnDealingCompleted();
    });
}

// Rebuilds the hand as DealCards does, but puts the tiles straight into their slots and announces
// nothing.
Task<> Istaka::SyncCards() {
    _isDealingCards = true;
    for (const PlacedTile& tile : co_await LayOutHand()) CreateCardInstant(tile);
    FindGroups();
    FlipOkeys();
    _isDealingCards = false;
}

Task<> Istaka::PlaceSortResult(std::vector<PlacedTile> layout) {
    _isPlacingSortResults = true;
    // A draw or an idle throw may have been confirmed while the hand was being sorted.
    const std::vector<int> hand = IdsOf(Game().Cards());
    for (const PlacedTile& tile : layout) {
        // A tile that left the hand since the sort is skipped, and its slot stays empty.
        if (std::ranges::find(hand, tile.Id) != hand.end()) CreateCardInstant(tile);
    }
    // Tiles that the sort did not know are added last. Taking any free slot earlier, they could
    // occupy one that the layout still needs.
    for (const int id : hand) {
        if (!FindCard(id)) CreateCard(id, Anywhere, TableGeometry::Current().Stack(), true);
    }
    FindGroups();
    co_await DelayUnscaled(100ms);
    FlipOkeys();
    _isPlacingSortResults = false;
}

Card* Istaka::CreateCardInstant(const PlacedTile& tile) {
    Card* card = NewCard(tile.Id, SlotRect(tile.Slot).Centre());
    Store(card, tile.Slot);
    // No movement is started that could end, so the completion is reported by hand.
    card->OnMoveComplete();
    return card;
}

Card* Istaka::AddDealingCard(const PlacedTile& tile) {
    const Vec2 centre = SlotRect(tile.Slot).Centre();
    Card* card = NewCard(tile.Id, centre + Vec2{0, FallHeight});
    // The slot is taken before the tile starts to fall, so it counts as full while the tile is
    // still in the air.
    Store(card, tile.Slot);
    card->MoveTowards(centre, FallTime, Ease::OutQuint);
    return card;
}

Task<> Istaka::FlipOkeys() {
    for (const IstakaCoord slot : Slots()) {
        // Read anew for each slot, because the rack can change during the pause after an okey.
        // Other tiles cause no pause.
        Card* card = GetCardAt(slot);
        if (!card || card->IsEndingCard()) continue;
        const bool isOkey = card->IsOkey();
        card->SetFlipped(isOkey, true, isOkey);
        if (isOkey) co_await Delay(100ms);
    }
}

// ---- The self-check

void Istaka::OnAfterGameStateChanged(GameState state) {
    const bool turnBegins = state == GameState::OthersTurn || state == GameState::MyTurn;
    // A change from OthersTurn to MyTurn is not checked, nor is one opponent's turn after another.
    // MyThrow to OthersTurn is, as the player's move has then just changed the hand.
    if (turnBegins && Game().PrevState() != GameState::OthersTurn) Sync();
    if (state == GameState::OthersTurn) RestoreSortingOrders();
}

void Istaka::OnTableSynced(bool isActive) {
    if (isActive) {
        // A snapshot is the last word after a lost connection, however recent the last check.
        _lastControlTime.reset();
        Sync();
    } else if (!Game().IsEndingAnimationPlaying()) {
        Reset();
    }
}

void Istaka::Sync() {
    // A deal or rebuild that is under way ends on the present hand anyway.
    if (_isDealingCards || !Game().GameActive()) return;
    const Seconds now = Clock::UnscaledTime();
    if (_lastControlTime && now - *_lastControlTime < ControlInterval) {
        Log::Warning("💨 C O N T R O L   S K I P P E D 🔥, {0}", (now - *_lastControlTime).count());
        return;
    }
    // Stamped only when a check really takes place, so calls refused above do not extend the wait.
    // After a check at 10.0 s, one at 11.5 s is skipped and one at 12.0 s runs.
    _lastControlTime = now;
    if (!IsInvalid()) return;
    ViewManager::Instance()->TestToast("Syncing hand...");
    Reset();
    _layout = SyncCards();
}

bool Istaka::IsInvalid() const {
    const std::vector<int> handIds = IdsOf(Game().Cards());
    std::set<int> missing(handIds.begin(), handIds.end());
    // Only logged; the verdict rests on the comparisons below.
    if (std::ssize(missing) != CardsCountInGrid()) Log::Warning("Number of cards are not the same");

    const std::vector<Card*> owned = OwnedCards();
    // A tile drawn from the stack has no id until the server names it.
    const auto known = std::ranges::count_if(owned, [](const Card* card) { return card->Id() >= 0; });
    if (std::cmp_not_equal(known, missing.size())) {
        Log::Warning("Children mismatch, {0} != {1}", missing.size(), owned.size());
        return true;
    }
    for (const Card* card : owned) {
        if (!missing.contains(card->Id())) {
            Log::Warning("Extra card found in children");
            return true;
        }
    }
    // With equal counts and no foreign tile, something can remain only if an id lies on the rack
    // twice. For a hand of 4 and 9 and a rack of 4 and 4, the 9 is left over and the rack is
    // invalid.
    for (const Card* card : owned) missing.erase(card->Id());
    if (!missing.empty()) Log::Warning("Missing cards found in children {0}", fmt::join(missing, ","));
    return !missing.empty();
}

// ---- The winner's hand

Task<> Istaka::ShowFinishingHand(Ending ending) {
    _winnerHandBadge->GetInChildren<Text>()->SetText(Localised("Rack.WinningHand"));
    // Must happen before the first pause: from here on the sort listener refuses results and a
    // cancelled ending knows that it has to reset the rack.
    _winnerHandBadge->SetActive(true);
    Tween::Scale(_winnerHandBadge, 1.0f, 0.3s).From(0.0f).Ease(Ease::OutBack);

    std::vector<Weak<Card>> carpans;
    std::vector<Weak<Card>> others;
    for (const PlacedTile& tile : RackLayout::ForWinner(ending->Hand, Game().GostergeId(), _maxCardsInRow)) {
        Card* card = AddDealingCard(tile);
        card->SetDraggable(false);
        // FlipOkeys passes over tiles marked like this, so it does not turn the winner's okeys.
        card->SetEndingCard(true);
        (CardData::IsCardCarpanli(tile.Id, Game().GostergeId()) ? carpans : others).emplace_back(card);
        co_await Delay(DelayInGroupSeconds);
        if (tile.EndsGroup) {
            FeedbackManager::Instance()->GroupOpenShake();
            co_await Delay(DelayBetweenGroupsSeconds);
        }
    }
    if (!Game().IsCarpanli() || carpans.empty()) co_return;

    OnFinishingCarpansStarted.Raise(ending);
    for (const Weak<Card>& card : others) card->MuteForCarpanli();
    int count = 0;
    for (const Weak<Card>& card : carpans) {
        card->HighlightForCarpanli();
        // Reports a running total, one step per tile: three tiles give 1, 2 and 3, each 125 ms
        // after the last.
        OnFinishingCarpanUpdated.Raise(++count);
        co_await Delay(DelayCarpanCounter);
    }
}

}  // namespace velmora
