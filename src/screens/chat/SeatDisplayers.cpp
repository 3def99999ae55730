/*
 * Shows chat lines and emojis at the seats of the players who sent them, driven by the events of
 * ChatManager. Balloons are built once, one for each place on the screen, and used again; an emoji
 * is built for each event and destroyed when its sequence ends. Both turn the sender's seat at the
 * table into a place on the screen before they look up where to draw.
 */
#include "screens/chat/SeatDisplayers.h"

#include "core/sound/SoundManager.h"
#include "engine/scene/Camera.h"
#include "model/chat/ChatManager.h"
#include "model/table/GameManager.h"
#include "screens/chat/ChatBalloon.h"
#include "screens/chat/EmojiImage.h"
#include "screens/table/AvatarSprite.h"

namespace velmora {
namespace {

struct BalloonPlace {
    Vec2 Tail;
    /// From the middle of the seat's picture to the tail's tip, in world units.
    Vec2 Offset;
};

// Indexed by place on the screen, not by seat at the table. The first two balloons lie to the left
// of their seats with the tail on the right, the last two the other way round.
constexpr std::array<BalloonPlace, TableSeatCount> BalloonPlaces{{
    {Anchor::Right, {-0.95f, 0}},
    {Anchor::Right, {-0.95f, 0}},
    {Anchor::Left, {0.95f, -0.4f}},
    {Anchor::Left, {0.95f, 0}},
}};

constexpr float EmojiSize = 156;

// With no avatar at the place, the point is the world's origin moved by `offset`.
Vec2 ScreenPointAtSeat(int place, Vec2 offset = {}) {
    const AvatarSprite* seat = GameManager::Instance()->GetAvatarAtUIPos(place);
    return Camera::ToScreen((seat ? seat->Picture()->WorldPosition() : Vec2{}) + offset);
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
    // Checked before the position is turned into a place, as a sender outside the seats has no
    // balloon to use.
    if (message.SenderPos < 0 || message.SenderPos >= TableSeatCount) return;
    const int place = GameManager::Instance()->GetUIPosition(message.SenderPos);
    ChatBalloon* balloon = _chatBalloons.at(place);
    // A second line from the same player replaces the first, since Show restarts the balloon's
    // sequence.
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
    // An emoji from someone without a seat, or with an id that has no template, is dropped without
    // a sound.
    if (seat == NoSeat || !visual) return;

    SceneObject* emoji = kit::Build(*Object(), kit::Emoji(*visual, EmojiSize).Name("seat_emoji"));
    emoji->SetScreenPosition(ScreenPointAtSeat(game.GetUIPosition(seat)));
    SoundManager::Play(SoundKey::Pop);
    // Scaling the frame does not disturb the picture's own motion inside it. The whole run takes
    // 3.5 seconds, and emojis sent faster than that overlap.
    Tween::Sequence(emoji)
        .Append(Tween::Scale(emoji, 1, 0.25s).From(0).Ease(Ease::OutQuint))
        .AppendInterval(3s)
        .Append(Tween::Scale(emoji, 0, 0.25s).Ease(Ease::InQuint))
        .OnComplete([emoji] { emoji->Destroy(); });
}

}  // namespace velmora
