#include "screens/chat/EndGameChatButtons.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Layout.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "screens/chat/EmojiImage.h"
#include "screens/rack/AvatarIstakaPreview.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/AvatarSprite.h"
#include "ui/FreeRoom.h"
#include "ui/OverlayLanes.h"

namespace velmora {
namespace {

constexpr float BarWidth = 380;
constexpr float ButtonHeight = 48;
/// The bar stands at the right edge, low beside the rack where the window leaves room for it there, else just above
/// the rack: the table's middle holds the bottom seat's hand when the player only watches.
constexpr Vec2 Shown{-24, 190};
/// Between the bar and the rack.
constexpr float RackGap = 12;
/// It waits, and leaves, one bar's width further right.
constexpr float Hidden = Shown.x + BarWidth;

Rect OnScreen(const Rect& world) {
    const Vec2 a = Camera::ToScreen(world.Min), b = Camera::ToScreen(world.Max());
    return {glm::min(a, b), glm::abs(b - a)};
}

/// Screen pixels to one unit of the canvas that holds the bar, which a window narrower than the reference scales by
/// its width.
float PixelsPerUnit(const SceneObject& bar) {
    const Canvas* canvas = bar.GetInParent<Canvas>();
    const float height = canvas ? canvas->Object()->Size().y : 0;
    return height > 0 ? Screen::Size().y / height : 1;
}

/// Where the bar's bottom right corner comes to rest, from the canvas's: on the right of the table below the seat
/// there, as near to the low right corner as it leaves room clear of the rack, the seats, the middle and every place
/// where a hand is turned up (the piles are bare by now); where there is none, just above the rack at the right
/// edge, where it waits for the hand under it to go.
Vec2 ShownPlace(SceneObject& bar) {
    const float unit = PixelsPerUnit(bar);
    const TableGeometry table = TableGeometry::Current();
    const Rect rack = OnScreen(table.Rack());
    std::vector<Rect> taken{rack, OnScreen(Rect::Around(table.Stack(), TableGeometry::SlotSize)),
                            OnScreen(Rect::Around(table.Indicator(), TableGeometry::SlotSize))};
    // The winner's hand lies on the rack, never beside its seat.
    const PlayerPtr& won = GameManager::Instance()->Winner();
    const std::string winner = won ? won->FbUid : "";
    for (int place = 0; place < TableSeatCount; ++place) {
        taken.push_back(OnScreen(Rect::Around(table.Seat(place), TableGeometry::SeatSize)));
        const AvatarSprite* seat = GameManager::Instance()->GetAvatarAtUIPos(place);
        if (seat && (winner.empty() || !seat->HasFbUid(winner))) taken.push_back(OnScreen(seat->HandSpot()));
    }
    const Vec2 size = Vec2{BarWidth, Layout::Measure(bar, BarWidth).y} * unit;
    const Vec2 screen = Screen::Size();
    const Vec2 low{screen.x + (Shown.x - BarWidth / 2) * unit, (Shown.y * unit) + size.y / 2};
    const float margin = -Shown.x * unit;
    constexpr int RightSeat = 1;
    const float top = OnScreen(Rect::Around(table.Seat(RightSeat), TableGeometry::SeatSize)).Max().y;
    const Rect bounds{{screen.x / 2, margin}, {screen.x / 2 - margin, top - margin}};
    if (const auto spot = ClearSpot(size, low, bounds, taken, RackGap * unit)) {
        return {(spot->Max().x - screen.x) / unit, spot->Min.y / unit};
    }
    return {Shown.x, std::max(Shown.y, rack.Max().y / unit + RackGap)};
}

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
        content.push_back(kit::Emoji(*visual, 40));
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
    Listen(AvatarIstakaPreview::OnShown, [this](Rect hand) {
        _hands.push_back(hand);
        // A hand turned up after the bar came, under it, is read first: the bar comes again once it has gone.
        const bool offered = _bar->IsActive() && _bar->Get<CanvasGroup>()->IsInteractable();
        if (offered && !OnScreen(hand).Intersect(_bar->ScreenRect()).IsEmpty()) AnimateShow();
    });
    Listen(AvatarIstakaPreview::OnHidden, [this](Rect hand) { std::erase(_hands, hand); });
    // An offer still waiting for the hands under it belongs to the game that ended: shown now, it would lie over the
    // new deal.
    Listen(GameManager::OnGameStarted, [this] {
        if (!_bar->IsActive()) _showing.Cancel();
    });
    Listen(EndGameChatButton::OnSelected, [this] {
        _bar->Get<CanvasGroup>()->SetInteractable(false);
        StopTweens();
        SlideOut();
    });
}

void EndGameChatButtons::WhenDisabled() {
    _showing.Cancel();
    StopTweens();
    _bar->SetActive(false);
    _hands.clear();
}

void EndGameChatButtons::AnimateShow() {
    _showing.Cancel();
    StopTweens();
    _bar->SetActive(false);
    _showing = Present();
}

Task<> EndGameChatButtons::Present() {
    _bar->DestroyChildren();
    for (const auto& [emojiId, message] : FittingReactions()) {
        kit::Build(*_bar, kit::Widget<EndGameChatButton>(emojiId, std::string(message)).Name("reaction"));
    }
    // A hand turned up beside a seat is there for a moment only, and to be read then: the bar comes once it has gone.
    // One still being sorted counts too, else the bar would come and make way for it a moment later.
    co_await WaitUntil([this] { return !IsOverAHand(); });
    const Vec2 place = ShownPlace(*_bar);
    _bar->Pin(Anchor::BottomRight, {Hidden, place.y});
    _bar->SetActive(true);
    _bar->Get<CanvasGroup>()->SetInteractable(true);
    Tween::MoveX(_bar, place.x, DurationShowHide).From(Hidden).Ease(Ease::OutExpo);
    SlideOut().Delay(DelayAutoHide).Ease(Ease::InExpo);
}

bool EndGameChatButtons::IsOverAHand() const {
    const float unit = PixelsPerUnit(*_bar);
    const Vec2 place = ShownPlace(*_bar);
    const float height = Layout::Measure(*_bar, BarWidth).y * unit;
    const Vec2 corner{Screen::Size().x + place.x * unit, place.y * unit};
    const Rect bar{{corner.x - BarWidth * unit, corner.y}, {BarWidth * unit, height}};
    // A hand still being sorted is turned up in a moment, where its seat shows hands.
    std::vector<Rect> hands = _hands;
    for (int place = 0; place < TableSeatCount; ++place) {
        const AvatarSprite* seat = GameManager::Instance()->GetAvatarAtUIPos(place);
        if (seat && seat->IsHandComing()) hands.push_back(seat->HandSpot());
    }
    return std::ranges::any_of(hands, [&](const Rect& hand) { return !OnScreen(hand).Intersect(bar).IsEmpty(); });
}

Tween EndGameChatButtons::SlideOut() {
    return Tween::MoveX(_bar, Hidden, DurationShowHide).OnComplete([this] { _bar->SetActive(false); });
}

void EndGameChatButtons::StopTweens() {
    Tween::Kill(_bar);
    Tween::Kill(_bar->Get<CanvasGroup>());
}

}  // namespace velmora
