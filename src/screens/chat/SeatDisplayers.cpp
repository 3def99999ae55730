#include "screens/chat/SeatDisplayers.h"

#include "core/sound/SoundManager.h"
#include "engine/scene/Camera.h"
#include "model/chat/ChatManager.h"
#include "model/table/GameManager.h"
#include "screens/chat/ChatBalloon.h"
#include "screens/chat/EmojiImage.h"
#include "screens/rack/TableGeometry.h"

namespace velmora {
namespace {

struct BalloonPlace {
    Vec2 Tail;
    /// From the seat's centre to the tail's tip, in world units.
    Vec2 Offset;
};

constexpr std::array<BalloonPlace, TableSeatCount> BalloonPlaces{{
    {Anchor::Left, {1.0f, 0.7f}},
    {Anchor::Right, {-1.0f, 0.7f}},
    {Anchor::Top, {0, -1.5f}},
    {Anchor::Left, {1.0f, 0.7f}},
}};

/// Over the seat's picture.
constexpr Vec2 EmojiOffset{0, 0.5f};
constexpr float EmojiSize = 168;

Vec2 ScreenPointAtSeat(int place, Vec2 offset) {
    return Camera::ToScreen(TableGeometry::Current().Seat(place) + offset);
}

}  // namespace

void TableChatBalloonDisplayer::Build(SceneObject& root) {
    for (int place = 0; place < TableSeatCount; ++place) {
        _chatBalloons[place] = root.AddChild("balloon")->Add<ChatBalloon>(BalloonPlaces[place].Tail);
    }
}

void TableChatBalloonDisplayer::WhenEnabled() {
    Listen(ChatManager::OnPlayerChat, &TableChatBalloonDisplayer::OnPlayerChat);
}

void TableChatBalloonDisplayer::WhenDisabled() {
    for (ChatBalloon* balloon : _chatBalloons) balloon->Hide();
}

void TableChatBalloonDisplayer::OnPlayerChat(const ChatMessage& message) {
    if (message.SenderPos < 0 || message.SenderPos >= TableSeatCount) return;
    const int place = GameManager::Instance()->GetUIPosition(message.SenderPos);
    ChatBalloon* balloon = _chatBalloons.at(place);
    balloon->Show(message.Text);
    balloon->Object()->SetScreenPosition(ScreenPointAtSeat(place, BalloonPlaces.at(place).Offset));
}

void TableEmojiDisplayer::WhenEnabled() {
    Listen(ChatManager::OnPlayerEmoji, &TableEmojiDisplayer::OnPlayerEmoji);
}

void TableEmojiDisplayer::WhenDisabled() {
    Object()->DestroyChildren();
}

void TableEmojiDisplayer::OnPlayerEmoji(const std::string& fbUid, int emojiId) {
    const GameManager& game = *GameManager::Instance();
    const int seat = game.GetPlayerPositionFromFbUid(fbUid);
    const EmojiTemplate* visual = EmojiManager::Instance()->TryGetEmojiTemplate(emojiId);
    if (seat == NoSeat || !visual) return;

    SceneObject* emoji = kit::Build(*Object(), kit::Emoji(*visual, EmojiSize).Name("seat_emoji"));
    emoji->SetScreenPosition(ScreenPointAtSeat(game.GetUIPosition(seat), EmojiOffset));
    SoundManager::Play(SoundKey::Pop);
    Tween::Sequence(emoji)
        .Append(Tween::Scale(emoji, 1, 0.25s).From(0).Ease(Ease::OutQuint))
        .AppendInterval(3s)
        .Append(Tween::Scale(emoji, 0, 0.25s).Ease(Ease::InQuint))
        .OnComplete([emoji] { emoji->Destroy(); });
}

}  // namespace velmora
