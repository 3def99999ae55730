/*
 * Assembles one player's seat from a picture, name, timer, chips and points labels, chat balloon
 * and gift place, and passes each change on to the part that shows it. Build must run before the
 * other methods, because they use the pointers it binds without checking them. The seat may be
 * empty, in which case _player is null and the methods that read it check first. Active and
 * Inactive are a pair: one shows the timer and lifts the veils, the other hides the timer and may
 * lower them.
 */
#include "screens/tutorial/Avatar.h"

#include "core/Helpers.h"
#include "engine/effects/ParticleEmitter.h"
#include "model/account/UserServices.h"
#include "model/table/TurnController.h"
#include "screens/account/AvatarPicture.h"
#include "screens/chat/ChatBalloon.h"
#include "screens/ending/AvatarChipPointAnimator.h"
#include "screens/ending/PostGamePanels.h"
#include "screens/rack/Card.h"
#include "screens/tutorial/RummyWidgets.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr Seconds DisablerFadeDuration = 0.5s;
constexpr EmojiPop SeatEmoji{0.25f, Ease::OutBack, 0.25s, Ease::OutExpo};
constexpr float SeatEmojiSize = 560;
constexpr float PictureSize = 150;
constexpr Vec2 PicturePlace{0, 50};
constexpr Vec2 NameSize{280, 52};
constexpr Vec2 NamePlace{0, -50};
constexpr Vec2 GiftPlace{-110, 70};
constexpr ShapeStyle Veil{theme::color::Shadow, theme::color::Shadow, ShapeStyle::Round};

}  // namespace

void Avatar::Build(SceneObject& root) {
    const ParticleSettings stars{.Sprite = "common/star", .Burst = 14, .PlaysOnEnable = true, .Speed = {120, 260}};
    const auto name = kit::Box{kit::Label(_textPlayerName, theme::Strong).Fill({16, 0})};
    // Later children lie over earlier ones, so each veil has to follow the picture or name that it
    // darkens.
    kit::BuildOn(
        root,
        kit::Box{kit::Widget(_picture, PictureSize).Offset(PicturePlace),
                 kit::Plate(Veil, PictureSize, PictureSize).Offset(PicturePlace).Bind(_imageDisabler),
                 name.Size(NameSize).Background(theme::Pill).Offset(NamePlace),
                 kit::Plate(Veil).Size(NameSize).Offset(NamePlace).Bind(_nameDisabler),
                 kit::Widget(_avatarTimer).Offset({0, -90}), kit::Widget(_avatarChipPointAnimator).Offset({0, -130}),
                 kit::Widget<ParticleEmitter>(stars).Offset({0, -130}).Hidden().Bind(_particlePoints),
                 kit::Box{}.Size(72, 72).Offset(GiftPlace).Tappable(_buttonGiftContainer).Bind(_giftContainer),
                 kit::IconButton(_buttonGift, "card_giftcard", theme::Plum, 64).Offset(GiftPlace),
                 kit::Widget(_chatBalloon).Offset({0, 150}), kit::Box{}.Offset(PicturePlace).Bind(_emojiContainer)}
            .Size(300, 300));
    // Passing false clears the veils at once, so a new seat doesn't open with a fade.
    Inactive(false);
    _chatBalloon->Hide();
}

void Avatar::WhenEnabled() {
    // Shrinks the seat to nothing but leaves its object active.
    Listen(Card::OnFinishingThrowStarted, [this] { Object()->SetScale(0); });
    // Both buttons open the same view, since GiftAdded hides the icon and leaves the container to
    // take the taps. The player is read at the tap, so a later SetPlayer is respected.
    for (Button* button : {_buttonGift, _buttonGiftContainer}) {
        Listen(button->OnClick, [this] { ViewManager::Instance()->Show(ViewKey::Gifts, _player); });
    }
}

void Avatar::SetPlayer(PlayerPtr player) {
    _player = std::move(player);
    // A null player means an empty seat, and returning here keeps the lines below from reading
    // through it.
    if (!_player) {
        _picture->Reset();
        _textPlayerName->SetText(Localised("Boş"));
        return;
    }
    _textPlayerName->SetText(_player->Name);
    _avatarChipPointAnimator->TextChips()->SetText(Helpers::ToCurrency(_player->Chips));
    _avatarChipPointAnimator->Chips = _player->Chips;
    _picture->Load(_player->FbUid, _player->AvatarId);
}

void Avatar::GetProfile() const {
    if (_player) UserServices::GetProfile(_player->FbUid);
}

void Avatar::ResetOnClear() {
    Inactive(false);
    _giftContainer->DestroyChildren();
    _buttonGift->SetActive(true);
}

void Avatar::Active() {
    _avatarTimer->SetActive(true);
    FadeDisablers(0, DisablerFadeDuration);
}

void Avatar::Inactive(bool isGameActive) {
    _avatarTimer->SetActive(false);
    // During a game the veils fade in over half a second. Outside one they go at once, with no
    // fade.
    FadeDisablers(isGameActive ? 1 : 0, isGameActive ? DisablerFadeDuration : 0s);
}

void Avatar::FadeDisablers(float alpha, Seconds duration) {
    for (CanvasGroup* disabler : {_imageDisabler, _nameDisabler}) {
        // Turns can change faster than a fade ends, and two fades on one veil would pull its alpha
        // both ways.
        Tween::Kill(disabler);
        const Tween fade = Tween::Fade(disabler, alpha, duration);
        // Completing the tween applies the alpha within this call.
        if (duration == 0s) fade.Complete();
    }
}

void Avatar::UpdateProgress(float seconds, bool inExtraTime) {
    const float total = TurnController::TotalSecondsLeft;
    // The total is shared by all seats, and zero gives an empty bar: 15 of 30 seconds is 0.5. The
    // bar ignores the flag here and reads what SecondsLeft stored, so its spark takes up extra
    // time at the next update.
    _avatarTimer->UpdateProgress(total > 0 ? seconds / total : 0, false);
    // Rounding up shows 5 for 4.2 seconds and reaches 0 only when the time is gone.
    _avatarTimer->SecondsLeft(std::ceil(seconds), inExtraTime, _player && _player->Self());
}

void Avatar::ResetTimer(bool /*inExtraTime*/) {
    _avatarTimer->UpdateProgress(1, false);
}

void Avatar::UpdateScore(int points) {
    _points = points;
    _avatarChipPointAnimator->TextPoints()->SetText(Localised("{0} pts", points));
}

void Avatar::AddPoints(int points) {
    // Builds on the total stored by the last UpdateScore: 40 and then 15 more shows 55.
    UpdateScore(_points + points);
    BouncePoints();
}

Task<> Avatar::BouncePoints() {
    // Two loops of a yoyo go up and back, so the bounce takes 0.3 seconds and ends at scale 1.
    Tween::Scale(Object(), 1.2f, 0.15s).From(1.0f).Ease(Ease::OutExpo).Loops(2, LoopType::Yoyo);
    _particlePoints->SetActive(true);
    co_await Delay(1000ms);
    // The stars burst when they are enabled, so they must be switched off again for the next
    // bounce to fire them.
    _particlePoints->SetActive(false);
}

Vec2 Avatar::PointOffset() const {
    return _avatarChipPointAnimator->Object()->LocalPosition();
}

void Avatar::ShowEmoji(int emojiId) {
    SeatEmoji.Play(*_emojiContainer, emojiId, SeatEmojiSize);
}

void Avatar::ShowChat(const std::string& message) {
    _chatBalloon->Show(message);
}

void Avatar::GiftAdded(SceneObject* gift) {
    Log::Info("Gift {} added to avatar!", gift->Name());
    _giftContainer->DestroyChildren(gift);
    gift->SetParent(_giftContainer);
    // The icon makes way for the gift until ResetOnClear brings it back.
    _buttonGift->SetActive(false);
}

}  // namespace velmora
