/*
 * Builds three groups of widgets around a finished game: a player's card, a panel of rewards and a
 * row of quick-chat buttons over a shade. Each Build creates the parts and binds them to member
 * pointers, which the other methods then use without checking, so nothing may be called before
 * Build has run. Motion goes through tweens, and a method that restarts or resets a part first
 * kills the tween still running on it. The reward panel is a coroutine that plays its steps in
 * order, while the cards react to chat events and direct calls.
 */
#include "screens/ending/PostGamePanels.h"

#include "core/Helpers.h"
#include "core/sound/SoundManager.h"
#include "model/chat/ChatManager.h"
#include "model/table/TableServices.h"
#include "net/NetworkManager.h"
#include "screens/account/AvatarPicture.h"
#include "screens/chat/ChatBalloon.h"
#include "screens/chat/EmojiImage.h"
#include "ui/ViewManager.h"
#include "ui/animation/AnimationHelpers.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

// The values follow the field order of EmojiPop: scale, growing ease, shrink time, shrinking ease.
// At size 90 and scale 2 the emoji peaks at 180.
constexpr EmojiPop CardEmoji{2, Ease::OutExpo, 1s, Ease::OutQuad};
constexpr float CardEmojiSize = 90;
// Also the base of a stagger: the winner text pops at 250 ms, the left trumpet at 400 ms and the
// right one at 550 ms, so the last has settled at 1.05 s.
constexpr Seconds WinnerDelay = 250ms;
/// Invisible, yet still measured by the layout.
constexpr float LayoutAlpha = 0.00001f;

// Killing first keeps an older tween from writing the same scale. OutBack overshoots full size a
// little before it settles on 1.
void PopIn(SceneObject* object, Seconds duration, Seconds delay) {
    Tween::Kill(object);
    Tween::Scale(object, 1.0f, duration).From(0.0f).Delay(delay).Ease(Ease::OutBack);
}

// The pointer is taken by reference so that the label can store the text it creates in the
// caller's member.
kit::Node RewardGroup(const char* picture, Text*& amount) {
    return kit::Column{kit::Picture(picture, 130, 130), kit::Label(amount, theme::Amount.Sized(52))};
}

}  // namespace

void EmojiPop::Play(SceneObject& container, int emojiId, float size) const {
    // An emoji that comes while another is showing is dropped, not queued. The container is free
    // again once OnComplete has destroyed the child.
    if (container.ChildCount() > 0) return;
    const EmojiTemplate* look = EmojiManager::Instance()->TryGetEmojiTemplate(emojiId);
    if (!look) {
        Log::Warning("Undefined emoji {0}", emojiId);
        return;
    }
    SceneObject* emoji = kit::Build(container, kit::Emoji(*look, size).Scale(0));
    SoundManager::Play(SoundKey::Pop);
    // Growing takes 0.25 s and the hold 1 s; with CardEmoji's shrink time of 1 s the container
    // stays occupied for 2.25 s.
    Tween::Sequence(emoji)
        .Append(Tween::Scale(emoji, Scale, 0.25s).Ease(Growing))
        .AppendInterval(1s)
        .Append(Tween::Scale(emoji, 0.0f, ShrinkTime).Ease(Shrinking))
        .OnComplete([emoji] { emoji->Destroy(); });
}

// ---- A player's card

void AvatarPostGame::Build(SceneObject& root) {
    // A lambda, because two separate nodes are needed. The left one is mirrored by a box around it
    // and not by its own scale: PopIn drives the scale of the bound picture to 1, which would undo
    // a -1 set there.
    const auto trumpet = [] { return kit::Picture("ending/trumpet", 170).Rotate(20); };
    const auto honours = kit::Box{
        kit::Box{trumpet().Bind(_leftTrompet)}.Offset({-190, 0}).Then([](SceneObject& box) { box.SetScale({-1, 1}); }),
        trumpet().Offset({190, 0}).Bind(_rightTrompet),
        kit::Label(Localised("Ending.Winner"), theme::Amount).Bind(_winnerText)};
    const auto card = kit::Column{
        kit::Widget(_picture, 180.0f), kit::Label(_textPlayerName, theme::Heading).Width(300), kit::Chips(_chipLabel),
        kit::Label(Localised("Ready!"), theme::Strong.Inked(theme::color::Good)).Bind(_textReady)};
    kit::BuildOn(
        root, kit::Box{kit::Picture("common/rays", 720).Tint(theme::color::Gold).Bind(_winnerBackground),
                       card.Gap(8).Pad({24, 24}).Background(theme::Panel), honours.Offset({0, 270}).Bind(_winnerGroup),
                       kit::Widget(_chatBalloon).Offset({0, 200}), kit::Box{}.Offset({0, 80}).Bind(_emojiContainer)}
                  .Size(350, 420));
    // Has to follow BuildOn, which binds the parts that Reset switches off.
    Reset();
}

// Every card hears the chat of all players and keeps what matches its own player's FbUid. A card
// without a player matches nobody.
void AvatarPostGame::WhenEnabled() {
    _chatBalloon->Hide();
    Listen(ChatManager::OnPlayerChat, [this](const ChatMessage& message) {
        if (HasFbUid(message.FbUid)) ShowChat(message.Text);
    });
    Listen(ChatManager::OnPlayerEmoji, [this](const std::string& fbUid, int emojiId) {
        if (HasFbUid(fbUid)) ShowEmoji(emojiId);
    });
}

void AvatarPostGame::WhenDisabled() {
    _chatBalloon->Hide();
}

// A null player makes HasPlId and HasFbUid answer false, but leaves the name, picture and chips
// last shown. The chips are read once, so a later change needs another call.
void AvatarPostGame::SetPlayer(PlayerPtr player) {
    _player = std::move(player);
    if (!_player) return;
    _textPlayerName->SetText(_player->Name);
    _picture->Load(_player->FbUid, _player->AvatarId);
    _chipLabel->UpdateChips(_player->Chips);
}

void AvatarPostGame::SetReady(bool isReady) {
    // A fade still running would raise the alpha again after it is set to 0.
    Tween::Kill(_textReady);
    _textReady->SetAlpha(0);
    if (!isReady) return;
    SoundManager::Play(SoundKey::MatchFound);
    AnimationHelpers::Appear(_textReady);
    ShowChat(Localised("Ready!"));
}

// The background and the group are switched at once in either case; `animated` only adds the
// entrance. Reset passes false for both, so it returns after hiding them.
void AvatarPostGame::SetWinner(bool isWinner, bool animated) {
    _winnerBackground->SetActive(isWinner);
    _winnerGroup->SetActive(isWinner);
    if (!isWinner || !animated) return;
    // The other three parts need no kill here, since PopIn does that for each of them.
    Tween::Kill(_winnerBackground);
    Tween::Fade(_winnerBackground, 1, 0.5s).From(0.0f).Delay(WinnerDelay).Ease(Ease::OutBack);
    PopIn(_winnerText, 0.5s, WinnerDelay);
    PopIn(_leftTrompet, 0.5s, WinnerDelay + 0.15s);
    PopIn(_rightTrompet, 0.5s, WinnerDelay + 0.3s);
}

void AvatarPostGame::Reset() {
    SetWinner(false, false);
    SetReady(false);
}

void AvatarPostGame::ShowChat(const std::string& message, bool /*isStationary*/) {
    _chatBalloon->Show(message);
}

void AvatarPostGame::ShowEmoji(int emojiId) {
    CardEmoji.Play(*_emojiContainer, emojiId, CardEmojiSize);
}

// ---- The rewards

void PostGameRewardsView::Build(SceneObject& root) {
    const auto groups = kit::Row{RewardGroup("ending/carpan", _textRewardPotMultiplier).Bind(_multiplierTransform),
                                 RewardGroup("common/chip", _textPot).Bind(_potTransform),
                                 RewardGroup("common/star", _textXp).Bind(_xpTransform)};
    kit::BuildOn(root, groups.Gap(90).Pad({70, 36}).Background(theme::PopupPanel).Alpha(0).Bind(_panel));
}

// Empties the amounts only; the panel's alpha and the groups' scales stay as they are.
void PostGameRewardsView::Reset() {
    for (Text* text : {_textRewardPotMultiplier, _textPot, _textXp}) text->SetText("");
}

// Gives the groups their full scale again, so that the row is measured at its final width.
void PostGameRewardsView::PrepareForLayout() {
    for (CanvasGroup* group : {_multiplierTransform, _potTransform, _xpTransform}) {
        Tween::Kill(group);
        group->SetAlpha(LayoutAlpha);
        group->Object()->SetScale(1);
    }
}

Task<> PostGameRewardsView::Show(int multiplier, int xpGained, std::int64_t totalPot, bool isWinner) {
    const std::array groups{_multiplierTransform, _potTransform, _xpTransform};
    PrepareForLayout();
    _textPot->SetText(Helpers::ToCurrency(totalPot));
    _textXp->SetText(std::to_string(xpGained));
    _textRewardPotMultiplier->SetText(fmt::format("{}X", multiplier));
    // Leaves the layout a frame to measure the new amounts at full scale. Scaling to 0 before that
    // would have it measure nothing.
    co_await NextFrame();
    for (const CanvasGroup* group : groups) group->Object()->SetScale(0);

    co_await AnimationHelpers::Appear(_panel);
    // Awaiting each group in turn is what makes them appear one by one, 0.5 s each and 1.5 s
    // together.
    for (CanvasGroup* group : groups) co_await ShowGroup(group);
    // Checked after the animation, so a connection lost meanwhile also skips the added currency.
    // The effect starts from the pot's amount on screen.
    if (!isWinner || !NetworkManager::Instance()->IsConnected()) co_return;
    ViewManager::Instance()->CurrencyAdded(totalPot, 0, false, _textPot->Object()->ScreenPosition(), true,
                                           CurrencyAddedLocation::PostGame);
}

Task<> PostGameRewardsView::ShowGroup(CanvasGroup* group) {
    SoundManager::Play(SoundKey::PostGameRewardShow);
    // Join runs the fade alongside the scaling, so the wait is 0.5 s and not 1 s.
    co_await Tween::Sequence(group)
        .Append(Tween::Scale(group->Object(), 1.0f, 0.5s).Ease(Ease::OutExpo))
        .Join(Tween::Fade(group, 1, 0.5s).Ease(Ease::OutExpo));
}

// ---- Quick chat

void EndingAnimationChatButton::Build(SceneObject& root) {
    // The key is looked up at the tap, not when the button is built.
    const auto send = [this] { TableServices::SendChat(Localised(_messageKey)); };
    kit::BuildOn(root, kit::Button(Localised(_messageKey)).OnTap(send).Scale(0));
}

void EndingAnimationControls::Build(SceneObject& root) {
    const auto button = [](std::string key) { return kit::Widget<EndingAnimationChatButton>(std::move(key)); };
    kit::Build(root, kit::Plate({theme::color::Shadow}).Fill().Alpha(0).Bind(_shades));
    kit::Build(root, kit::Row{button("Ending.Chat.Congratulations"), button("Ending.Chat.GoodGame"),
                              button("Ending.Chat.Again")}
                         .At(Anchor::Bottom, {0, 120})
                         .Bind(_buttonContainer));
}

void EndingAnimationControls::Show() {
    AnimationHelpers::Appear(_shades);
}

// With three buttons the delays are 0.5, 0.75 and 1 s. Each pop lasts 1 s, so the last one ends
// after 2 s.
void EndingAnimationControls::ShowChatButtons() {
    Seconds delay = 0.5s;
    for (SceneObject* button : _buttonContainer->Children()) {
        PopIn(button, DurationScale, delay);
        delay += DelayBetweenButtons;
    }
}

void EndingAnimationControls::Hide() {
    AnimationHelpers::Disappear(_shades);
    for (SceneObject* button : _buttonContainer->Children()) {
        // A pop-in may still be waiting out its delay, and would bring the button back after Hide.
        Tween::Kill(button);
        button->SetScale(0);
    }
}

}  // namespace velmora
