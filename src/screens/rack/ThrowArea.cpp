/*
 * Runs the discard piles on the table and the flights of tiles to and from them. A thrown tile is
 * reparented to the flying layer when its throw starts, and the completion event hands it to the
 * pile it names, which stacks it and shows it on top. The controller turns game seats into places
 * around the player, picks the pile from who is seated, and plays the other players' throws and
 * draws. Clearing the table renews the cancellation source before it empties the layer and the
 * piles, so another player's throw that is still being awaited stops before it moves the game
 * state.
 */
#include "screens/rack/ThrowArea.h"

#include "core/ErrorManager.h"
#include "core/sound/SoundManager.h"
#include "engine/draw/Image.h"
#include "model/table/GameManager.h"
#include "screens/rack/AvatarIstakaPreview.h"
#include "screens/rack/Card.h"
#include "screens/rack/CardManager.h"
#include "screens/rack/Deck.h"
#include "screens/rack/Istaka.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/TileParts.h"

namespace velmora {
namespace {

/// Generous, but clear of the rack, where a careless drop must not become a throw.
constexpr Vec2 TouchSize{4, 3};
constexpr Vec2 TargetGlowSize{2.24f, 2.84f};
/// With these two, a thrown tile and a restored one come to rest at nearly the size they have on the rack.
constexpr float LayerScale = 1.2f;
// Works out to 1.2 * 0.8 / (8/9) = 1.08. A restored tile then measures 8/9 * 1.08 = 0.96, the same
// as a thrown one at 0.8 inside the layer's 1.2.
constexpr float PileScale =
    LayerScale * ThrowAreaController::ThrowTargetScale / ThrowAreaController::ThrownCardFinalScale;
constexpr int OwnPile = 0;
constexpr int LeftPile = 3;
constexpr Seconds PileStepTime = 0.25s;

GameManager& Game() {
    return *GameManager::Instance();
}

// Takes a place as the player sees it, not a game seat, and converts it before the lookup. A raw
// seat number would ask about the wrong chair whenever the two numberings differ.
bool IsSeated(int uiPosition) {
    return Game().GetPlayerAtPosition(Game().GetGamePosition(uiPosition)) != nullptr;
}

void ReportFailedThrow(int seat, int nextSeat) {
    std::string seats;
    for (const PlayerPtr& player : Game().Players()) seats += fmt::format("{}, ", player->Pos);
    ErrorManager::Instance()->ManualLog(
        "ShowCardThrowAnimation exception!",
        fmt::format("Players: {} nextPos: {}, pos: {}, nextUiPos: {}, uiPos: {}, ownerPos: {}", seats, nextSeat, seat,
                    Game().GetUIPosition(nextSeat), Game().GetUIPosition(seat), Game().OwnerPosition()));
}

// Both the timed wait in OnPlayerThrown and the end of the idle flight call this. Whichever comes
// first moves the state on; the other then finds a state that is not IdleThrowing and leaves it
// alone.
void EndIdleThrow() {
    if (Game().State() == GameState::IdleThrowing) Game().ChangeState(GameState::OthersTurn);
}

}  // namespace

// The swelling runs as two halves of 0.2 s, up to double size and back, so it ends together with
// the 0.4 s move. The caller gives the tile up, as it is destroyed on arrival.
Tween FlyToSeat(SceneObject* tile, int uiPosition) {
    return Tween::Sequence(tile)
        .Append(Tween::MoveWorld(tile, TableGeometry::Current().Seat(uiPosition), 0.4s).Ease(Ease::InQuad))
        .Join(Tween::Scale(tile, 2.0f, 0.2s).Ease(Ease::InQuad).Loops(2, LoopType::Yoyo))
        .OnComplete([tile] { tile->Destroy(); });
}

// ---- One pile

void ThrowArea::Build(SceneObject& root) {
    root.Add<SortingGroup>(TableOrder::Piles);
    // Drawn lowest: the well is at -2, the glow at -1, and the tiles count from 0 upwards in
    // StackModified.
    AddSprite(root, "rack/well", WellSize, -2);
    _glow = root.Add<MoveGlow>("rack/target", TargetGlowSize);
    _container = root.AddChild("tiles");
    _container->SetScale(PileScale);
    _takeBlocker = root.AddChild("blocker", false);
    _takeBlocker->Add<TakeBlocker>(BlockLocation::Left, WellSize);
}

// A pile hears of landings on the other piles too and keeps a tile only if the event names this
// one. What follows the early return concerns the player's own draw, so just pile 3 listens to it.
void ThrowArea::WhenEnabled() {
    Listen(GameManager::OnAfterGameStateChanged, &ThrowArea::UpdateTakeStatus);
    Listen(Card::OnThrowCompleted, [this](Card* card, const ThrowArea* pile) {
        if (pile == this) Push(card);
    });
    if (!_pickUpEnabled) return;
    Listen(Card::OnTakenFromDiscard, [this](const Card* card) {
        SoundManager::Play(SoundKey::CardDraw);
        if (card == TopCard()) RemoveFromTop();
    });
    // The state stays MyTurn until a draw from the stack is confirmed, but there is only one draw in a turn.
    Listen(Card::OnTakenFromDeck, [this] { ToggleTake(false); });
}

// Tests against TouchSize, 4 by 3, and not the drawn well of 1.84 by 2.44, so a tile dropped a
// little beside the well still counts.
bool ThrowArea::IsTouching(Vec2 point) const {
    return Rect::Around(Object()->WorldPosition(), TouchSize).Contains(point);
}

// Null for an empty stack, and also when the last entry's tile has been destroyed, since the
// entries are weak.
Card* ThrowArea::TopCard() const {
    return _cardStack.empty() ? nullptr : _cardStack.back().Get();
}

// Walks from the back, because the stack keeps its newest tile last, and skips entries whose tile
// is gone. Tiles pushed as A, B, C come out as C, B, A.
std::vector<CardData> ThrowArea::GetAllCardDatas() const {
    std::vector<CardData> tiles;
    for (auto card = _cardStack.rbegin(); card != _cardStack.rend(); ++card) {
        if (*card) tiles.push_back((*card)->Data());
    }
    return tiles;
}

void ThrowArea::Push(Card* card) {
    card->Object()->SetParent(_container);
    // Cleared after the change of parent, so that the position counts from the pile's container
    // and not from the flying layer.
    card->Object()->SetPosition({});
    card->SetInDiscard(true);
    _cardStack.emplace_back(card);
    StackModified();
}

// The tile stays alive and is the caller's to move or destroy, and the one beneath it becomes the
// visible top. An empty pile logs an error, so a caller that may meet one should ask TopCard
// first.
Card* ThrowArea::RemoveFromTop() {
    Card* top = TopCard();
    if (!top) {
        Log::Error("Error at RemoveFromTop. Index = {0}, MyPosition = {1}", _index, Game().MyPosition());
        return nullptr;
    }
    _cardStack.pop_back();
    StackModified();
    return top;
}

// Has to run after each push or removal. It drops entries whose tiles were destroyed, renumbers
// the rest from the bottom and leaves just the last one active: three tiles get 0, 1 and 2, and
// the one with 2 shows.
void ThrowArea::StackModified() {
    std::erase(_cardStack, nullptr);
    int order = 0;
    for (Card* card : _cardStack) {
        card->SetSortingOrderId(order++);
        card->SetActive(card == TopCard());
    }
}

// Rebuilds the pile from nothing, so that repeated snapshots do not add up. Pushing the oldest
// first leaves the newest on top. Push does not decide whether a tile can be dragged, so that is
// settled once at the end.
void ThrowArea::Sync(const std::vector<CardData>& tiles) {
    Log::Info("Syncing {0}", _index);
    RemoveAll();
    for (const CardData& tile : tiles) {
        Card* card = CardManager::Instance()->CreateCard(tile.Id(), _container, false);
        card->Object()->SetScale(ThrowAreaController::ThrownCardFinalScale);
        Push(card);
    }
    UpdateTakeStatus();
}

void ThrowArea::RemoveAll() {
    _cardStack.clear();
    _container->DestroyChildren();
}

// Pile 0 lights up when the player may throw, pile 3 when there is a tile to draw and drawing is
// allowed. On piles 1 and 2 this merely turns dragging off.
void ThrowArea::UpdateTakeStatus() {
    ToggleTake(_pickUpEnabled && Game().CanTakeFromLeft());
    if (_dropEnabled) _glow->SetLit(Game().CanThrow());
}

void ThrowArea::ToggleTake(bool allowed) {
    for (Card* card : _cardStack) {
        if (card) card->SetDraggable(allowed && card == TopCard());
    }
    if (!_pickUpEnabled) return;
    _takeBlocker->SetActive(!allowed);
    _glow->SetLit(allowed && TopCard());
}

// ---- Tiles in flight

void ThrowAnimationLayer::Build(SceneObject& root) {
    root.SetScale(LayerScale);
    root.Add<SortingGroup>(TableOrder::FlyingTiles);
}

void ThrowAnimationLayer::WhenEnabled() {
    // Taking over a tile as its throw starts lets Clear destroy whatever is in the air, whoever
    // threw it.
    Listen(Card::OnThrowStarted, [this](Card* card, ThrowArea* /*pile*/) { card->Object()->SetParent(Object()); });
}

void ThrowAnimationLayer::Clear() {
    Object()->DestroyChildren();
}

// ---- The four piles

void ThrowAreaController::Build(SceneObject& root) {
    for (int place = 0; place < TableSeatCount; ++place) {
        _throwAreas[place] = root.AddChild(fmt::format("pile {}", place))->Add<ThrowArea>(place);
    }
    _animationLayer = root.AddChild("flying")->Add<ThrowAnimationLayer>();
}

void ThrowAreaController::WhenEnabled() {
    for (Event<>* clearing :
         {&GameManager::OnGameStarted, &GameManager::OnDealReady, &GameManager::OnGameReset,
          &GameManager::OnGameEndedNoTilesLeft, &GameManager::OnEndingClosed, &GameManager::OnJoinedTable}) {
        Listen(*clearing, &ThrowAreaController::RemoveAll);
    }
    Listen(GameManager::OnGameStarted, &ThrowAreaController::HideUnusedTakeAreas);
    Listen(GameManager::OnGameActiveUpdated, [this](bool /*wasActive*/, bool isActive) {
        if (!isActive) RestoreAllThrowAreas();
    });
    Listen(GameManager::OnTableSynced, [this](bool isActive) {
        if (isActive) {
            HideUnusedTakeAreas();
        } else {
            RemoveAll();
        }
    });
    Listen(GameManager::OnThrownCardsSynced, &ThrowAreaController::OnThrownCardsSynced);
    Listen(GameManager::OnPlayerThrown, &ThrowAreaController::OnPlayerThrown);
    Listen(GameManager::OnPlayerTaken, [this](int seat, int from) {
        // The player's own draw is left out because the pile handles it through
        // Card::OnTakenFromDiscard; popping here as well would take two tiles.
        if (from == TakeLocation::Left && seat != Game().MyPosition()) ShowOthersTakeAnimation(seat);
    });
    Listen(Istaka::OnMyIdleThrow, &ThrowAreaController::ShowIdleThrownAnimation);
    // In a narrow window a shown hand lies over a pile, whose edge would peek out from under it.
    Listen(AvatarIstakaPreview::OnShown, [this](Rect hand) { StepAside(hand, 0); });
    Listen(AvatarIstakaPreview::OnHidden, [this](Rect hand) { StepAside(hand, 1); });
    RestoreAllThrowAreas();
}

// The overlap is tested with the fixed well size and not the pile's present scale, so a pile
// already shrunk to 0 is still found when the hand goes away. Killing the running tween first
// keeps a quick show and hide from pulling the scale both ways.
void ThrowAreaController::StepAside(const Rect& hand, float scale) {
    for (ThrowArea* pile : _throwAreas) {
        const Rect well = Rect::Around(pile->Object()->WorldPosition(), ThrowArea::WellSize);
        if (well.Intersect(hand).IsEmpty()) continue;
        Tween::Kill(pile->Object());
        Tween::Scale(pile->Object(), scale, PileStepTime).Ease(scale > 0 ? Ease::OutBack : Ease::InQuad);
    }
}

// With places 0, 1 and 3 taken, place 1 skips the empty place 2, stops at 3 and gets pile 2. If
// nobody sits at 2 or 3, the search runs to 4, which is the player again, and gives pile 3.
ThrowArea* ThrowAreaController::ThrowAreaOf(int uiPosition) const {
    if (uiPosition == 0) return _throwAreas[OwnPile];
    // A seat throws onto the pile at the left hand of the next seat that is taken.
    int next = uiPosition + 1;
    while (next < TableSeatCount && !IsSeated(next)) ++next;
    return _throwAreas.at(next - 1);
}

// Walks back to the nearest taken place and asks where that one throws, so the thrower and the one
// who draws next agree on the pile. With only places 0 and 2 taken, place 2 steps back to 0 and
// draws from pile 0.
ThrowArea* ThrowAreaController::TakeAreaOf(int uiPosition) const {
    if (uiPosition == 0) return _throwAreas[LeftPile];
    int previous = uiPosition - 1;
    while (previous > 0 && !IsSeated(previous)) --previous;
    return ThrowAreaOf(previous);
}

void ThrowAreaController::RemoveAll() {
    _game.Renew();
    _animationLayer->Clear();
    for (ThrowArea* pile : _throwAreas) pile->RemoveAll();
}

// Piles 0 and 3 belong to the player's own moves and are left alone. With only places 0 and 2
// taken, pile 1 is hidden because place 2 draws from pile 0, and pile 2 because place 3 is empty.
void ThrowAreaController::HideUnusedTakeAreas() {
    for (int place = 1; place < LeftPile; ++place) {
        const bool isUsed = IsSeated(place + 1) && TakeAreaOf(place + 1) == _throwAreas[place];
        _throwAreas[place]->SetActive(isUsed);
    }
}

void ThrowAreaController::RestoreAllThrowAreas() {
    for (ThrowArea* pile : _throwAreas) pile->SetActive(true);
}

void ThrowAreaController::OnThrownCardsSynced() {
    // The snapshot already holds whatever is still in the air.
    RemoveAll();
    for (int seat = 0; seat < TableSeatCount; ++seat) {
        const int place = Game().GetUIPosition(seat);
        // Snapshots go by game seat, piles by place. An empty seat must be skipped, because
        // ThrowAreaOf could give it the pile of a seated neighbour, and Sync would wipe that one's
        // tiles.
        if (IsSeated(place)) ThrowAreaOf(place)->Sync(Game().ThrownCards()[seat]);
    }
}

Task<> ThrowAreaController::OnPlayerThrown(int seat, int nextSeat, int tileId, bool isIdleThrow, bool /*wasMyTurn*/) {
    // Fetched before the first wait, so it belongs to the game this throw came from. A token
    // fetched later could already be the next game's.
    const CancellationToken cancel = _game.Token();
    if (seat == Game().MyPosition()) {
        Game().ChangeState(isIdleThrow ? GameState::IdleThrowing : GameState::OthersTurn);
        if (!isIdleThrow) co_return;
        co_await DelayUnscaled(0.5s);
        EndIdleThrow();
        co_return;
    }
    // An idle throw includes a draw, which has to be seen before the tile leaves the seat.
    if (isIdleThrow) co_await Deck::Instance()->PlayerTookFromDeck(seat);
    cancel.ThrowIfCancellationRequested();
    co_await ShowCardThrownAnimation(tileId, seat, nextSeat);
    cancel.ThrowIfCancellationRequested();
    // Throws that arrive in a bunch can land out of order, and only the latest says whose turn it is.
    if (nextSeat == Game().CurrentPos()) Game().CheckStateAfterThrow(nextSeat);
}

Task<> ThrowAreaController::ShowCardThrownAnimation(int tileId, int seat, int nextSeat) {
    try {
        Card* card = CardManager::Instance()->CreateCard(tileId, _animationLayer->Object(), true);
        card->Object()->SetWorldPosition(TableGeometry::Current().Seat(Game().GetUIPosition(seat)));
        // Chosen from the next player's side, so that the tile lands where that player will draw.
        ThrowArea* pile = TakeAreaOf(Game().GetUIPosition(nextSeat));
        // A player who left in mid-game can bring a hidden pile into use.
        pile->SetActive(true);
        return card->Throw(pile, ThrowTargetScale);
    } catch (const std::exception&) {
        // The turn must move on, with or without the tile.
        Log::CurrentException("ShowCardThrownAnimation");
        ReportFailedThrow(seat, nextSeat);
        return {};
    }
}

Task<> ThrowAreaController::ShowIdleThrownAnimation(Card* card) {
    co_await card->Throw(_throwAreas[OwnPile], ThrowTargetScale);
    EndIdleThrow();
    Game().ResetIdleThrownCard();
}

void ThrowAreaController::ShowOthersTakeAnimation(int seat) {
    const int place = Game().GetUIPosition(seat);
    // A quick player can draw the tile that is still on its way.
    for (SceneObject* flying : _animationLayer->Object()->Children()) Tween::Complete(flying);
    SoundManager::Play(SoundKey::CardDraw);
    // A watcher who came in mid-game has not seen the earlier throws.
    if (Game().IsSpectating() && !TakeAreaOf(place)->TopCard()) return;
    if (Card* card = TakeAreaOf(place)->RemoveFromTop()) {
        // The tile has left the stack, so ToggleTake no longer reaches it; without this it might
        // be dragged in mid-flight.
        card->SetDraggable(false);
        FlyToSeat(card->Object(), place);
    }
}

}  // namespace velmora
