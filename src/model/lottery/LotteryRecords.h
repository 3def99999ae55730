#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace velmora {

/// An open or finished lottery.
struct LotteryData {
    int Tier = 0;
    std::int64_t Reward = 0;
    int TicketsSold = 0;
    std::int64_t TicketCost = 0;
    /// The server enforces it.
    std::int64_t MaxTicketsPerUser = 0;
    int MaxTickets = 0;
    bool IsCompleted = false;
    int BoughtTickets = 0;
    std::string Uid;
    int Id = 0;

    static LotteryData FromJson(const Json& json);
    /// A faulty record is logged and ends the list.
    static std::vector<LotteryData> FromJArray(const Json* array);
};

/// The player's tickets in one lottery.
struct LotteryTicketData {
    std::string Uid;
    std::int64_t Reward = 0;
    bool IsWaitingResults = false;
    bool IsCompleted = false;
    bool IsWinner = false;
    std::vector<std::string> Tickets;

    int TicketCount() const { return static_cast<int>(Tickets.size()); }

    /// Logs a fault, and keeps the fields read before it.
    static LotteryTicketData FromJson(const Json& json);
    static std::vector<LotteryTicketData> FromJArray(const Json* array);
};

/// Who won what.
struct LotteryAnnouncementData {
    std::string WinnerFbId;
    int WinnerAvatarId = 0;
    std::string WinnerName;
    std::string TicketNumber;
    std::int64_t Reward = 0;
    std::string LotteryUid;

    /// Keeps the fields read before a fault.
    static LotteryAnnouncementData FromJson(const Json& json);
    static std::vector<LotteryAnnouncementData> FromJArray(const Json* array);
};

/// An entry of the list of past winners.
struct LotteryResultData : LotteryAnnouncementData {
    int Id = 0;

    static LotteryResultData FromJson(const Json& json);
    static std::vector<LotteryResultData> FromJArray(const Json* array);
};

}  // namespace velmora
