#include "screens/chat/EndGameChatButtons.h"

#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "screens/chat/EmojiImage.h"
#include "ui/OverlayLanes.h"

namespace velmora {
namespace {

constexpr float BarWidth = 380;
constexpr float ButtonHeight = 52;
/// The bar stands at the right edge, low over the end of the rack: the table's middle holds the bottom seat's hand
/// when the player only watches, and the others' hands are turned up beside their seats, above this height.
constexpr Vec2 Shown{-24, 190};
/// It waits, and leaves, one bar's width further right.
constexpr float Hidden = Shown.x + BarWidth;

struct Reaction {
    int EmojiId;
    const char* Message;
};
using Reactions = std::array<Reaction, 3>;

constexpr Reactions StateSingleWinner{{{EmojiData::Sunglasses, "Şans benden yana!"},
                                       {EmojiData::ThumbsUp, "Güzel oyundu."},
                                       {EmojiData::Party, "Bir el daha?"}}};
constexpr Reactions StateSingleLoser{
    {{EmojiData::Clapping, "Tebrikler!"}, {EmojiData::Cry, "Az kalmıştı!"}, {EmojiData::Horns, "Rövanş?"}}};
constexpr Reactions StateTeamedWinner{{{EmojiData::Clapping, "Bravo ortak!"},
                                       {EmojiData::FlexedBiceps, "Harika takımız!"},
                                       {EmojiData::ThumbsUp, "Güzel oyundu."}}};
constexpr Reactions StateTeamedLoser{
    {{EmojiData::Clapping, "Tebrikler!"}, {EmojiData::Facepalm, "Kusura bakma ortak."}, {EmojiData::Horns, "Rövanş?"}}};

const Reactions& FittingReactions() {
    const GameManager& game = *GameManager::Instance();
    if (game.IsTeamed()) return game.InWinnersLastGame() ? StateTeamedWinner : StateTeamedLoser;
    return game.InWinnersLastGame() ? StateSingleWinner : StateSingleLoser;
}

}  // namespace

void EndGameChatButton::Build(SceneObject& root) {
    std::vector<kit::Node> content;
    if (const auto* visual = EmojiManager::Instance()->TryGetEmojiTemplate(_emojiId))
        content.push_back(kit::Emoji(*visual, 44));
    content.push_back(kit::Label(Localised(_message), theme::Strong.Sized(26)).Align(Anchor::Left).Width(0).Grow());
    kit::BuildOn(root, kit::Row{}
                           .Children(std::move(content))
                           .Background(theme::Pill)
                           .Size(BarWidth - 28, ButtonHeight)
                           .Gap(10)
                           .Pad({10, 0, 18, 0})
                           .OnTap([this] { OnClickButton(); }));
}

Task<> EndGameChatButton::OnClickButton() {
    const std::string message = _message.empty() ? "" : Localised(_message).Text();
    OnSelected.Raise(_emojiId, message);
    if (_emojiId > 0) TableServices::SendEmoji(_emojiId);
    co_await DelayUnscaled(1s);
    if (!message.empty()) TableServices::SendChat(message);
}

void EndGameChatButtons::Build(SceneObject& root) {
    _bar = kit::Build(root, kit::Column{}.Gap(6).Width(BarWidth).At(Anchor::BottomRight, Shown).Alpha(1).Hidden());
    // Up for a moment only, and to be pressed then: what passes over waits for it, or stands clear.
    _bar->Add<ProtectedPlace>();
}

void EndGameChatButtons::WhenEnabled() {
    Listen(EndGameChatButton::OnSelected, [this] {
        _bar->Get<CanvasGroup>()->SetInteractable(false);
        StopTweens();
        SlideOut();
    });
}

void EndGameChatButtons::WhenDisabled() {
    StopTweens();
    _bar->SetActive(false);
}

void EndGameChatButtons::AnimateShow() {
    _bar->DestroyChildren();
    for (const auto& [emojiId, message] : FittingReactions()) {
        kit::Build(*_bar, kit::Widget<EndGameChatButton>(emojiId, std::string(message)).Name("reaction"));
    }
    StopTweens();
    _bar->SetActive(true);
    auto* group = _bar->Get<CanvasGroup>();
    group->SetInteractable(true);
    Tween::MoveX(_bar, Shown.x, DurationShowHide).From(Hidden).Ease(Ease::OutExpo);
    SlideOut().Delay(DelayAutoHide).Ease(Ease::InExpo);
}

Tween EndGameChatButtons::SlideOut() {
    return Tween::MoveX(_bar, Hidden, DurationShowHide).OnComplete([this] { _bar->SetActive(false); });
}

void EndGameChatButtons::StopTweens() {
    Tween::Kill(_bar);
    Tween::Kill(_bar->Get<CanvasGroup>());
}

}  // namespace velmora
