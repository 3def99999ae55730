/*
 * Shows one seat from the player it holds. SetPlayer and Clear redraw the whole seat,
 * OnPlayerUpdated refreshes it when its own player changes, and Active and Inactive switch the
 * look of the turn. The effects are coroutines that run across frames, so the seat may change
 * hands or a new game may start while they wait; they check for that or end an earlier run first.
 * Labels and glows are shared between effects, which is why a tween is killed or completed before
 * its target is written again.
 */
#include "screens/table/AvatarSprite.h"
#include "screens/chat/EmojiImage.h"

#include "core/Counters.h"
#include "core/StringExtensions.h"
#include "core/sound/SoundManager.h"
#include "engine/draw/Shape.h"
#include "engine/draw/Text.h"
#include "engine/effects/ParticleEmitter.h"
#include "model/account/UserServices.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "model/table/TurnController.h"
#include "rules/SortedGroup.h"
#include "screens/account/AvatarPicture.h"
#include "screens/rack/AvatarIstakaPreview.h"
#include "screens/table/GameButtons.h"
#include "screens/table/SeatWidgets.h"
#include "screens/table/TablePlaces.h"
#include "screens/table/TableView.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Half a world unit in the seat's layout units, the reverse of the conversion in
// GiftContainerOffset.
constexpr float ChipGainRise = 0.5f / TableUnit;
constexpr float WinnerGlowScale = 3;

GameManager& Game() {
    return *GameManager::Instance();
}

}  // namespace

void AvatarSprite::WhenEnabled() {
    auto* views = ViewManager::Instance();
    Listen(_buttonProfile->OnClick, &AvatarSprite::GetProfile);
    // The player is read at the tap, so the view gets whoever sits here then.
    Listen(_buttonGift->OnClick, [this, views] { views->Show(ViewKey::Gifts, _player); });
    Listen(_inviteButton->OnClick, [views] { views->Show(ViewKey::InvitePlayers); });
    // The service takes a game position, so the UI position is converted back.
    Listen(_sitButton->OnClick, [this] { TableServices::Sit(Game().GetGamePosition(_uiPosition)); });
    Listen(_dealerButton->OnClick, [views] { views->Toast(Localised("Yalnızca masa sahibi oyunu başlatabilir.")); });

    Listen(GameManager::OnGameStarted, [this] {
        _doubleIcon->SetActive(false);
        _winnerGlow->SetActive(false);
        // The last game's hand would read wrongly under the new indicator, and lie over the deal.
        _comingHand = 0;
        _avatarIstakaPreview->Reset();
    });
    Listen(GameManager::OnPlayerWentDouble, &AvatarSprite::OnPlayerWentDouble);
    Listen(GameManager::OnPlayerUpdated, &AvatarSprite::OnPlayerUpdated);
    Listen(GameManager::OnJoinedTable, &AvatarSprite::RefreshTeamColor);
    Listen(TableView::OnTableViewAdded, &AvatarSprite::ResetForTable);
}

// Does not switch the object on. A seat hidden during a game comes back through Clear(false) or
// the controller's HideEmptySeats, which switches on those that now have a player.
void AvatarSprite::SetPlayer(PlayerPtr player) {
    if (!player) return Clear(false);
    _player = std::move(player);
    _textPlayerName->SetText(StringExtensions::RemoveSurname(_player->DisplayName()));
    // A count begun by OnPlayerUpdated would go on writing the former amount over this one.
    Tween::Kill(_textChips);
    _textChips->SetText(Helpers::ToCurrencyWithM(_player->Chips));
    _facebookSpriteLoader->Load(_player->FbUid, _player->AvatarId);
    _inviteSitContainer->SetActive(false);
    _doubleIcon->SetActive(_player->IsGoingDouble);
    _buttonProfile->SetInteractable(true);
    _dealerButton->SetActive(Game().DealerFbId() == _player->FbUid);
    _streakIconSprite->SetCount(_player->Streak, false);
    _loadingCircle->SetActive(false);
    RefreshRadio();
    RefreshTeamColor();
    ShowGiftButton(true);
    // Raised last, so that listeners see the finished seat and one that hides the gift button has
    // the final say.
    OnPlayerChanged.Raise();
}

void AvatarSprite::Clear(bool inGame) {
    // Dropped first, because ShowGiftButton and RefreshRadio below read it.
    _player = nullptr;
    _doubleIcon->SetActive(false);
    _dealerButton->SetActive(false);
    _inviteSitContainer->SetActive(true);
    _sitButton->SetActive(Game().CanSit());
    _inviteButton->SetActive(Game().CanInvite());
    _facebookSpriteLoader->Reset(Game().CanInvite());
    _textPlayerName->SetText(Localised("Bekleniyor"));
    Tween::Kill(_textChips);
    _textChips->SetText("0");
    _teamColor->SetActive(false);
    _loadingCircle->SetActive(Game().IsCarpanli());
    _buttonProfile->SetInteractable(false);
    // Outside a game this also switches a hidden seat back on, on which the controller's reset
    // relies.
    SetActive(!inGame);
    ShowGiftButton(false);
    _streakIconSprite->SetCount(0, true);
    RefreshRadio();
    OnPlayerChanged.Raise();
}

// Unlike Clear, this keeps the player and resets only the turn's look and the gift button.
void AvatarSprite::ResetOnClear() {
    Inactive(false);
    ShowGiftButton(true);
    OnPlayerChanged.Raise();
}

void AvatarSprite::ResetForTable() {
    RefreshTeamColor();
    _avatarIstakaPreview->Reset();
}

void AvatarSprite::RefreshTeamColor() {
    _teamColor->SetActive(Game().IsTeamed());
    _teamColor->SetTint(_uiPosition % 2 == 0 ? TeamColor0 : TeamColor1);
}

// An empty seat and a player without a station both give an empty name, which hides the button.
void AvatarSprite::RefreshRadio() {
    _avatarRadioButton->SetStation(_player ? _player->RadioStation : "");
    _avatarRadioButton->SetActive(!_avatarRadioButton->Station().empty());
}

// The event reaches seats of other players too, so each compares the FbUid; an empty seat matches
// nobody. The label counts from the old amount to the new one in a second, and is left alone if
// they are equal.
void AvatarSprite::OnPlayerUpdated(const PlayerPtr& player) {
    if (!player || !HasFbUid(player->FbUid)) return;
    _player = player;
    if (player->Chips != player->OldChips) {
        Tween::Kill(_textChips);
        Helpers::DOCounterWithM(_textChips, player->OldChips, player->Chips, 1s);
    }
    if (player->OldStreak > 0 && player->Streak == 0) Log::Info("Streak ended!");
    _streakIconSprite->SetCount(player->Streak, false);
    RefreshRadio();
}

void AvatarSprite::OnPlayerWentDouble(int pos) {
    // pos is a game position, so it is compared with the player's Pos and not with _uiPosition.
    if (!_player || _player->Pos != pos) return;
    _doubleIcon->SetActive(true);
    Tween::Scale(_doubleIcon, 1.0f, 1s).From(0).Ease(Ease::OutBack);
}

void AvatarSprite::GetProfile() const {
    if (_player) UserServices::GetProfile(_player->FbUid);
}

Vec2 AvatarSprite::GiftContainerOffset() const {
    return _giftContainer->Position() * TableUnit;
}

Vec2 AvatarSprite::GetGiftContainerPosition() const {
    return Object()->WorldPosition() + GiftContainerOffset();
}

// Passing true is only a request: without a player the button stays hidden.
void AvatarSprite::ShowGiftButton(bool isShown) {
    _buttonGift->SetActive(isShown && _player);
}

void AvatarSprite::ShowSmallRack(bool isShown) {
    // The seat at the bottom has the real rack before it.
    _smallRack->SetActive(isShown && _uiPosition != 0);
}

// HighlightTurn may call this again for a seat already on turn. The switches are simply repeated,
// but the glow grows only when the turn begins.
void AvatarSprite::Active() {
    const bool wasActive = std::exchange(_isActive, true);
    _avatarTimer->SetActive(true);
    _tinted->SetTint(Color::White);
    ShowSmallRack(Game().GameActive());
    _activeRim->SetActive(true);
    if (wasActive) return;
    Tween::Kill(_activeGlow);
    _activeGlow->SetActive(true);
    Tween::Scale(_activeGlow, GlowFinalScale, 1s).From(0).Ease(Ease::OutBack);
}

// isGameActive chooses the dimmed tint. HighlightWinner passes true to dim the losers even if the
// game is over, so the small rack asks the model as well.
void AvatarSprite::Inactive(bool isGameActive) {
    const bool wasActive = std::exchange(_isActive, false);
    _avatarTimer->SetActive(false);
    _tinted->SetTint(isGameActive ? ColorInactive : Color::White);
    ShowSmallRack(isGameActive && Game().GameActive());
    _activeRim->SetActive(false);
    _winnerGlow->SetActive(false);
    Tween::Kill(_activeGlow);
    // Only a seat that has just lost the turn in a running game shrinks its glow; otherwise the
    // glow goes at once.
    if (!isGameActive || !wasActive) return _activeGlow->SetActive(false);
    Tween::Scale(_activeGlow, 0.0f, 0.25s).Ease(Ease::OutSine).OnComplete([this] { _activeGlow->SetActive(false); });
}

void AvatarSprite::WinnerScreen() {
    // Since the glow stays on with the flag down, the next Active grows it anew and the next
    // Inactive removes it without shrinking.
    _isActive = false;
    _avatarTimer->SetActive(false);
}

void AvatarSprite::SetSortingOrder(int order) {
    _sortingGroup->SetSortingOrder(order);
}

void AvatarSprite::HideForDuel(Vec2 hideToPosition) {
    if (!Object()->IsActiveSelf()) return;
    // Called again during a slide, this starts a new one from where the seat is now.
    Tween::Kill(Object());
    Tween::Move(Object(), hideToPosition, 1s).Ease(Ease::InBack).Unscaled().OnComplete([this] { SetActive(false); });
}

// With 20 s in total, 12.4 s left fills 0.62 of the bar and shows 13. More time than the total
// gives a full bar, and a total of 0 gives an empty one instead of a division by zero.
void AvatarSprite::UpdateProgress(float secondsLeft, bool inExtraTime) {
    const float total = TurnController::TotalSecondsLeft;
    _avatarTimer->UpdateProgress(total > 0 ? std::min(secondsLeft / total, 1.0f) : 0, false);
    _avatarTimer->SecondsLeft(std::ceil(secondsLeft), inExtraTime, _player && _player->Self());
}

void AvatarSprite::ResetTimer(bool /*inExtraTime*/) {
    _avatarTimer->UpdateProgress(1, false);
}

// Only shows the gain; the amount itself changes in OnPlayerUpdated. The gain shrinks into place
// for 1 s, rests until 1.25 s, then rises and vanishes by 2.25 s, when the chip icon shakes. An
// empty seat shows nothing.
Task<> AvatarSprite::ChipAdded(std::int64_t chips) {
    if (IsEmpty()) co_return;
    SceneObject* gain = _increaseChipsContainer;
    // A gain that is still showing ends at once, so that the two do not fight over the label.
    Tween::Complete(gain);
    const std::string amount = "+" + Helpers::ToCurrency(chips);
    // Its number from the first frame it covers the seat's amount, which the scramble would set only in the next.
    _textChipIncrease->SetText(Helpers::Scrambled(amount, 0));
    _textChips->SetAlpha(0);
    // The last gain was left where it had risen to.
    gain->SetPosition(_textChipIncreaseStartPosition);
    gain->SetActive(true);
    co_await Tween::Sequence(gain)
        .Append(Tween::Scale(gain, 1.0f, 1s).From(1.5f).Ease(Ease::InExpo))
        .Join(Helpers::DOScramble(_textChipIncrease, amount, 0.25s))
        .AppendInterval(0.25s)
        // Back while the gain still covers it, so that its picture is ready by the time the gain has risen off it.
        .AppendCallback([this] { _textChips->SetAlpha(1); })
        .Append(Tween::MoveY(gain, ChipGainRise, 1s))
        .Join(Tween::Scale(gain, 0.0f, 0.75s).Delay(0.25s).Ease(Ease::InCirc))
        .AppendCallback([this, gain] {
            gain->SetActive(false);
            // An earlier shake is brought to its end, so that the new one starts from the icon's
            // resting scale.
            Tween::Complete(_chipIcon);
            Tween::ShakeScale(_chipIcon, 0.6f, 0.5s);
        });
}

Task<> AvatarSprite::ShowWinnerAnimation(std::int64_t chipsWon) {
    SceneObject* glow = _winnerGlow->Object();
    // Remembered because the glow takes about 2.5 s. If somebody else has the seat by then, or
    // nobody, the chips are not shown.
    const std::string winner = FbUid();
    // Off and on again, so that the glow starts afresh even if it was still on.
    glow->SetActive(false);
    glow->SetActive(true);
    co_await Tween::Scale(glow, WinnerGlowScale, 0.25s).From(0).Ease(Ease::OutExpo);
    co_await Tween::Scale(glow, 0.0f, 0.25s).Delay(2s).Ease(Ease::InQuad);
    glow->SetActive(false);
    if (HasFbUid(winner)) co_await ChipAdded(chipsWon);
}

// The hand is taken by value, since the coroutine may outlive the caller's list. Each call takes
// the next number, so if hand 2 is asked for while hand 1 is being sorted, _comingHand is 2 and
// hand 1 is dropped on its return.
Task<> AvatarSprite::ShowHand(TileIdList hand) {
    const std::uint64_t asked = _comingHand = ++_handsAsked;
    SortingResult sorted;
    try {
        sorted = co_await Game().SortJArray(hand);
    } catch (...) {
        // A failed sort withdraws only its own number; a newer request is still coming.
        if (_comingHand == asked) _comingHand = 0;
        throw;
    }
    if (_comingHand != asked) co_return;
    _comingHand = 0;
    _avatarIstakaPreview->Show(sorted);
}

// An unknown id returns before the flag is set, so it does not block the next emoji. The picture
// shows for 1.5 s in all: 0.25 s growing, 1 s still and 0.25 s shrinking.
Task<> AvatarSprite::ShowEmoji(int emojiId) {
    constexpr float EmojiSize = 64;
    if (_emojiInProgress) co_return;
    const EmojiTemplate* visual = EmojiManager::Instance()->TryGetEmojiTemplate(emojiId);
    if (!visual) co_return Log::Warning("Undefined emoji {0}", emojiId);

    _emojiInProgress = true;
    SceneObject* emoji = kit::Build(*_imageBg, kit::Emoji(*visual, EmojiSize));
    SoundManager::Play(SoundKey::Pop);
    co_await Tween::Scale(emoji, 2, 0.25s).From(0).Ease(Ease::OutBack);
    co_await Tween::Scale(emoji, 0, 0.25s).Delay(1s);
    emoji->Destroy();
    _emojiInProgress = false;
}

// The bounce is not awaited: it takes 0.3 s beside the particles, and the caller waits for their
// full second.
Task<> AvatarSprite::BouncePoints() {
    Tween::Scale(Object(), 1.2f, 0.15s).From(1).Ease(Ease::OutExpo).Loops(2, LoopType::Yoyo);
    _particlePoints->SetActive(true);
    co_await Delay(1s);
    _particlePoints->SetActive(false);
}

}  // namespace velmora
