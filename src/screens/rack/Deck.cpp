/*
 * Shows the deck of a running game: a short face-down stack that stands for the whole pile, the
 * indicator beside it, the count of tiles left, and the flights that start or end there. Events
 * drive it. PrepareDeck lays a new deal tile by tile, RefreshDeck slips a tile in at the bottom
 * after a draw, and OnTableSynced builds the same picture at once when the stack falls behind the
 * model. The front of _cardStack is the top tile. Laying that waits holds a token of _laying,
 * which RemoveAll renews, so clearing the table also ends a deal in progress.
 */
#include "screens/rack/Deck.h"

#include "core/Helpers.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Random.h"
#include "engine/draw/Image.h"
#include "engine/draw/Text.h"
#include "model/table/GameManager.h"
#include "screens/rack/CameraManager.h"
#include "screens/rack/Card.h"
#include "screens/rack/CardManager.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/ThrowArea.h"
#include "screens/rack/TileParts.h"
#include "screens/table/TableView.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// Tiles kept under the top one.
constexpr int MaxCardsDisplayedInStack = 5;
// Sideways scatter, drawn once for a tile in AddCard. RefreshDeck moves tiles in y alone, so a
// tile keeps its offset as it rises.
constexpr float CardXVariance = 0.05f;
// The step from one tile to the next above it. A full stack has positions 0 to 5, so its top lies
// 5 * 0.075 = 0.375 above its foot; with StackFoot that spans -0.19 to 0.185 around the stack's
// place.
constexpr Vec2 CardGap{-0.001f, 0.075f};
/// The stack stands this much lower than its place, so that a full one is centred on it.
constexpr Vec2 StackFoot{0, -0.19f};
constexpr Vec2 TouchSize{5.2f, 3.6f};
constexpr Vec2 BlockerSize{1.9f, 2.8f};
constexpr Vec2 GlowSize{2.6f, 3.7f};

constexpr Vec2 CounterSize{1.05f, 1.05f};
constexpr Vec2 CounterOffset{-0.72f, -1.05f};
// Above the stack's tiles, which share its sorting group and use orders from 0 to 6.
constexpr int CounterOrder = 50;
constexpr TextStyle CounterStyle{0.46f, Font::Black, Color::White};

constexpr Seconds DurationGosterge = 0.5s;
// Counts inside a container that is itself enlarged by AnnouncementScale: 0.75 * 1.8 shows the
// tile at 1.35.
constexpr float GostergeShownScale = 0.75f;
/// Enlarges the announcement, so that the shown tile stands out from the indicator under it.
constexpr float AnnouncementScale = 1.8f;
constexpr Seconds DurationFinishingThrow = 0.5s;
constexpr Seconds DurationFinishingThrowAfterMax = 0.35s;
constexpr float FinishingCardMaxScale = 3;
constexpr float FinishingCardFinalScale = 1;
// A full turn and 10 degrees more. Rotate spins through all of it; by the shortest way the same
// angle is only a tilt of 10 degrees.
constexpr float RotationThrow = -370;

GameManager& Game() {
    return *GameManager::Instance();
}

/// A watcher has come to a running game, whose deal this table never saw.
bool IsGameUnderWay() {
    // OnTableSynced makes the indicator tile from GostergeId, so a game that has none yet does not
    // count.
    return Game().GameActive() && Game().State() == GameState::Unstated && Game().TilesLeft() > 0 &&
           Game().GostergeId() != NoTile;
}

// The geometry goes by places on the screen, so a seat of the model has to pass through
// GetUIPosition first.
Vec2 SeatPosition(int seat) {
    return TableGeometry::Current().Seat(Game().GetUIPosition(seat));
}

Card* CreateCardIn(SceneObject* container, int tileId) {
    return CardManager::Instance()->CreateCard(tileId, container, false);
}

SceneObject* AddPlace(SceneObject& parent, std::string name, Vec2 position) {
    SceneObject* place = parent.AddChild(std::move(name));
    place->SetPosition(position);
    return place;
}

/// Moves and scales a tile at once; the turn is the caller's, as it may go the long way round.
Tween Fly(SceneObject* tile, Vec2 position, float scale, Tween turn, Seconds duration, Ease ease) {
    // The joined tweens run beside the move. A turn longer than the duration would keep the
    // sequence going after the tile has arrived.
    return Tween::Sequence(tile)
        .Append(Tween::MoveWorld(tile, position, duration).Ease(ease))
        .Join(Tween::Scale(tile, scale, duration).Ease(ease))
        .Join(turn.Ease(ease));
}

}  // namespace

void DeckTileManager::Build(SceneObject& root) {
    _circle = AddSprite(root, "rack/counter", CounterSize, CounterOrder)->Object();
    _textCount = _circle->AddChild("tiles_left")->Add<Text>(CounterStyle);
    _textCount->SetSortingOrder(CounterOrder + 1);
}

void DeckTileManager::WhenEnabled() {
    Listen(GameManager::OnTilesLeftUpdated, &DeckTileManager::Refresh);
    Listen(GameManager::OnGameActiveUpdated, &DeckTileManager::Refresh);
    // Fills the label now, since the next event may be a long time coming.
    Refresh();
}

void DeckTileManager::Refresh() {
    _textCount->SetText(std::to_string(Game().TilesLeft()));
    _circle->SetActive(Game().GameActive());
}

void Deck::Build(SceneObject& root) {
    const TableGeometry table = TableGeometry::Current();
    const Vec2 stackPlace = table.Stack() - table.Centre();
    const Vec2 indicatorPlace = table.Indicator() - table.Centre();

    SceneObject* stack = AddPlace(root, "stack", stackPlace);
    stack->Add<SortingGroup>(TableOrder::Stack);
    _takableGlow = stack->Add<MoveGlow>("tiles/glow", GlowSize);
    // The tiles get a child of their own, so that StackFoot lowers them alone and leaves the glow,
    // counter and blocker at the stack's place.
    _cardContainer = AddPlace(*stack, "tiles", StackFoot);
    AddPlace(*stack, "counter", CounterOffset)->Add<DeckTileManager>();
    _takeBlocker = stack->AddChild("blocker", false);
    _takeBlocker->Add<TakeBlocker>(BlockLocation::Deck, BlockerSize);

    _gostergeBg = AddSprite(root, "rack/well", ThrowArea::WellSize, TableOrder::Piles)->Object();
    _gostergeBg->SetPosition(indicatorPlace);
    _gostergeBg->SetActive(false);
    _gostergeContainer = AddPlace(root, "indicator", indicatorPlace);
    _gostergeContainer->Add<SortingGroup>(TableOrder::Stack + 1);

    // Works out at 0.19 + 0.075 = 0.265 above the stack's place, a little over the top tile of a
    // full stack at 0.185.
    _finishingThrowContainer = AddPlace(root, "finishing throw", stackPlace - StackFoot + CardGap);
    _finishingThrowContainer->Add<SortingGroup>(TableOrder::FlyingTiles);
    _gostergeAnimationContainer = AddPlace(root, "announcement", indicatorPlace + Vec2{1.3f, 0.3f});
    _gostergeAnimationContainer->SetScale(AnnouncementScale);
    _gostergeAnimationContainer->Add<SortingGroup>(TableOrder::FlyingTiles);
}

void Deck::WhenEnabled() {
    Listen(GameManager::OnGameStarted, &Deck::PrepareDeck);
    Listen(GameManager::OnGameReset, &Deck::RemoveAll);
    Listen(GameManager::OnGameEndedNoTilesLeft, &Deck::RemoveAll);
    Listen(GameManager::OnEndingClosed, &Deck::RemoveAll);
    Listen(GameManager::OnTableSynced, &Deck::OnTableSynced);
    // Joining a table with no game under way passes false and so clears the deck. The listener
    // below only ever rebuilds.
    Listen(GameManager::OnJoinedTable, [this] { OnTableSynced(IsGameUnderWay()); });
    Listen(TableView::OnTableViewAdded, [this] {
        if (IsGameUnderWay()) OnTableSynced(true);
    });
    Listen(GameManager::OnAfterGameStateChanged, &Deck::OnAfterGameStateChanged);
    Listen(GameManager::OnCardRemovedFromDeck, &Deck::RemoveFromTop);
    // The local player draws by dragging the top tile itself, which OnTakenFromDeck handles, so
    // only the other seats need a flying sprite.
    Listen(GameManager::OnPlayerTaken, [this](int seat, int from) {
        if (from == TakeLocation::Deck && seat != Game().MyPosition()) PlayerTookFromDeck(seat);
    });
    Listen(Card::OnTakenFromDeck, &Deck::OnTakenFromDeck);
    Listen(GameManager::OnPlayerGosterge, &Deck::ShowGosterge);
    Listen(GameManager::OnGameFinished, [this](const EndingPtr& ending) {
        if (ending->EndType == GameEndType::Player) ShowEndingAnimationThrow(ending);
    });
}

// The area is centred on the deck's own object rather than on the stack, and reaches 2.6 to either
// side and 1.8 up and down.
bool Deck::IsTouching(Vec2 point) const {
    return Rect::Around(Object()->WorldPosition(), TouchSize).Contains(point);
}

Card* Deck::GostergeCard() const {
    return _gostergeCard;
}

Card* Deck::TopCard() const {
    return _cardStack.empty() ? nullptr : _cardStack.front().Get();
}

// ---- Laying and drawing

Task<> Deck::PrepareDeck() {
    RemoveAll();
    // Must come after RemoveAll, which renews _laying: a token fetched earlier would already be
    // cancelled.
    const CancellationToken cancel = _laying.Token();
    _gostergeBg->SetActive(true);
    SoundManager::Play(SoundKey::CardShuffle);
    // Raised before the first tile is laid, while the stack is still empty.
    OnDeckReady.Raise();
    Game().OnDeckReady();
    // One more than the stack shows: the top tile becomes the indicator.
    for (int position = MaxCardsDisplayedInStack + 1; position >= 0; --position) {
        // Runs from 6 down to 0, seven tiles, each appended behind the one before, so that 6 ends
        // up at the front. AddOpenedCard then takes that one away and leaves 5 to 0.
        AddCard(position);
        co_await Delay(100ms, cancel);
    }
    co_await AddOpenedCard(Game().GostergeId(), cancel);
    UpdateSortingOrders();
}

// Turns the top tile of the stack into the indicator: it leaves the stack, flies to its new parent
// and is opened there.
Task<> Deck::AddOpenedCard(int tileId, CancellationToken cancel) {
    // Held weakly, as RemoveAll can destroy the tile during the waits below.
    const Weak<Card> card = TopCard();
    if (!card) {
        Log::Error("Card is null at AddOpenedCard!");
        co_return;
    }
    _cardStack.pop_front();
    _gostergeCard = card;
    card->SetInDeck(false);
    card->SetDraggable(false);
    // The tile was laid with HiddenId, so it needs its real id before UnFlip shows its face.
    card->SetId(tileId);
    card->Object()->SetParent(_gostergeContainer);
    co_await Tween::Jump(card->Object(), _gostergeContainer->WorldPosition(), 1, 1, 0.25s)
        .Ease(Ease::OutSine)
        .Until(cancel);
    card->Object()->SetPosition({});
    SoundManager::Play(SoundKey::CardDraw);
    card->UnFlip(true, true);
    co_await Delay(200ms, cancel);
    card->Shine();
    OnGostergeAppeared.Raise();
}

// Appends at the back, the bottom of the stack, so callers add positions from high to low. The
// position gives both the height and the sorting order: 3 lies at 0.225 and covers 2.
void Deck::AddCard(int position) {
    Card* card = CreateCardIn(_cardContainer, CardData::HiddenId);
    card->Object()->SetName(fmt::format("DeckCard {0}", position));
    card->Object()->SetPosition(CardGap * static_cast<float>(position) +
                                Vec2{Random::Range(-CardXVariance, CardXVariance), 0});
    card->Flip(false);
    card->SetInDeck(true);
    card->SetSortingOrderId(position);
    _cardStack.emplace_back(card);
}

// Numbers the tiles from Count() - 1 at the front to 0 at the back, so six tiles get 5 to 0.
// Needed after each change, as a tile slipped in at the bottom would otherwise share order 0 with
// another.
void Deck::UpdateSortingOrders() {
    int order = Count();
    for (const Weak<Card>& card : _cardStack) {
        card->SetSortingOrderId(--order);
        card->Object()->SetName(fmt::format("DeckCard {0}", order));
    }
}

void Deck::OnTakenFromDeck(Card* card) {
    if (_cardStack.empty()) {
        Log::Warning("Stack is empty OnTakenFromDeck");
    } else if (card != TopCard()) {
        Log::Error("There may be a problem here!");
    } else {
        // The drawn tile lives on in the player's hand, so it is dropped from the list but not
        // removed, unlike in RemoveFromTop.
        _cardStack.pop_front();
        RefreshDeck();
    }
}

void Deck::RemoveFromTop() {
    if (Card* top = TopCard()) {
        _cardStack.pop_front();
        top->Remove();
        RefreshDeck();
    }
}

Task<> Deck::RefreshDeck() {
    // With five or fewer left there is nothing to slip in below, and the visible stack shrinks
    // with each draw.
    if (Game().TilesLeft() <= MaxCardsDisplayedInStack) co_return;
    // After a draw from six tiles five remain: the front one rises to 5 * 0.075 = 0.375 and the
    // last to 0.075, which frees height 0 for the new tile.
    auto position = static_cast<float>(Count());
    for (const Weak<Card>& card : _cardStack) {
        // A rise from the draw before may still be running, and two tweens would then pull at the
        // same tile.
        Tween::Kill(card->Object());
        Tween::MoveY(card->Object(), CardGap.y * position--, 0.5s);
    }
    // The new tile appears halfway through the rise. If RemoveAll runs meanwhile, the token ends
    // this task and nothing is added to the cleared stack.
    co_await Delay(250ms, _laying.Token());
    AddCard(0);
    UpdateSortingOrders();
}

// Shows a bare sprite and leaves _cardStack alone; the stack loses its own tile through
// RemoveFromTop.
Tween Deck::PlayerTookFromDeck(int seat) {
    SoundManager::Play(SoundKey::CardDraw);
    SceneObject* taken = AddSprite(*Object(), CardManager::Instance()->GetFlippedSprite(),
                                   TableGeometry::TileSize * 0.65f, TableOrder::FlyingTiles)
                             ->Object();
    taken->SetName("TakenCard");
    // An empty stack still gives a starting point, its container.
    taken->SetWorldPosition((TopCard() ? TopCard()->Object() : _cardContainer)->WorldPosition());
    taken->SetScale(0);
    return FlyToSeat(taken, Game().GetUIPosition(seat));
}

void Deck::RemoveAll() {
    _laying.Renew();
    _cardStack.clear();
    _gostergeCard = nullptr;
    _gostergeBg->SetActive(false);
    // The announcement's container is not in this list, so a shown indicator finishes its flight
    // even when the table is cleared.
    for (SceneObject* container : {_cardContainer, _gostergeContainer, _finishingThrowContainer}) {
        container->DestroyChildren();
    }
}

// ---- Whose turn, and the self-check

void Deck::OnAfterGameStateChanged(GameState state) {
    // Checked before the take status is set, because a rebuild replaces the top tile that
    // ToggleTake makes draggable.
    if ((state == GameState::OthersTurn || state == GameState::MyTurn) && !IsValid()) {
        Log::Info("Deck is invalid!");
        OnTableSynced(Game().GameActive());
    }
    UpdateTakeStatus();
}

void Deck::UpdateTakeStatus() {
    ToggleTake(Game().State() == GameState::MyTurn && Game().CanTakeFromDeck());
}

// The glow doubles as the record of the permission; there is no separate flag to keep in step.
bool Deck::TakeEnabled() const {
    return _takableGlow->IsLit();
}

void Deck::ToggleTake(bool allowed) {
    // Acts on the tile that is on top at this moment, so the permission has to be set again for a
    // stack that was rebuilt.
    if (Card* top = TopCard()) top->SetDraggable(allowed);
    _takableGlow->SetLit(allowed);
    _takeBlocker->SetActive(!allowed);
}

bool Deck::IsValid() const {
    // Only a shortage counts. With 3 tiles left, 3 must be shown, and 4 on the local player's
    // turn, when the tile to draw comes on top of them.
    const int required =
        std::min(MaxCardsDisplayedInStack, Game().TilesLeft()) + (Game().State() == GameState::MyTurn ? 1 : 0);
    if (Count() < required) {
        Log::Warning("Stack count is not equal to cards in stack! {0} != {1}", Count(), required);
    } else if (!_gostergeCard) {
        Log::Warning("Gosterge card is null!");
    } else if (_gostergeCard->Id() != Game().GostergeId()) {
        Log::Warning("Gosterge card data is not equal to GostergeId! {0} != {1}", _gostergeCard->Id(),
                     Game().GostergeId());
    } else {
        return true;
    }
    return false;
}

void Deck::OnTableSynced(bool isActive) {
    RemoveAll();
    if (!isActive) return;
    Log::Warning("Syncing active game in deck");
    // Lays one tile more than the minimum, which satisfies IsValid on any turn: 3 left gives
    // positions 3 to 0, four tiles.
    for (int position = std::min(MaxCardsDisplayedInStack, Game().TilesLeft()); position >= 0; --position) {
        AddCard(position);
    }
    _gostergeBg->SetActive(true);
    _gostergeCard = CreateCardIn(_gostergeContainer, Game().GostergeId());
    OnGostergeAppeared.Raise();
    UpdateTakeStatus();
}

// ---- The shown indicator and the finishing throw

Task<> Deck::ShowGosterge(int seat, std::int64_t chipsWon) {
    _gostergeAnimationContainer->DestroyChildren();
    // Stops the announcement before this one, even if the player is then not found.
    const CancellationToken cancel = _gostergeAnimationCancellationSource.Renew();
    const PlayerPtr player = Game().GetPlayerAtPosition(seat);
    if (!player) {
        Log::Error("Winner avatar is null, cannot show gosterge from avatar!");
        co_return;
    }

    const Vec2 home = SeatPosition(seat);
    // Cancels the container's enlargement, 1 / 1.8 * 1.8 = 1, so the tile leaves the seat and
    // returns to it at normal size.
    const float homeScale = 1 / AnnouncementScale;
    SceneObject* tile = CreateCardIn(_gostergeAnimationContainer, Game().GostergeId())->Object();
    tile->SetWorldPosition(home);
    tile->SetScale(homeScale);
    SoundManager::Play(SoundKey::Gosterge);
    co_await Fly(tile, _gostergeAnimationContainer->WorldPosition(), GostergeShownScale,
                 Tween::RotateShortest(tile, RotationThrow, DurationGosterge), DurationGosterge, Ease::OutExpo)
        .Unscaled()
        .Until(cancel);

    // Not reached when the first flight is cancelled, so an announcement cut short by a newer one
    // shows no toast and raises no event.
    const std::string message = Localised("Rack.GostergeShown", player->DisplayName(), Helpers::ToCurrency(chipsWon));
    ViewManager::Instance()->GameToast(message);
    SoundManager::Play(SoundKey::ChipsAdded);
    OnGostergeAnnounced.Raise(seat, chipsWon, message);
    const Weak<SceneObject> shown = tile;
    co_await Delay(500ms, cancel);
    // The tile can be destroyed during the pause, and the flight home would then work on a dead
    // object.
    if (!shown) co_return;

    co_await Fly(tile, home, homeScale, Tween::RotateShortest(tile, 0, DurationGosterge), DurationGosterge,
                 Ease::InExpo)
        .Unscaled()
        .Until(cancel);
    tile->Destroy();
}

Task<> Deck::ShowEndingAnimationThrow(EndingPtr ending) {
    _finishingThrowContainer->DestroyChildren();
    const CancellationToken cancel = ending->AnimationCancellationToken();
    const Vec2 centre = _finishingThrowContainer->WorldPosition();
    Card* card = CreateCardIn(_finishingThrowContainer, ending->ThrownTileId);
    const Weak<SceneObject> tile = card->Object();
    card->SetEndingCard(true);
    tile->SetWorldPosition(SeatPosition(ending->WinnerPos()));
    SoundManager::Play(SoundKey::FinishingThrow);
    OnFinishingThrowStarted.Raise(card, ending);
    try {
        // Rotate makes the whole spin to -370; from there the shortest way back to 0 in the second
        // flight is just 10 degrees.
        co_await Fly(tile, centre, FinishingCardMaxScale, Tween::Rotate(tile, RotationThrow, DurationFinishingThrow),
                     DurationFinishingThrow, Ease::InOutQuint)
            .Until(cancel);
        OnFinishingThrowAtMax.Raise();
        co_await Fly(tile, centre, FinishingCardFinalScale,
                     Tween::RotateShortest(tile, 0, DurationFinishingThrowAfterMax), DurationFinishingThrowAfterMax,
                     Ease::InOutQuint)
            .Until(cancel);
        FeedbackManager::Instance()->ThrowShake();
    } catch (const OperationCanceled&) {
        // Puts the tile where the flights would have left it. It may be gone already, as RemoveAll
        // destroys this container's children.
        if (tile) {
            tile->SetScale(FinishingCardFinalScale);
            tile->SetRotation(0);
            tile->SetPosition({});
        }
    }
    OnFinishingThrowCompleted.Raise(ending);
}

}  // namespace velmora
