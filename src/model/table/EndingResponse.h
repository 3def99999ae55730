#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Cancellation.h"
#include "engine/base/Event.h"
#include "model/table/IncrementalGameResult.h"
#include "model/table/Player.h"
#include "model/table/TableTypes.h"

namespace velmora {

enum class GameEndType { Player, Leave, NoCardsLeft };

/// The kind of finish that broke the pot, as the server numbers it.
struct CanakType {
    static constexpr int None = 0;
    static constexpr int Okey = 1;
    static constexpr int Double = 2;
};

struct WinResult {
    std::string Name;
    std::int64_t Won = 0;
    std::string FbUid;
    /// The winner's balance after the game.
    std::int64_t Chips = 0;

    static WinResult FromJson(const Json& json);
    static std::vector<WinResult> FromJArray(const Json& array);
};

/// A hand that its player shows when the game is over.
struct EndingHandData {
    std::string FbId;
    TileIdList HandJArray;

    static EndingHandData FromJson(const Json& json);
    static std::vector<EndingHandData> FromJArray(const Json& array);
};

struct EndingResponse;
using EndingPtr = std::shared_ptr<EndingResponse>;

/// The result of one game, and the means to cut its presentation short. Made with std::make_shared.
struct EndingResponse : std::enable_shared_from_this<EndingResponse> {
    static inline Event<EndingPtr> OnAnimationCancelled;

    GameEndType EndType = GameEndType::Player;
    std::string WinnerFbUid;
    std::int64_t GameCost = 0;
    std::int64_t ChipsWon = 0;
    std::vector<WinResult> WinResults;
    int ThrownTileId = 0;
    /// The winner's groups.
    std::vector<TileIdList> Hand;
    bool IsDouble = false;
    bool IsCanakBroken = false;
    std::int64_t Canak = 0;
    int CanakType = velmora::CanakType::None;
    std::optional<velmora::IncrementalGameResult> IncrementalGameResult;
    /// Who sat at the table when the game ended.
    PlayerList Players;
    CancellationSource AnimationCancellationSource;
    std::vector<EndingHandData> EndingHands;
    int Carpan = 0;

    /// From the message of a game that a player finished.
    static EndingPtr FromJson(const Json& json);
    static EndingPtr FromGameEndResultJson(const Json& json);

    PlayerPtr WinnerPlayer() const;
    int WinnerPos() const;
    /// Whether the signed-in user is among the winners.
    bool InWinners() const;
    bool IsPlayerInWinners(const std::string& fbUid) const;
    bool MyWinFinish() const;
    bool HasHandsToDisplay() const { return !EndingHands.empty(); }
    std::int64_t TotalPot() const;
    std::string GetWinnerNames() const;

    CancellationToken AnimationCancellationToken() const;
    bool IsAnimationCancellationRequested() const;
    void CancelAnimation();
};

}  // namespace velmora
