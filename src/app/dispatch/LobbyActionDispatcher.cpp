/*
 * Applies the server's lobby replies to the LobbyManager and GameManager, and turns refusals into
 * alerts, toasts or chip offers. The constructor binds command codes to free functions, which
 * usually switch on the result code; a code without a case does nothing unless the switch has a
 * default. Ordinary and event tables are both entered through EnterTable, which fills the
 * GameManager before the table view opens. A play-now search that finds no table goes on to create
 * one: filters and stake range are read back from the reply, the player's chips are checked, and
 * the LobbyManager picks the cost and saloon.
 */
#include "app/dispatch/LobbyActionDispatcher.h"

#include "core/AnalyticsManager.h"
#include "core/ErrorManager.h"
#include "core/Helpers.h"
#include "model/account/UserManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "model/shop/ShopManager.h"
#include "model/table/GameManager.h"
#include "model/vip/VipLevelData.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Passed on as the seat when a reply has no "pos".
constexpr int Spectator = -1;
// Stands in for a filter the reply leaves out. It differs from FilterYes, so a missing filter
// leaves its option off.
constexpr int AnyFilter = -1;
constexpr int FilterYes = 1;
/// How many stakes the player is offered after being refused a seat.
constexpr float StakesToOffer = 2.5F;
/// What play-now wants the player to hold beyond a range's lowest stake.
constexpr float RangeMargin = 0.2F;

ViewManager& Views() {
    return *ViewManager::Instance();
}

LobbyManager& Lobby() {
    return *LobbyManager::Instance();
}

// The key is captured by value because the action runs later, when a button is pressed and this
// call has long returned.
Action Opens(ViewKey key) {
    return [key] { Views().Show(key); };
}

/// Cuts off the fraction, and stops at the ends of the range.
std::int64_t ToChips(double amount) {
    // 2^63 is exact as a double, but the largest int64 value, 2^63 - 1, is not. The upper end is
    // therefore caught with >= and returned as a constant, since casting 2^63 itself would
    // overflow. The lower end, -2^63, fits both types and can be cast.
    constexpr double Limit = 0x1p63;
    if (amount >= Limit) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::max(amount, -Limit));
}

void HandleGetPlayersInSaloon(const Json& reply) {
    if (const Json* players = TryGetJArray(reply, "players")) {
        LobbyMessages::WhenPlayersInSaloonFetched.Raise(Player::FromInvitableFriendsJArray(*players));
    }
}

void HandleJoinSaloon(const Json& reply) {
    // Cleared before the result is looked at, so that a refused change of saloon also ends the
    // changing state.
    Lobby().SetIsChangingSaloon(false);
    switch (Helpers::Result(reply)) {
        case Results::Success: return LobbyMessages::WhenJoinedSaloon.Raise(GetInt(reply, "saloon_id"));
        case Results::JoinSaloonNotEnoughChips: return Views().NotEnoughChips(GetLong(reply, "min_entry", 0));
    }
}

void HandleGetSaloonList(const Json& reply) {
    // Called even when the reply has no list; UpdateSaloons then receives a null pointer.
    Lobby().UpdateSaloons(TryGetJArray(reply, "saloons"), GetUInt(reply, "num_users", 0));
}

void HandleGetTableList(const Json& reply) {
    Guarded("HandleGetTableList", [&] {
        const Json* tables = TryGetJArray(reply, "tables");
        // That is how the server says that the player is in no saloon.
        if (!tables) return Lobby().JoinOptimumSaloon();
        Lobby().UpdateTableList(tables, TryGetJArray(reply, "event_tables"), GetInt(reply, "num_users", 0));
    });
}

void RestoreSaloon(const Json& reply) {
    // A reply without a saloon leaves the lobby's current one in place.
    if (HasKey(reply, "saloon_id")) Lobby().RestoredInSaloon(GetInt(reply, "saloon_id"));
}

void EnterTable(const TableData& table, const Json& reply) {
    // The model is filled before the view is shown, so the table screen opens on the game just
    // joined.
    GameManager::Instance()->Join(table, GetInt(reply, "pos", Spectator),
                                  Player::FromJsonArray(GetJArray(reply, "players")),
                                  Player::FromJsonArray(GetJArray(reply, "spectators")));
    Views().Show(ViewKey::Table);
}

void JoinedTable(const Json& reply) {
    // Parsed before anything is changed: if the table record throws, the friends view stays open
    // and the saloon is untouched.
    const TableData table = TableData::FromJson(GetJson(reply, "table"));
    if (HasKey(reply, "to_fr")) Views().Hide(ViewKey::Friends);
    RestoreSaloon(reply);
    EnterTable(table, reply);
}

void OfferChipsForTable(const Json& reply) {
    const char* warning = "Lobby.Warning.NotEnoughChipsTable";
    if (HasKey(reply, "cost")) {
        // The table's own cost takes precedence over the saloon's entry limit when both are sent.
        // A cost of 1,000 asks for an offer of 2,500 chips, which covers two and a half stakes.
        Views().NotEnoughChips(ToChips(static_cast<float>(GetLong(reply, "cost")) * StakesToOffer));
    } else if (HasKey(reply, "min_entry")) {
        // An entry limit is a threshold rather than a stake, so it is passed on without the
        // multiplier, and the warning changes to the saloon's.
        Views().NotEnoughChips(GetLong(reply, "min_entry"));
        warning = "Lobby.Warning.NotEnoughChipsSaloon";
    } else {
        // With neither amount in the reply there is nothing to size an offer by, so the whole shop
        // opens.
        Views().Show(ViewKey::Shop);
    }
    Views().ToastError(Localised(warning));
}

void HandleJoinTable(const Json& reply) {
    switch (Helpers::Result(reply)) {
        case Results::Success: return JoinedTable(reply);
        case Results::JoinTableNotFound: return Views().ToastError(Localised("Lobby.Warning.TableNotFound"));
        case Results::JoinTableGameActive: return Views().ToastError(Localised("Lobby.Warning.TableActive"));
        case Results::JoinTableNotEnoughChips: return OfferChipsForTable(reply);
    }
}

void CreatedTable(const Json& reply) {
    Guarded("HandleCreateTable", [&] {
        RestoreSaloon(reply);
        GameManager::Instance()->CreateTable(TableData::FromJson(GetJson(reply, "table")),
                                             GetString(reply, "dealer", ""), Player::FromJson(GetJson(reply, "user")));
    });
}

void HandleCreateTable(const Json& reply) {
    switch (const int result = Helpers::Result(reply)) {
        case Results::Success: return CreatedTable(reply);
        case Results::CreateGameNotEnoughChips:
            return Views().Alert(Localised("Yetersiz Çip"),
                                 Localised("Bu masayı açmak için yeterli çipin yok. Dilersen çip satın alabilirsin."),
                                 Localised("ÇİP SATIN AL"), Opens(ViewKey::Shop), Localised("İPTAL"));
        case Results::CreateTableMaxTablesReached:
            return Views().Alert(
                Localised("Bekleyen Masalar Var"),
                Localised("Açık masalarda oyuncular seni bekliyor, yeni masa açmayı daha sonra deneyebilirsin."),
                Localised("BAŞKA MASAYA AT"), &LobbyActionDispatcher::OnClickJoinAnotherGame);
        // Unlike the join handlers, this one answers every other code as well, and shows the
        // number to the player.
        default: return Views().Alert(Localised("Hata"), Localised("Yeni masa açılamadı. E: K{0}R", result));
    }
}

CreateParams ReadCreateParams(const Json& reply) {
    const auto& vipLevel = UserManager::Instance()->CurrentVipLevelData();
    CreateParams params;
    // Teamed tables need a VIP level that allows them. The level may be absent, so it is tested
    // before CanCreateTeamed is read.
    params.IsTeamed = GetInt(reply, "filter_team", AnyFilter) == FilterYes && vipLevel && vipLevel->CanCreateTeamed;
    params.IsColored = GetInt(reply, "filter_colored", AnyFilter) == FilterYes;
    // Teamed wins over duel, so IsTeamed must be settled first. With both filters at 1, a player
    // allowed to create teamed tables gets a teamed one; a player who is not gets a duel.
    params.IsDuel = GetInt(reply, "filter_duel", AnyFilter) == FilterYes && !params.IsTeamed;
    return params;
}

std::int64_t ChipsRequiredForRange(std::int64_t min, bool isColored) {
    const auto stake = static_cast<double>(min);
    // The margin is cut to whole chips before a coloured game doubles it. A lowest stake of 1,000
    // needs 1,200 chips, or 2,400 coloured; 1,003 gives 1,203.6, cut to 1,203, or 2,406 coloured.
    return ToChips(std::trunc(stake + stake * RangeMargin) * (isColored ? 2 : 1));
}

void AlertRangeTooCostly(std::int64_t min, std::int64_t max) {
    AnalyticsManager::Instance()->TrackPlayNowNotEnoughChips();
    const Localised message(
        "Hesabındaki {0} Çip, seçtiğiniz aralıkta {1} - {2} oyunlar için yeterli değil. Dilerseniz Hemen Oyna "
        "ayarlarınızı güncelleyebilir veya Çip satın alabilirsiniz.",
        Helpers::ToCurrency(UserManager::Instance()->Chips()), Helpers::ToCurrency(min), Helpers::ToCurrency(max));
    // Gives two ways out: buying chips, or choosing a cheaper range in the play-now settings.
    Views().Alert(Localised("Bu Oyunlar İçin Yetersiz Çip"), message, Localised("ÇİP SATIN AL"), Opens(ViewKey::Shop),
                  Localised("AYARLAR"), Opens(ViewKey::PlayNowSettings));
}

void CreateForPlayNow(const std::optional<OptimumCreateExtras>& optimum, const CreateParams& params) {
    // Empty when the LobbyManager finds no stake and saloon to create a table with. Nothing is
    // sent to the server then.
    if (!optimum) {
        return Views().Alert(
            Localised("Oyun Bulunamadı"),
            Localised("Aradığınız özelliklerde bir oyun bulunamadı. Dilerseniz ayarlarınızı güncelleyebilirsiniz."),
            Localised("AYARLAR"), Opens(ViewKey::Settings));
    }
    AnalyticsManager::Instance()->TrackPlayNowCreate();
    // Cost and saloon come from the LobbyManager's choice, while the three game options come from
    // the filters in the reply.
    LobbyServices::CreateTable(/*isManual=*/false, optimum->Cost, params.IsTeamed, params.IsColored,
                               /*isStartable=*/false, params.IsDuel, /*isQuick=*/false, optimum->SaloonId);
}

void FoundNoTable(const Json& reply) {
    const CreateParams params = ReadCreateParams(reply);
    // A range counts only with both ends. If either is missing, the search runs without a lowest
    // stake and the chip check is skipped.
    if (!HasKey(reply, "range_min") || !HasKey(reply, "range_max")) {
        return CreateForPlayNow(Lobby().FindOptimumCreateExtras(), params);
    }
    const std::int64_t min = GetLong(reply, "range_min");
    const std::int64_t max = GetLong(reply, "range_max");
    // Checked before a table is sought, so that a player short of chips hears about the range and
    // not about a missing game. Holding exactly the required amount passes: for a coloured range
    // from 1,000, 2,399 chips are refused and 2,400 are enough.
    if (UserManager::Instance()->Chips() < ChipsRequiredForRange(min, params.IsColored)) {
        return AlertRangeTooCostly(min, max);
    }
    CreateForPlayNow(Lobby().FindOptimumCreateExtras(min), params);
}

void HandlePlayNow(const Json& reply) {
    switch (Helpers::Result(reply)) {
        // The table itself comes in a join reply.
        case Results::Success: return AnalyticsManager::Instance()->TrackPlayNowSuccess();
        case Results::PlayNowTableNotFound: return FoundNoTable(reply);
    }
}

void HandleGetEventList(const Json& reply) {
    if (const Json* events = TryGetJArray(reply, "events"))
        Lobby().UpdateEventList(GameEventData::FromJsonArray(events));
}

void ReportEventError(int result) {
    ErrorManager::Instance()->LogException(std::runtime_error(fmt::format("JoinGameEventError: {}", result)));
}

void HandleJoinGameEventSaloon(const Json& reply) {
    switch (const int result = Helpers::Result(reply)) {
        case Results::Success: return Lobby().JoinedGameEvent(GetString(reply, "event_id"));
        case Results::GameEventJoinInactive: return Views().ToastError(Localised("Etkinlik bulunamadı."));
        case Results::GameEventJoinSaloonNotEnoughChips:
            return Views().NotEnoughChips(GetLong(reply, "min_saloon_entry"));
        case Results::GameEventJoinNullEvent:
        case Results::GameEventJoinSaloonNull:
        case Results::GameEventJoinSaloonFail:
            // These three codes give the player nothing to act on, so the toast carries the number
            // and the same number goes to the error log.
            Views().ToastError(Localised("Hata oluştu. E{0}", result));
            return ReportEventError(result);
    }
}

void HandleJoinGameEventTable(const Json& reply) {
    switch (const int result = Helpers::Result(reply)) {
        // Goes straight to EnterTable: unlike an ordinary join, it neither restores a saloon nor
        // closes the friends view.
        case Results::Success: return EnterTable(TableData::FromJson(GetJson(reply, "table")), reply);
        case Results::GameEventJoinTableNotEnoughChips: return Views().NotEnoughChips(GetLong(reply, "min_entry"));
        case Results::GameEventJoinTableAboveMaxChips:
            return Views().Alert(Localised("Yüksek Çip"), Localised("Masa için fazla zenginsin."));
        case Results::GameEventJoinTableEventNotFound:
            Views().ToastError(Localised("Etkinlik bulunamadı."));
            // The lobby is told that the join failed here and for the codes below. The two
            // refusals over the player's chips, too few or too many, only inform the player.
            return Lobby().JoinGameEventFailed();
        case Results::GameEventJoinTableUserNull:
        case Results::GameEventJoinTableTemplateNull:
        case Results::GameEventJoinTableSitFailed:
        case Results::GameEventJoinTableSaloonNull: ReportEventError(result); return Lobby().JoinGameEventFailed();
    }
}

}  // namespace

LobbyActionDispatcher::LobbyActionDispatcher() {
    Route(ServerCommands::LobbyGetPlayersInSaloon, HandleGetPlayersInSaloon);
    Route(ServerCommands::LobbyJoinSaloon, HandleJoinSaloon);
    Route(ServerCommands::LobbyJoinTable, HandleJoinTable);
    Route(ServerCommands::LobbyCreateTable, HandleCreateTable);
    Route(ServerCommands::LobbyGetTableList, HandleGetTableList);
    Route(ServerCommands::LobbyGetSaloonList, HandleGetSaloonList);
    Route(ServerCommands::LobbyPlayNow, HandlePlayNow);
    Route(ServerCommands::LobbyGetEventList, HandleGetEventList);
    Route(ServerCommands::LobbyJoinGameEventSaloon, HandleJoinGameEventSaloon);
    Route(ServerCommands::LobbyJoinGameEventTable, HandleJoinGameEventTable);
}

void LobbyActionDispatcher::OnClickJoinAnotherGame() {
    Views().Hide(ViewKey::CreateTable);
    LobbyServices::PlayNow();
}

void LobbyActionDispatcher::HandleJoinMatchMaking(const Json& reply) {
    switch (const int result = Helpers::Result(reply)) {
        case Results::Success:
            return WhenJoinedMatchMaking.Raise(GameTemplateData::FromJson(GetJson(reply, "template")));
        case Results::JoinMatchMakingNotEnoughChips:
            if (auto wanted = Lobby().FindGameTemplateInCurrentSaloon(GetInt(reply, "gt_id"))) {
                // Copied out before the template is moved from. Arguments are evaluated in no
                // fixed order, so reading the cost inside the call could come after the move.
                const std::int64_t cost = wanted->Cost;
                Views().Show(ViewKey::NotEnoughChips,
                             ShopManager::Instance()->ChipsOffer(
                                 cost, std::make_shared<const GameTemplateData>(std::move(*wanted))));
            }
            return;
        default: return Views().TestAlert("Join Error", fmt::format("Code: {}", result));
    }
}

void LobbyActionDispatcher::HandleLeaveMatchMaking(const Json& reply) {
    if (Helpers::IsSuccess(reply)) WhenLeftMatchMaking.Raise();
}

void LobbyActionDispatcher::HandleMatchMakingFound(const Json& message) {
    if (!HasKey(message, "table")) return;
    const TableData table = TableData::FromJson(GetJson(message, "table"));
    // Listeners hear of the table before the GameManager does; both are given the same parsed
    // record.
    WhenMatchMakingFound.Raise(table);
    GameManager::Instance()->WhenMatchMakingFound(table);
}

void LobbyActionDispatcher::HandleMatchMakingPlayerReady(const Json& message) {
    if (!Helpers::IsSuccess(message)) return;
    // The id is copied out of the message because the announcement may run after the delay, when
    // the message need no longer exist.
    const auto announce = [playerId = GetInt(message, "pl_id")] { WhenPlayerReady.Raise(playerId); };
    const Seconds delay(GetDelay(message));
    // A zero or negative delay announces at once, within this call, instead of going through the
    // timer.
    if (delay <= 0s) return announce();
    After(delay, announce);
}

}  // namespace velmora
