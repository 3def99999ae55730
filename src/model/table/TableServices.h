#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace velmora {

/// The requests of the table. Answers arrive through the table dispatcher.
class TableServices {
public:
    /// A start was requested that the table model should ask for again if no game begins.
    static inline Event<> OnStartNeedsRetry;
    /// The chat model answers whether the player is sending too fast.
    static inline std::function<bool()> SpammedChat;

    /// 0 takes the discard of the seat before, 1 the top of the stack.
    static void Take(int takeLocation);
    static void Throw(int cardId);
    static void GoForDouble();
    static void Pass();
    /// `groups` are the tile ids that passed the finish check, each group in its finishing order.
    static void Finish(int thrownCardId, const std::vector<std::vector<int>>& groups);
    static void Idle();
    static void Gosterge(int tileId);
    static void SyncHand();
    static void SyncTable();
    static void InvitePlayer(const std::string& fbUid);
    static void SendGift(const std::string& receiverId, std::optional<int> giftId);
    static void SendGiftToTable(std::optional<int> giftId);
    static void Leave();
    static void StartGame(bool retryIfFailed = false);
    static void Sit(int pos);
    /// Refuses, with a toast, a message that follows the last one too closely.
    static void SendChat(const std::string& message);
    static void SendEmoji(int emojiDataId);
    /// Reports a message that the profanity filter rejected.
    static void InvalidChat(const std::string& message);
};

}  // namespace velmora
