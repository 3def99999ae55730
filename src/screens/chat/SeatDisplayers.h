#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "model/table/TableTypes.h"

namespace velmora {

class ChatBalloon;
struct ChatMessage;

/// Shows each seated player's line in a balloon beside their seat.
class TableChatBalloonDisplayer : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void OnPlayerChat(const ChatMessage& message);

    /// By place on the screen.
    std::array<ChatBalloon*, TableSeatCount> _chatBalloons{};
};

/// Pops an emoji up over the seat of the player who sent it.
class TableEmojiDisplayer : public Component {
protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void OnPlayerEmoji(const std::string& fbUid, int emojiId);
};

}  // namespace velmora
