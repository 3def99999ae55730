/*
 * Redraws the four seats from the table model whenever one of its events arrives. UpdatePlayers
 * puts players on seats, HideEmptySeats and RestoreAllAvatars decide which seats are switched on,
 * PlaceSeats moves them, and HighlightTurn marks the one to play. The model counts seats by game
 * position and the screen by UI position, so a player's Pos goes through GetUIPosition before it
 * picks a seat. The state kept here is small: the flag that empty seats are hidden, the shade
 * behind a winner and the running team pulse.
 */
#include "screens/table/AvatarController.h"

#include "engine/draw/Shape.h"
#include "engine/scene/Camera.h"
#include "model/account/UserManager.h"
#include "model/table/GameManager.h"
#include "screens/rack/Deck.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/AvatarSprite.h"
#include "screens/table/TableView.h"

namespace velmora {
namespace {

constexpr Color HighlightColor = Color::Hex(0x02090F, 0.5f);
constexpr Color Unshaded{0, 0, 0, 0};
constexpr Vec2 ShadeSize{200, 200};
constexpr Seconds ShadeTime = 0.25s;
// Puts the winner's seat above the shade.
constexpr int WinnerOrder = TableOrder::Shade + 2;
constexpr float PulseScale = 1.1f;

GameManager& Game() {
    return *GameManager::Instance();
}

// UI positions 1 and 3, the two that a duel leaves out.
bool IsSideSeat(int uiPos) {
    return uiPos % 2 == 1;
}

// One seat width beyond the edge of the view, on the side where the seat already is, at the same
// height. With a view reaching to x = 10 and seats 2 wide, a seat at (-8, 1) hides at (-12, 1).
Vec2 HiddenPosition(const TableGeometry& table, int uiPos) {
    const Vec2 seat = table.Seat(uiPos);
    return {std::copysign(table.View().Max().x + TableGeometry::SeatSize.x, seat.x), seat.y};
}

}  // namespace

void AvatarController::Build(SceneObject& root) {
    SceneObject* shade = root.AddChild("winnerShade", false);
    shade->SetSize(ShadeSize);
    _avatarHighlightShade = shade->Add<Shape>(ShapeStyle{Color::White});
    _avatarHighlightShade->SetSortingOrder(TableOrder::Shade);
    for (int uiPos = 0; uiPos < TableSeatCount; ++uiPos) {
        _avatars[uiPos] = root.AddChild(fmt::format("seat_{}", uiPos))->Add<AvatarSprite>(uiPos);
    }
    // The model gets this pointer only once all four seats exist, because GetAvatar returns the
    // array's entries as they are.
    Game().SetAvatars(this);
    FollowTable();
}

// The model must not keep a pointer to a destroyed controller.
void AvatarController::WhenDestroyed() {
    Game().SetAvatars(nullptr);
}

void AvatarController::FollowTable() {
    ListenUntilDestroyed(GameManager::OnPlayersUpdated, &AvatarController::UpdatePlayers);
    ListenUntilDestroyed(GameManager::OnGameActiveUpdated, &AvatarController::OnGameActiveUpdated);
    ListenUntilDestroyed(GameManager::OnGameStarted, &AvatarController::OnGameStarted);
    ListenUntilDestroyed(GameManager::OnCurrentPosChanged, &AvatarController::HighlightTurn);
    // The shade needs a winner with a seat. Any other ending, or a winner whose Pos is NoSeat,
    // draws none, and NoSeat is not passed on as a position.
    ListenUntilDestroyed(GameManager::OnGameFinished, [this](const EndingPtr& ending) {
        const PlayerPtr winner = ending->EndType == GameEndType::Player ? ending->WinnerPlayer() : nullptr;
        if (winner && winner->Pos != NoSeat) HighlightWinner(Game().GetUIPosition(winner->Pos));
    });
    ListenUntilDestroyed(GameManager::OnPlayerLeft, [](const PlayerPtr& player, bool gameActive) {
        if (auto* avatar = Game().GetAvatarAtPos(player->Pos)) avatar->Clear(gameActive);
    });
    ListenUntilDestroyed(GameManager::OnJoinedTable, &AvatarController::ShowTable);
    ListenUntilDestroyed(GameManager::OnTableSynced, &AvatarController::OnTableSynced);
    ListenUntilDestroyed(GameManager::OnEndingClosed, [this] {
        RestoreAllAvatars();
        RemoveWinnerHighlight();
    });
    ListenUntilDestroyed(TableView::OnTableViewAdded, &AvatarController::ShowTable);
    ListenUntilDestroyed(TableView::OnTableViewRemoved, &AvatarController::OnTableViewRemoved);
    ListenUntilDestroyed(Deck::OnGostergeAnnounced, [](int seat, std::int64_t chips, const std::string& /*message*/) {
        if (auto* avatar = Game().GetAvatarAtPos(seat)) avatar->ChipAdded(chips);
    });
    ListenUntilDestroyed(Screen::OnResized, &AvatarController::PlaceSeats);
}

// The array is read with at(), so a position that maps outside 0 to 3 throws.
AvatarSprite* AvatarController::GetAvatarAtPos(int pos) const {
    return GetAvatar(Game().GetUIPosition(pos));
}

void AvatarController::ResetTurnTimer(int uiPosition) {
    GetAvatar(uiPosition)->ResetTimer(false);
}

void AvatarController::ShowTurnTime(int uiPosition, float secondsLeft, bool inExtraTime) {
    GetAvatar(uiPosition)->UpdateProgress(secondsLeft, inExtraTime);
}

void AvatarController::OnGameActiveUpdated(bool /*wasActive*/, bool isActiveNow) {
    // The flag is dropped before UpdatePlayers, which would otherwise hide the empty seats again.
    // When the game is active now, the exchange is not reached and the flag stays as it was.
    const bool restores = !isActiveNow && std::exchange(_isEmptyAvatarsHidden, false);
    UpdatePlayers(true);
    if (restores) RestoreAllAvatars();
}

void AvatarController::OnGameStarted() {
    // An ending that this game cut short has not taken its shade away.
    RemoveWinnerHighlight();
    // ShowTable or a sync may have drawn the running game first, both with its turn highlighted,
    // so the rest is skipped.
    if (_isEmptyAvatarsHidden) return Log::Info(">> Avatars are already hidden.");
    HideEmptySeats();
    HighlightTurn();
    PulseTeams();
}

void AvatarController::OnTableSynced(bool isActive) {
    RemoveWinnerHighlight();
    if (isActive) {
        HideEmptySeats();
        HighlightTurn();
    } else {
        RestoreAllAvatars();
        PulseTeams();
    }
}

void AvatarController::OnTableViewRemoved() {
    RemoveWinnerHighlight();
    for (auto* avatar : _avatars) avatar->Clear(false);
}

// Joining and opening the table view both lead here, so it must stand being run twice in a row.
// The flag goes first to keep UpdatePlayers from hiding seats; a running game hides them again at
// the end, once players are seated.
void AvatarController::ShowTable() {
    RemoveWinnerHighlight();
    _isEmptyAvatarsHidden = false;
    UpdatePlayers(true);
    RestoreAllAvatars();
    if (!Game().GameActive()) return;
    HideEmptySeats();
    HighlightTurn();
    PulseTeams();
}

// Without reset only occupied seats are written, and a seat whose player has gone keeps the old
// one. With reset all seats are emptied first, except that a tester's matching seats are left
// alone.
void AvatarController::UpdatePlayers(bool reset) {
    Guarded("Exception at UpdatePlayers", [&] {
        if (reset && UserManager::Instance()->IsTester()) {
            ClearUnmatchedAvatars();
        } else if (reset) {
            for (auto* avatar : _avatars) avatar->Clear(false);
        }
        for (const PlayerPtr& player : Game().Players()) GetAvatarAtPos(player->Pos)->SetPlayer(player);
        // Clearing has switched every seat on.
        if (_isEmptyAvatarsHidden) HideEmptySeats();
    });
}

// A seat is kept if the model still finds its player and places them here. For a player who moved
// from UI position 1 to 3, seat 1 is cleared and UpdatePlayers then fills seat 3.
void AvatarController::ClearUnmatchedAvatars() {
    for (auto* avatar : _avatars) {
        const PlayerPtr player = avatar->IsEmpty() ? nullptr : Game().FindPlayer(avatar->FbUid());
        if (!player || Game().GetUIPosition(player->Pos) != avatar->UIPosition()) avatar->Clear(false);
    }
}

void AvatarController::HideEmptySeats() {
    _isEmptyAvatarsHidden = true;
    for (auto* avatar : _avatars) avatar->SetActive(!avatar->IsEmpty());
}

// Seats are switched on before PlaceSeats, which in a duel slides the visible side seats out
// again.
void AvatarController::RestoreAllAvatars() {
    for (auto* avatar : _avatars) {
        avatar->SetActive(true);
        avatar->Inactive(Game().GameActive());
    }
    PlaceSeats();
}

void AvatarController::PlaceSeats() {
    const TableGeometry table = TableGeometry::Current();
    for (auto* avatar : _avatars) {
        const int uiPos = avatar->UIPosition();
        const bool hides = Game().IsDuel() && IsSideSeat(uiPos);
        // A visible side seat slides out and switches itself off at the end; one already hidden is
        // just put outside.
        if (hides && avatar->IsActive()) {
            avatar->HideForDuel(HiddenPosition(table, uiPos));
            continue;
        }
        // A slide still running would go on moving the seat and then switch it off.
        Tween::Kill(avatar->Object());
        avatar->Object()->SetPosition(hides ? HiddenPosition(table, uiPos) : table.Seat(uiPos));
    }
}

// Telling all seats on each change also ends the previous turn, so nobody has to remember whose it
// was.
void AvatarController::HighlightTurn() {
    for (auto* avatar : _avatars) {
        avatar->UIPosition() == Game().CurrentUIPos() ? avatar->Active() : avatar->Inactive(Game().GameActive());
    }
}

// UI positions 0 and 2 pulse together, then 1 and 3, the same pairs that share a team colour. Each
// pulse is two loops of 0.5 s, up to 1.1 and back.
void AvatarController::PulseTeams() {
    if (!Game().IsTeamed()) return;
    const auto pulse = [this](int uiPos) {
        return Tween::Scale(GetAvatar(uiPos)->Object(), PulseScale, 0.5s)
            .From(1)
            .Ease(Ease::OutExpo)
            .Loops(2, LoopType::Yoyo);
    };
    _pulse.Kill();
    _pulse = Tween::Sequence(this).Append(pulse(0)).Join(pulse(2)).Append(pulse(1)).Join(pulse(3));
}

void AvatarController::HighlightWinner(int uiPos) {
    // A fade-out still running would switch the shade off when it completes.
    Tween::Kill(_avatarHighlightShade);
    _avatarHighlightShade->SetActive(true);
    Tween::Tint(_avatarHighlightShade, HighlightColor, ShadeTime).From(Unshaded);
    for (auto* avatar : _avatars) {
        const bool won = avatar->UIPosition() == uiPos;
        avatar->SetSortingOrder(won ? WinnerOrder : TableOrder::Seats);
        won ? avatar->Active() : avatar->Inactive(true);
        // Comes after Active, which has just switched the winner's timer on.
        avatar->WinnerScreen();
    }
}

// Also called when no winner is shown. The fade starts from the present tint, so it can cut a
// fade-in short, while the seats drop to their usual order at once.
void AvatarController::RemoveWinnerHighlight() {
    Tween::Kill(_avatarHighlightShade);
    Tween::Tint(_avatarHighlightShade, Unshaded, ShadeTime).OnComplete([this] {
        _avatarHighlightShade->SetActive(false);
    });
    for (auto* avatar : _avatars) avatar->SetSortingOrder(TableOrder::Seats);
}

}  // namespace velmora
