/*
 * Turns the server's message about a finished game into an EndingResponse and answers who won and
 * how much. The nested records each read their own part of the JSON. Players and EndType are not
 * read from the message, yet the winner queries depend on them, so they must be set before those
 * are called. The object also carries the cancellation of its ending animation.
 */
#include "model/table/EndingResponse.h"

#include <algorithm>

#include "core/JsonExtensions.h"
#include "core/Localisation.h"
#include "core/StringExtensions.h"
#include "model/account/UserManager.h"
#include "model/table/ChipMath.h"

namespace velmora {
namespace {

// A JSON null counts as an empty list; anything else goes to ReadList.
template <class Record>
std::vector<Record> ReadListOrNull(const Json& array) {
    return array.is_null() ? std::vector<Record>{} : ReadList<Record>(array);
}

}  // namespace

IncrementalWin IncrementalWin::FromJson(const Json& json) {
    return {.IsSide = GetBool(json, "is_side", false), .Win = GetLong(json, "win"), .FbId = GetString(json, "fb_id")};
}

std::vector<IncrementalWin> IncrementalWin::FromJArray(const Json& array) {
    return ReadListOrNull<IncrementalWin>(array);
}

IncrementalGameResult IncrementalGameResult::FromJson(const Json& json) {
    IncrementalGameResult result;
    // The main win and the side wins are read independently, so a message may carry either one
    // alone.
    if (const Json* win = TryGetJson(json, "main_win")) result.MainWin = IncrementalWin::FromJson(*win);
    if (const Json* wins = TryGetJArray(json, "side_wins")) result.SideWins = IncrementalWin::FromJArray(*wins);
    return result;
}

std::optional<IncrementalGameResult> IncrementalGameResult::FromMessage(const Json& message) {
    // An empty optional means the message had no such section, which differs from a section
    // without wins.
    const Json* result = TryGetJson(message, "incremental_win_results");
    return result ? std::optional(FromJson(*result)) : std::nullopt;
}

WinResult WinResult::FromJson(const Json& json) {
    return {.Name = GetString(json, "name"),
            .Won = GetLong(json, "won"),
            .FbUid = GetString(json, "fb_id", ""),
            .Chips = GetLong(json, "chips")};
}

std::vector<WinResult> WinResult::FromJArray(const Json& array) {
    return ReadListOrNull<WinResult>(array);
}

EndingHandData EndingHandData::FromJson(const Json& json) {
    return {.FbId = GetString(json, "fb_id"), .HandJArray = ReadTileIds(GetJArray(json, "hand"))};
}

std::vector<EndingHandData> EndingHandData::FromJArray(const Json& array) {
    return ReadListOrNull<EndingHandData>(array);
}

EndingPtr EndingResponse::FromJson(const Json& json) {
    // Has to be owned by a shared_ptr, because CancelAnimation calls shared_from_this.
    auto ending = std::make_shared<EndingResponse>();
    ending->WinnerFbUid = GetString(json, "winner_fb_id");
    ending->GameCost = GetLong(json, "game_cost");
    ending->ChipsWon = GetLong(json, "chips_won");
    ending->WinResults = WinResult::FromJArray(GetJArray(json, "win_results"));
    ending->ThrownTileId = CheckedTile(GetInt(json, "tile_thrown"));
    ending->Hand = ReadTileGroups(GetJArray(json, "hand"));
    ending->IsDouble = GetBool(json, "double", false);
    ending->IsCanakBroken = GetBool(json, "canak_broken", false);
    ending->Canak = GetLong(json, "canak");
    ending->CanakType = GetInt(json, "canak_type");
    ending->IncrementalGameResult = IncrementalGameResult::FromMessage(json);
    // Optional, unlike win_results and hand above: without it EndingHands keeps its default.
    if (const Json* hands = TryGetJArray(json, "hands")) ending->EndingHands = EndingHandData::FromJArray(*hands);
    ending->Carpan = GetInt(json, "carpan", 0);
    return ending;
}

// Reads nothing from the message, so the ending holds only its default values.
EndingPtr EndingResponse::FromGameEndResultJson(const Json&) {
    return std::make_shared<EndingResponse>();
}

PlayerPtr EndingResponse::WinnerPlayer() const {
    // The search looks through the player pointers, so none of them may be null.
    const auto winner = std::ranges::find(Players, WinnerFbUid, &Player::FbUid);
    return winner == Players.end() ? nullptr : *winner;
}

int EndingResponse::WinnerPos() const {
    const PlayerPtr winner = WinnerPlayer();
    // 0 stands for a winner who is not among Players.
    return winner ? winner->Pos : 0;
}

bool EndingResponse::InWinners() const {
    // Being listed in the win results is enough here, while MyWinFinish asks for the one winner
    // named by the message.
    return EndType == GameEndType::Player && IsPlayerInWinners(UserManager::Instance()->FbUid());
}

bool EndingResponse::IsPlayerInWinners(const std::string& fbUid) const {
    return std::ranges::find(WinResults, fbUid, &WinResult::FbUid) != WinResults.end();
}

bool EndingResponse::MyWinFinish() const {
    return EndType == GameEndType::Player && WinnerFbUid == UserManager::Instance()->FbUid();
}

std::int64_t EndingResponse::TotalPot() const {
    std::int64_t total = 0;
    // Results of 300 and 200 give 500, and no results give 0. A sum beyond 64 bits throws
    // std::overflow_error instead of wrapping.
    for (const WinResult& result : WinResults) total = ChipMath::Add(total, result.Won);
    return total;
}

std::string EndingResponse::GetWinnerNames() const {
    // The size checks protect the two index accesses: no result gives an empty text, one gives
    // that name alone, and from two on the first two names are joined by the localised phrase.
    if (WinResults.empty()) return "";
    const std::string first = StringExtensions::RemoveSurname(WinResults[0].Name);
    if (WinResults.size() == 1) return first;
    return Localised("Table.TwoWinners", first, StringExtensions::RemoveSurname(WinResults[1].Name));
}

CancellationToken EndingResponse::AnimationCancellationToken() const {
    return AnimationCancellationSource.Token();
}

bool EndingResponse::IsAnimationCancellationRequested() const {
    return AnimationCancellationSource.IsCancellationRequested();
}

void EndingResponse::CancelAnimation() {
    // Once cancelled, further calls return here, so listeners are not told again.
    if (IsAnimationCancellationRequested()) return;
    Log::Info("!!!   Animation is cancelled   !!!");
    // Raised before the source is cancelled, so listeners run while the token still reads as not
    // cancelled.
    OnAnimationCancelled.Raise(shared_from_this());
    AnimationCancellationSource.Cancel();
}

}  // namespace velmora
