/*
 * Turns the lottery JSON into plain records, with two ways of meeting a fault. LotteryData lets a
 * JsonError out, which ends the list being read, while tickets, announcements and results catch it
 * and return what was filled so far. Fields that were not reached keep the defaults of the struct,
 * so the order of reading decides what survives.
 */
#include "model/lottery/LotteryRecords.h"

#include "core/RecordLists.h"

namespace velmora {
namespace {

// Shared by announcements and results, since a result binds to its base type here. The picture
// fields come last on purpose of the fallback: a fault at winner_avatar_id still leaves the
// lottery, prize, ticket number and name filled. It throws, so callers must catch.
void ReadWinner(const Json& json, LotteryAnnouncementData& winner) {
    winner.LotteryUid = GetString(json, "lottery_uid");
    winner.Reward = GetLong(json, "reward");
    winner.TicketNumber = GetString(json, "ticket_number");
    winner.WinnerName = GetString(json, "winner_name");
    winner.WinnerAvatarId = GetInt(json, "winner_avatar_id");
    winner.WinnerFbId = GetString(json, "winner_fb_id");
}

}  // namespace

// Not guarded: the first unreadable field throws, and no half-filled lottery reaches the list.
LotteryData LotteryData::FromJson(const Json& json) {
    LotteryData lottery;
    lottery.Id = GetInt(json, "id");
    lottery.Uid = GetString(json, "uid");
    lottery.BoughtTickets = GetInt(json, "bought_tickets");
    lottery.IsCompleted = GetBool(json, "is_completed");
    lottery.MaxTickets = GetInt(json, "max_tickets");
    lottery.MaxTicketsPerUser = GetLong(json, "max_tickets_per_user");
    lottery.TicketCost = GetLong(json, "ticket_cost");
    lottery.TicketsSold = GetInt(json, "tickets_sold");
    lottery.Reward = GetLong(json, "reward");
    lottery.Tier = GetInt(json, "tier");
    return lottery;
}

std::vector<LotteryData> LotteryData::FromJArray(const Json* array) {
    return ReadUntilFailureIfAny<LotteryData>(array, "Lotteries");
}

LotteryTicketData LotteryTicketData::FromJson(const Json& json) {
    LotteryTicketData owned;
    // The lambda fills the record by reference, so whatever was read before a fault is still there
    // on return.
    Guarded("Lottery ticket", [&] {
        owned.Uid = GetString(json, "uid");
        owned.Reward = GetLong(json, "reward");
        owned.IsWaitingResults = GetBool(json, "is_waiting_results");
        owned.IsCompleted = GetBool(json, "is_completed");
        owned.IsWinner = GetBool(json, "is_winner");
        // With no array to read, Tickets stays empty and TicketCount answers 0.
        if (const Json* numbers = TryGetJArray(json, "tickets")) {
            for (const Json& number : *numbers) owned.Tickets.push_back(AsString(number));
        }
    });
    return owned;
}

std::vector<LotteryTicketData> LotteryTicketData::FromJArray(const Json* array) {
    return ReadUntilFailureIfAny<LotteryTicketData>(array, "Lottery tickets");
}

LotteryAnnouncementData LotteryAnnouncementData::FromJson(const Json& json) {
    LotteryAnnouncementData winner;
    try {
        ReadWinner(json, winner);
    } catch (const JsonError&) {
        // A winner without a picture is still worth showing.
    }
    return winner;
}

std::vector<LotteryAnnouncementData> LotteryAnnouncementData::FromJArray(const Json* array) {
    return ReadUntilFailureIfAny<LotteryAnnouncementData>(array, "Lottery announcements");
}

LotteryResultData LotteryResultData::FromJson(const Json& json) {
    LotteryResultData result;
    try {
        // The id is read apart from ReadWinner because an announcement has none.
        result.Id = GetInt(json, "id");
        ReadWinner(json, result);
    } catch (const JsonError&) {
        // As for an announcement.
    }
    return result;
}

std::vector<LotteryResultData> LotteryResultData::FromJArray(const Json* array) {
    return ReadUntilFailureIfAny<LotteryResultData>(array, "Lottery winners");
}

}  // namespace velmora
