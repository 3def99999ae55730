/*
 * Runs a weekly ranking in which people's scores are stored and bots' scores are computed whenever
 * a group is needed. A finished game goes through Count to AddScore, which updates the stored
 * state and pushes the result of Progress. No timer closes a week: Standing does it on the first
 * access in a new week, so code that reads a person's state must go through Standing. CloseWeek
 * then leaves a result and any keys due in the state, and the next authorising reply delivers
 * them.
 */
#include "local_server/leagues/Leagues.h"

#include "local_server/base/Calendar.h"
#include "local_server/tables/TableEvents.h"

namespace velmora::server {
namespace {

const Registration<Leagues> registration("leagues");

constexpr int PlacesWithACup = 3;
constexpr int MostBotCups = 6;
/// The part of its final score that a bot has as the week begins.
constexpr double HeadStart = 0.4;
constexpr std::int64_t ScoreStep = 50;

/// By the hour, so that ranks hold still between two games.
double WeekGone(int week) {
    // Whole hours are counted, so 5 h 59 min is still 5 hours. The clamp below holds a week that
    // is over at 1.0, which gives CloseWeek the bots' final scores.
    const auto gone = std::chrono::floor<std::chrono::hours>(Clock::UtcNow() - Week.StartOf(week));
    return std::clamp(Seconds(gone) / Seconds(Week.Length), 0.0, 1.0);
}

}  // namespace

void Leagues::Start() {
    Handle("lea_1", [this](Request& request) { request.Reply({{"league_progress", Progress(request.Player())}}); });
    Handle("lea_2", &Leagues::GetCups);
    Handle("lea_3", &Leagues::ReadResult);
    Handle("lea_4", [this](Request& request) {
        Standing(request.Player())["has_seen_welcome"] = true;
        request.Reply();
    });
    Listen(&Leagues::Count);
    Listen<PlayerDescribed>([this](const PlayerDescribed& described) {
        if (const int tier = TierOf(*described.Player))
            (*described.Record)["league_division_id"] = Division(tier).at("id");
    });
    // Set before the timer starts, so that the first tick does not announce the week already
    // running.
    _week = Week.Current();
    Server().Timers().Every(1s, [this] { AnnounceNewWeek(); });
}

void Leagues::WhenAuthorising(Account& player, Json& reply) {
    // Standing comes first because it may close a week, which adds the keys and the result that
    // the lines below send.
    Json& state = Standing(player);
    // No push carries the key balance, so a week's keys wait for the reply that does.
    if (const int keys = state.value("keys_due", 0)) {
        Server().Balances().Credit(player, Currency::RewardTokens, keys);
        state.erase("keys_due");
        reply["reward_tokens"] = player.RewardTokens;
    }
    reply["leagues"] = {{"divisions", _catalogue.at("divisions")}, {"league_progress", Progress(player)}};
    if (state.contains("result")) reply["leagues"]["prev_league_result"] = state["result"];
}

void Leagues::WhenDescribingProfile(Account& account, Json& profile) {
    if (const int tier = TierOf(account)) profile["league_division_id"] = Division(tier).at("id");
    profile["league_cups"] = CupsOf(account);
}

void Leagues::Count(const GameFinished& game) {
    for (const PlayerResult& result : game.Players) {
        // Bots are skipped: Group computes their scores.
        if (!result.Player->IsBot) AddScore(*result.Player, result.Won);
    }
}

void Leagues::AddScore(Account& player, std::int64_t points) {
    Json& state = Standing(player);
    const std::int64_t score = state.value("score", std::int64_t{0}) + points;
    int tier = state.value("tier", 1);
    // One game can lift a player several divisions, as the week's whole score is held against each
    // threshold in turn. With thresholds of 1000 and 4000 in tiers 1 and 2, a score of 5000 leads
    // through both to the tier that the second one names.
    while (Division(tier).at("is_instant_promotable").get<bool>() &&
           score >= Division(tier).at("promote_chips").get<std::int64_t>()) {
        tier = Division(tier).at("promote_tier");
    }
    // Written once, at the first game, and before Progress runs, which requires it until the
    // welcome has been seen.
    if (!state.contains("joined_at")) state["joined_at"] = DateText(Clock::UtcNow());
    state["score"] = score;
    state["tier"] = tier;
    Server().Push(player, "lea_1", {{"league_progress", Progress(player)}});
}

void Leagues::GetCups(Request& request) {
    const std::string name = request.Text("username");
    Account* account = Server().Accounts().FindIf([&](const Account& one) { return one.Name == name; });
    if (!account) return request.Fail(GenericFailure);
    // For a person, CupsOf goes through Standing, so this request can close that person's last
    // week and include a cup just won.
    request.Reply({{"cups", CupsOf(*account)}});
}

void Leagues::ReadResult(Request& request) {
    Json& state = Standing(request.Player());
    // A result's id is the number of its week. The result is sent at every authorising until it is
    // acknowledged here with that id.
    if (!state.contains("result") || state["result"].at("id") != request.Int("result_id")) {
        return request.Fail(GenericFailure);
    }
    state.erase("result");
    request.Reply();
}

void Leagues::AnnounceNewWeek() {
    // Stores the present week and compares the former one with it, so each change is announced
    // once.
    if (std::exchange(_week, Week.Current()) == Week.Current()) return;
    for (Account* player : Server().Accounts().People()) {
        // TierOf passes through Standing, so the old week is closed before the new progress is
        // pushed.
        if (!Server().IsConnected(*player) || TierOf(*player) == 0) continue;
        Server().Push(*player, "lea_5");
        Server().Push(*player, "lea_1", {{"league_progress", Progress(*player)}});
        Server().Push(*player, "lea_5", {{"is_completed", true}});
    }
}

Json& Leagues::Standing(Account& player) {
    Json& state = StateOf(player);
    // A score exists just when the player has played in the stored week; without one there is
    // nothing to close and the tier stays. The week must be overwritten after CloseWeek, which
    // still reads the old number.
    if (state.contains("score") && state.at("week") != Week.Current()) CloseWeek(player, state);
    state["week"] = Week.Current();
    return state;
}

void Leagues::CloseWeek(Account& player, Json& state) {
    const std::vector<Entry> group = Group(player, state);
    // The player is in the group because Standing calls this only while a score is present. The
    // position found counts from 0, the rank from 1.
    const int rank = static_cast<int>(std::ranges::find(group, &player, &Entry::Who) - group.begin()) + 1;
    const int tier = state.at("tier");
    const int week = state.at("week");
    const Json& division = Division(tier);

    const bool isAtTheTop = rank <= division.value("promote_region", PlacesWithACup);
    // With a capacity of 30 and a demote_region of 5, ranks 26 to 30 go down. Without a
    // demote_region nobody does, since a group never exceeds the capacity.
    const bool isAtTheBottom = rank > division.at("capacity").get<int>() - division.value("demote_region", 0);
    // The top is tested first, so it wins if the regions overlap. A division that lacks the chosen
    // key keeps the player in the same tier.
    const int nextTier = division.value(isAtTheTop ? "promote_tier" : isAtTheBottom ? "demote_tier" : "tier", tier);
    const int keys = isAtTheTop ? division.at("reward_tokens").get<int>() : 0;

    if (rank <= PlacesWithACup) state["cups"].push_back({{"week", week}, {"tier", tier}});
    Json result{{"id", week},        {"reward_tokens", keys},     {"rank", rank}, {"next_tier", nextTier},
                {"prev_tier", tier}, {"score", state.at("score")}};
    state["result"] = std::move(result);
    // Added to what is still unpaid, so keys from several weeks add up until the next authorising,
    // while the result above is replaced.
    state["keys_due"] = state.value("keys_due", 0) + keys;
    state["tier"] = nextTier;
    // Comes last, as the group and the result need the score. Its absence marks the new week as
    // not yet attempted.
    state.erase("score");
}

int Leagues::TierOf(Account& account) {
    if (!account.IsBot) return Standing(account).value("tier", 0);
    const auto& bots = Server().Accounts().Bots();
    const auto wealth = std::ranges::find(bots, &account) - bots.begin();
    // Tiers follow the position in Bots(): with 100 bots and 5 divisions, positions 0 to 19 give
    // tier 1 and position 99 gives 1 + 495 / 100 = 5.
    return 1 + static_cast<int>(wealth * std::ssize(_catalogue.at("divisions")) / std::ssize(bots));
}

Json Leagues::CupsOf(Account& account) {
    if (!account.IsBot) return Standing(account).value("cups", Json::array());
    // Seeding with the account's id gives a bot the same draws on each request, without storing
    // its cups.
    Dice dice(account.Id);
    Json cups = Json::array();
    for (int ago = dice.Between(0, MostBotCups); ago > 0; --ago) {
        cups.push_back({{"week", _week - ago}, {"tier", dice.Between(1, TierOf(account))}});
    }
    return cups;
}

std::vector<Leagues::Entry> Leagues::Group(const Account& player, const Json& state) const {
    const int tier = state.at("tier");
    const int week = state.at("week");
    // One place of the capacity is kept for the player.
    const int rivals = Division(tier).at("capacity").get<int>() - 1;
    const double best = _catalogue.at("best_bot_scores").at(tier - 1);

    // The same player, week and division always meet the same rivals: the bots that wear its badge.
    Dice dice(std::uint64_t(player.Id) << 32 | std::uint64_t(week) << 8 | std::uint64_t(tier));
    const auto& bots = Server().Accounts().Bots();
    const auto share = std::ssize(bots) / std::ssize(_catalogue.at("divisions"));
    std::vector<Account*> peers(bots.begin() + (tier - 1) * share, bots.begin() + tier * share);
    dice.Shuffle(peers);

    std::vector<Entry> group;
    for (int i = 0; i < std::min<int>(rivals, std::ssize(peers)); ++i) {
        // Strength rises with i, and squaring it leaves most bots well below the best score. With
        // 10 rivals, i = 9, a Fraction of 0.5 and a best of 10000, strength is 0.975 and the final
        // score 9506; as the week begins, 0.4 of that is 3802.
        const double strength = (i + 0.5 + dice.Fraction() / 2) / rivals;
        const double score = best * strength * strength * std::lerp(HeadStart, 1.0, WeekGone(week));
        // Moves up to the next multiple of 50, so 3802 becomes 3850 and no bot stands at 0.
        group.push_back({peers[i], (static_cast<std::int64_t>(score) / ScoreStep + 1) * ScoreStep});
    }
    // Added last, so the stable sort places the player behind bots with an equal score.
    if (state.contains("score")) group.push_back({&player, state.at("score")});
    std::ranges::stable_sort(group, std::greater{}, &Entry::Score);
    return group;
}

Json Leagues::Progress(Account& player) {
    const Json& state = Standing(player);
    // The client reads this date by its own clock, and shares our machine.
    const DateTime end = Week.EndOf(Week.Current());
    Json progress{{"week_ends_at", DateText(end + Clock::LocalOffset(end))},
                  {"not_attempted", !state.contains("score")}};
    // Before the first game there is no division to show, so the reply ends with the date and
    // not_attempted.
    if (!state.contains("tier")) return progress;

    progress["division"] = Division(state.at("tier"));
    progress["welcomed_at"] = state.contains("has_seen_welcome") ? Json() : state.at("joined_at");
    Json list = Json::array();
    // A player who has a tier but no game this week gets a list of bots alone.
    for (const auto& [who, score] : Group(player, state)) {
        list.push_back({{"fb_id", who->UserId},
                        {"score", score},
                        {"rank", list.size() + 1},
                        {"name", who->Name},
                        {"avatar_id", who->AvatarId}});
    }
    progress["list"] = std::move(list);
    return progress;
}

}  // namespace velmora::server
