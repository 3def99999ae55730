#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GenericReward.h"
#include "engine/base/Geometry.h"

// The parameters of the screens that the ViewManager opens itself. The others lie with their feature's records.

namespace velmora {

using Action = std::function<void()>;

struct AlertExtras {
    std::string Title;
    std::string Message;
    Action AcceptCallback;
    Action DeclineCallback;
    std::string AcceptLabel;
    /// Without one there is no decline button.
    std::optional<std::string> DeclineLabel;
    bool IsClosable = true;
    /// For an alert that blocks play: accepting runs the action and leaves the alert up.
    bool StaysOpen = false;
    /// The message is a text of our own, with tags.
    bool IsMarkup = false;
};

struct ToastExtras {
    std::string Message;
    float CloseDelay = 2;
    /// Shown at once, before what the toast shows or holds.
    bool AtOnce = false;
};

enum class CurrencyAddedLocation {
    Default,
    DailyBonus,
    DailyBonusAdReward,
    PostGame,
    LevelReward,
    ChallengeReward,
    Purchase,
};

/// Positions are in screen pixels.
struct CurrencyAddedExtras {
    std::int64_t Chips = 0;
    int Gems = 0;
    bool ShowModal = false;
    Vec2 StartPosition{};
    Vec2 GemStartPosition{};
    Vec2 XpStartPosition{};
    /// The user's balance already includes the amount.
    bool CurrencyWasAdded = false;
    velmora::CurrencyAddedLocation CurrencyAddedLocation = {};
    std::string AnimationId;
    int Xp = 0;
};

struct RewardViewExtras {
    /// A stack: the last is shown first.
    std::vector<GenericReward> Rewards;
    Action OnCompleteCallback;
    bool AutoCollect = true;
};

}  // namespace velmora
