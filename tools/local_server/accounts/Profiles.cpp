/*
 * Answers what signed-in players ask about profiles, cities, avatars, names and linked identities.
 * Start ties each command to a handler, which works on the requesting player's account in place.
 * Handlers that can refuse do so before they change anything, so a failed request leaves the
 * account as it was. The catalogue read at construction supplies the avatars, the rename price and
 * the link reward.
 */
#include "local_server/Feature.h"
#include "local_server/accounts/IdentityToken.h"

namespace velmora::server {
namespace {

// Also the value a new account starts with, so sending it clears a city or avatar.
constexpr int NoChoice = -1;
// AccountStore.cpp has its own copy for placing bots; the two must agree.
constexpr int CityCount = 81;
constexpr int MinNameLength = 6;
constexpr int MaxNameLength = 32;

constexpr int NameInvalid = 80008001;
constexpr int NameTaken = 80008002;
constexpr int NameNotEnoughGems = 80008003;
// The numbers repeat those for names, so a code only has a meaning together with the command it
// answers.
constexpr int LinkAlreadyHasAccount = 80008001;
constexpr int LinkIdentityInUse = 80008002;

bool IsValidName(const std::string& name) {
    // Counts UTF-8 characters by skipping continuation bytes, which look like 10xxxxxx. "Çağla" is
    // seven bytes but five characters, so it is too short.
    const auto length = std::ranges::count_if(name, [](char byte) { return (byte & 0xC0) != 0x80; });
    // The parameter is unsigned on purpose: where char is signed, the bytes of a letter like "ğ"
    // would be negative, fall below the space and get the name refused.
    const auto isForbidden = [](unsigned char byte) { return byte < ' ' || byte == '<' || byte == '>'; };
    return length >= MinNameLength && length <= MaxNameLength && std::ranges::none_of(name, isForbidden);
}

/// What a signed-in player asks about accounts and changes in their own.
class Profiles : public Feature {
    void Start() override {
        Handle("us_3", [this](Request& request) { request.Reply(Server().Balances().ChipsMessage(request.Player())); });
        Handle("us_44", [](Request& request) { request.Reply({{"gems", request.Player().Gems}}); });
        Handle("us_4", &Profiles::GetProfile);
        Handle("us_5", &Profiles::UpdateCity);
        Handle("us_18", &Profiles::UpdateSettings);
        Handle("us_30", &Profiles::UpdateAvatar);
        Handle("us_34", &Profiles::Delete);
        Handle("re_6", &Profiles::Rename);
        Handle("re_7", &Profiles::LinkFacebook);
        Handle("re_8", &Profiles::LinkFirebase);
        // There is no push service or support desk behind this server.
        for (const char* command : {"mo_2", "us_10", "us_15"})
            Handle(command, [](Request& request) { request.Reply(); });
    }

    void WhenAuthorising(Account& player, Json& reply) override {
        reply["avatars"] = _catalogue.at("avatars");
        // True while the next rename is free. Rename still accepts later ones, for gems.
        reply["can_change_username"] = player.Renames == 0;
        reply["can_update_city"] = true;
    }

    void GetProfile(Request& request) {
        const std::string userId = request.TextOrEmpty("uid");
        // Without a uid, players get their own profile. Deleted accounts are not found, so asking
        // for one fails.
        Account* account = userId.empty() ? &request.Player() : Server().Accounts().FindByUserId(userId);
        if (!account) return request.Fail(GenericFailure);
        Json profile = Describe(*account);
        Server().ForEachFeature([&](Feature& feature) { feature.WhenDescribingProfile(*account, profile); });
        request.Reply({{"user", profile}});
    }

    Json Describe(const Account& account) {
        // Bots have no connection, so one counts as online while it is in a saloon or at a table.
        // Anyone online is shown as last seen now, whatever the account has stored.
        const bool isOnline =
            account.IsBot ? account.SaloonId != 0 || account.TableId != 0 : Server().IsConnected(account);
        // Each rank walks through all accounts. The city rank is -1 for a player without a city.
        const Json stats{{"canaks_broken", account.Stats.CanaksBroken},
                         {"played", account.Stats.Played},
                         {"won", account.Stats.Won},
                         {"max_chips_won", account.Stats.MaxChipsWon},
                         {"highest_chips", account.Stats.HighestChips},
                         {"num_friends", account.Stats.Friends},
                         {"global_rank", Server().Accounts().GlobalRank(account)},
                         {"city_rank", Server().Accounts().CityRank(account)}};
        return {{"id", account.Id},
                {"fb_id", account.UserId},
                {"name", account.Name},
                {"xp", account.Xp},
                {"chips", account.Chips},
                {"last_seen_at", DateText(isOnline ? Clock::UtcNow() : account.LastSeenAt)},
                {"vip_points", account.VipPoints},
                {"is_online", isOnline},
                {"status", account.Status()},
                {"is_guest", account.IsGuest()},
                {"user_tag", account.Tag},
                {"avatar_id", account.AvatarId},
                {"stats", stats},
                {"city_id", account.CityId}};
    }

    void UpdateCity(Request& request) {
        const int city = request.Int("city_id");
        // Accepts -1 and 1 to 81; 0 and 82 are refused.
        if (city != NoChoice && (city < 1 || city > CityCount)) return request.Fail(GenericFailure);
        request.Player().CityId = city;
        request.Reply({{"city_id", city}});
        // The rank in the new city.
        Server().Push(request.Player(), "us_3", Server().Balances().ChipsMessage(request.Player()));
    }

    void UpdateSettings(Request& request) {
        request.Player().Settings = request.Int("s");
        request.Reply({{"s", request.Player().Settings}});
    }

    void UpdateAvatar(Request& request) {
        const int id = request.Int("avatar_id");
        const auto isIt = [id](const Json& avatar) { return avatar.at("id") == id; };
        const Json& avatars = _catalogue.at("avatars");
        if (id != NoChoice && std::none_of(avatars.begin(), avatars.end(), isIt)) return request.Fail(GenericFailure);
        request.Player().AvatarId = id;
        request.Reply({{"avatar_id", id}});
    }

    void Delete(Request& request) {
        // The reply goes out while the session still exists. The flag then hides the account from
        // searches and drops it from the next save, but the object stays in memory, so pointers to
        // it remain valid.
        request.Reply();
        Server().Sessions().End(request.Player());
        request.Player().IsDeleted = true;
    }

    void Rename(Request& request) {
        Account& player = request.Player();
        const std::string name = request.Text("username");
        const int cost = _catalogue.at("rename_cost");
        if (!IsValidName(name)) return request.Fail(NameInvalid);
        // Compares byte for byte, so names that differ only in case are different. Bots count as
        // owners, and so does the player: asking for one's present name fails as taken. Names of
        // deleted accounts are free again.
        if (Server().Accounts().FindIf([&](const Account& other) { return other.Name == name; })) {
            return request.Fail(NameTaken);
        }
        // Payment comes last because it is the first step that changes anything; a refused name
        // costs nothing. With Renames at 0 the debit is skipped, and from 1 on it must succeed.
        if (player.Renames > 0 && !Server().Balances().Debit(player, Currency::Gems, cost, Notify::Silent)) {
            return request.Fail(NameNotEnoughGems);
        }
        player.Name = name;
        ++player.Renames;
        request.Reply({{"username", name}, {"username_update_cost", cost}});
    }

    void LinkFacebook(Request& request) {
        Account& player = request.Player();
        const auto id = request.Body().at("fb_data").at("uid").get<std::string>();
        if (id.empty()) return request.Fail(GenericFailure);
        if (!player.FacebookId.empty()) return request.Fail(LinkAlreadyHasAccount);
        if (Server().Accounts().FindByUserId(id)) return request.Fail(LinkIdentityInUse);
        // Must come before the ids are set: RewardLinking pays guests only, and an account with a
        // FacebookId is no longer a guest.
        const std::int64_t reward = RewardLinking(player);
        // From here on the player is found under the Facebook id instead of the former user id.
        // The search above keeps user ids unique.
        player.UserId = player.FacebookId = id;
        request.Reply({{"fb_uid", id}, {"link_reward", reward}});
    }

    void LinkFirebase(Request& request) {
        Account& player = request.Player();
        const auto token = IdentityToken::Parse(request.TextOrEmpty("fire_token"));
        if (!token) return request.Fail(GenericFailure);
        // Looks at Firebase alone, so a player linked to Facebook can still add this identity,
        // without a second reward.
        if (!player.FirebaseUid.empty()) return request.Fail(LinkAlreadyHasAccount);
        // Unlinked accounts have an empty FirebaseUid, but Parse refuses tokens with an empty uid,
        // so they cannot match.
        if (Server().Accounts().FindIf([&](const Account& other) { return other.FirebaseUid == token->Uid; })) {
            return request.Fail(LinkIdentityInUse);
        }
        // Before the uid is stored, for the same reason as in LinkFacebook. UserId stays as it is
        // here.
        const std::int64_t reward = RewardLinking(player);
        player.FirebaseUid = token->Uid;
        player.FirebaseProvider = token->Provider;
        request.Reply({{"link_reward", reward}});
    }

    /// Only an account's first link is rewarded.
    std::int64_t RewardLinking(Account& player) {
        const std::int64_t reward = player.IsGuest() ? _catalogue.at("link_reward").get<std::int64_t>() : 0;
        Server().Balances().Credit(player, Currency::Chips, reward);
        return reward;
    }

    const Json _catalogue = ReadCatalogue("accounts");
};

const Registration<Profiles> registration("profiles");

}  // namespace
}  // namespace velmora::server
