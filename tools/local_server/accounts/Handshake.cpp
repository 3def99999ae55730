/*
 * Lets a client in: it gives the connection a key, finds or registers an account, authorises it
 * and later reconnects it to its session. PreAuthorise stores the key in _keys, and both Authorise
 * and Reconnect refuse a request whose signature does not match it, so pre-authorisation has to
 * come first on a new connection, also before a reconnect. The three registrations differ in how
 * they identify the account and end in Welcome. Authorise checks the proof, the account and any
 * ban before Admit attaches the session and lets the features fill in the reply.
 */
#include "local_server/Feature.h"
#include "local_server/accounts/IdentityToken.h"

namespace velmora::server {
namespace {

// These numbers travel as "auth_type" in requests and replies, so client and server must agree on
// them.
enum AuthType { Guest = 1, Facebook = 2, Firebase = 3 };

// A code has meaning only together with its command: 80008001 is an unknown user to the user
// check, a bad signature to Authorise and a failed signature to Reconnect.
constexpr int UserUnknown = 80008001;
constexpr int AlreadyRegistered = 80008002;

constexpr int AuthBadSignature = 80008001;
constexpr int AuthUserNotFound = 80008002;
constexpr int AuthUnproven = 80008003;
constexpr int AuthEmailNotVerified = 80008006;
constexpr int AuthInvalidToken = 80008007;
constexpr int AuthInMaintenance = 80008008;

constexpr int RetryAuthFailure = 80008001;
constexpr int RetryTimedOut = 80008002;
constexpr int RetryBanned = 80008003;
constexpr int RetryUserNotFound = 80008004;
constexpr int RetryMultipleConnection = 80008005;

constexpr std::size_t MaxPendingKeys = 1024;

/// One "?" for each character outside ASCII.
std::string ToAscii(std::string_view text) {
    std::string ascii;
    for (const unsigned char byte : text) {
        // In UTF-8 a character outside ASCII has one lead byte from 0xC0 up, which becomes the
        // "?", and continuation bytes from 0x80 to 0xBF, which are dropped. "Ayşe" becomes "Ay?e".
        if (byte < 0x80) ascii += static_cast<char>(byte);
        if (byte >= 0xC0) ascii += '?';
    }
    return ascii;
}

/// "Ayşe Nur Yılmaz" is shown as "Ayşe Y.".
std::string WithoutSurname(const std::string& name) {
    // Without a space rfind gives npos, and adding 1 wraps it to 0; with a space at the end the
    // surname starts at the size. Both names are returned unchanged.
    const std::size_t surname = name.rfind(' ') + 1;
    if (surname == 0 || surname == name.size()) return name;
    // The initial may take several bytes, so the end moves past its continuation bytes. In "Ayşe
    // Şahin" the surname starts at byte 6 and the end moves from 7 to 8, which gives "Ayşe Ş.";
    // stopping at 7 would cut the letter in half.
    std::size_t end = surname + 1;
    while (end < name.size() && (name[end] & 0xC0) == 0x80) ++end;
    return fmt::format("{} {}.", name.substr(0, name.find(' ')), name.substr(surname, end - surname));
}

Json Identity(const Account& account) {
    Json identity{{"id", account.Id}, {"fb_id", account.UserId}, {"name", account.Name}, {"guest", account.IsGuest()}};
    if (!account.FirebaseUid.empty()) identity["fire_uid"] = account.FirebaseUid;
    return identity;
}

/// The way in: pre-authorisation, the user check, registration, authorisation and reconnection.
class Handshake : public Feature {
    void Start() override {
        // Open to Anyone, because a connection has no player until Authorise or Reconnect has
        // attached one.
        Handle("us_0", &Handshake::PreAuthorise, Access::Anyone);
        Handle("re_1", &Handshake::CheckUser, Access::Anyone);
        Handle("re_10", &Handshake::CheckDeviceUser, Access::Anyone);
        Handle("re_2", &Handshake::RegisterWithFacebook, Access::Anyone);
        Handle("re_3", &Handshake::RegisterAsGuest, Access::Anyone);
        Handle("re_4", &Handshake::RegisterWithFirebase, Access::Anyone);
        Handle("us_2", &Handshake::Authorise, Access::Anyone);
        Handle("sy_4", &Handshake::Reconnect, Access::Anyone);
        Handle("sy_1", [](Request& request) { request.Reply(); }, Access::Anyone);
    }

    void PreAuthorise(Request& request) {
        // Asking again on the same connection replaces its key, and a signature made with the
        // earlier one no longer fits.
        const std::string& key = _keys[request.Connection()] = NewSecret();
        request.Reply({{"key", key}});
        // Nothing else removes keys, so this is what bounds the map: the 1025th pushes out the one
        // with the smallest connection id. It comes after the reply because key is a reference
        // into the map.
        if (_keys.size() > MaxPendingKeys) _keys.erase(_keys.begin());
    }

    /// `id` is a device for a guest, otherwise the provider's user id.
    Account* Find(int authType, const std::string& id) {
        // Accounts leave the ids of other providers empty, so an empty id would match the first
        // account without one.
        if (id.empty()) return nullptr;
        return Server().Accounts().FindIf([&](const Account& account) {
            // The device counts for guests alone; a Facebook account registered on the same device
            // is not taken for its guest.
            if (authType == Guest) return account.IsGuest() && account.DeviceId == id;
            return (authType == Facebook ? account.FacebookId : account.FirebaseUid) == id;
        });
    }

    void CheckUser(Request& request) {
        // The guest flag wins over an "fb_id" sent along with it, and a request with neither is
        // treated as Firebase.
        const int authType = request.Flag("guest") ? Guest : request.Has("fb_id") ? Facebook : Firebase;
        const char* idKey = authType == Guest ? "device_id" : authType == Facebook ? "fb_id" : "fire_uid";
        const Account* account = Find(authType, request.TextOrEmpty(idKey));
        Json reply = account ? Identity(*account) : Json::object();
        reply["auth_type"] = authType;
        // Fail serves both outcomes, since it takes a result code together with a body. The reply
        // names the "auth_type" even when no account was found.
        request.Fail(account ? Success : UserUnknown, reply);
    }

    void CheckDeviceUser(Request& request) {
        const Account* account = Find(Guest, request.Text("device_id"));
        if (!account) return request.Fail(UserUnknown);
        // This command has key names of its own, such as "fb_uid" and "username", so Identity
        // cannot supply the reply.
        request.Reply({{"id", account->Id},
                       {"fb_uid", account->UserId},
                       {"fire_uid", account->FirebaseUid},
                       {"username", account->Name},
                       {"guest", true},
                       {"sign_up_src", "guest"}});
    }

    void RegisterAsGuest(Request& request) {
        const std::string device = request.Text("device_id");
        if (device.empty()) return request.Fail(GenericFailure);
        // One guest account per device. As in the other registrations, the account is created
        // after the refusals, so a refused request leaves none behind.
        if (Find(Guest, device)) return request.Fail(AlreadyRegistered);
        Account& account = Server().Accounts().Create();
        account.Name = std::to_string(account.Id);
        // Account 17 gets "g17", while a Firebase account with that number would get "f17".
        if (Server().Options().GuestsHaveUserId) account.UserId = fmt::format("g{}", account.Id);
        Welcome(account, device, request);
    }

    void RegisterWithFacebook(Request& request) {
        const std::string id = request.Text("fb_id");
        const std::string name = WithoutSurname(request.TextOrEmpty("name"));
        const std::string device = request.Text("device_id");
        if (id.empty()) return request.Fail(GenericFailure);
        if (Server().Accounts().FindByUserId(id)) return request.Fail(AlreadyRegistered);
        Account& account = Server().Accounts().Create();
        // Both fields get the same id, because Authorise looks a Facebook account up by FacebookId
        // and then compares UserId with the same text.
        account.UserId = account.FacebookId = id;
        account.Name = name.empty() ? fmt::format("Oyuncu{}", account.Id) : name;
        Welcome(account, device, request);
    }

    void RegisterWithFirebase(Request& request) {
        const auto token = IdentityToken::Parse(request.TextOrEmpty("fire_token"));
        const std::string device = request.Text("device_id");
        // The uid that the client claims must be the one in its token. The null check has to stay
        // on the left, as the right side reads the token.
        if (!token || token->Uid != request.Text("fire_uid")) return request.Fail(AuthInvalidToken);
        if (Find(Firebase, token->Uid)) return request.Fail(AlreadyRegistered);
        Account& account = Server().Accounts().Create();
        account.FirebaseUid = token->Uid;
        account.FirebaseProvider = token->Provider;
        // The user id is separate from the provider's uid: Authorise takes the uid from the token
        // but still expects this "f" id as "user_id".
        account.UserId = fmt::format("f{}", account.Id);
        account.Name = fmt::format("Oyuncu{}", account.Id);
        Welcome(account, device, request);
    }

    void Welcome(Account& account, const std::string& device, Request& request) {
        account.DeviceId = device;
        // The record starts level with the balance, so it is never below what the player began
        // with.
        account.Chips = account.Stats.HighestChips = _catalogue.at("starting_chips");
        account.Gems = _catalogue.at("starting_gems");
        // Raised when the account is filled in but before the reply is made, so listeners see a
        // complete account and their changes to its identity reach the client.
        Server().Events().Raise(AccountCreated{&account});
        request.Reply(Identity(account));
    }

    bool IsSigned(const Request& request) {
        const auto key = _keys.find(request.Connection());
        // "pre" has to repeat the key given to this very connection, so a key from another
        // connection is refused.
        if (key == _keys.end() || key->second != request.TextOrEmpty("pre")) return false;
        const std::string userId = request.TextOrEmpty("user_id");
        // The order is fixed: build key, user id, connection key, all turned to ASCII as one text.
        // For user "g17" the client must send "g17." followed by the digest; for a guest without a
        // user id the text begins with the dot.
        const std::string digest = Md5(ToAscii(Server().Options().BuildKey + userId + key->second));
        return request.TextOrEmpty("scrt") == userId + "." + digest;
    }

    void Authorise(Request& request) {
        if (!IsSigned(request)) {
            Log::Warning("Local server: refused a wrong signature; do client and server have the same build key?");
            return request.Fail(AuthBadSignature);
        }
        const int authType = request.Int("auth_type");
        const std::string device = request.Text("device_id");
        const std::string userId = request.TextOrEmpty("user_id");
        std::string id = authType == Guest ? device : userId;
        if (authType == Firebase) {
            const auto token = IdentityToken::Parse(request.TextOrEmpty("fire_token"));
            if (!token) return request.Fail(AuthInvalidToken);
            if (!token->IsVerified) return request.Fail(AuthEmailNotVerified);
            // The id comes from the token and not from "user_id", which is only compared later.
            id = token->Uid;
        } else if (authType == Facebook) {
            if (!IsFacebookTokenOf(request.TextOrEmpty("fb_ac"), userId)) return request.Fail(AuthUnproven);
        } else if (authType != Guest) {
            return request.Fail(AuthUnproven);
        }
        Account* account = Find(authType, id);
        // The proof and the claimed user id must lead to the same account; a valid token sent with
        // someone else's "user_id" ends here.
        if (!account || account->UserId != userId) return request.Fail(AuthUserNotFound);
        if (account->IsBanned())
            return request.Fail(GenericFailure, {{"banned_till", DateText(*account->BannedUntil)}});
        // Must come before the maintenance check, so that a listed device gets in at its first
        // sign-in. The |= only ever grants: taking a device off the list leaves its accounts
        // administrators.
        account->IsAdmin |= IsAdminDevice(device);
        if (Server().Options().IsInMaintenance && !account->IsAdmin) return request.Fail(AuthInMaintenance);
        Admit(*account, authType, request);
    }

    bool IsAdminDevice(const std::string& device) {
        return std::ranges::any_of(Server().Options().AdminDevices,
                                   [&](const std::string& listed) { return listed == "*" || listed == device; });
    }

    void Admit(Account& account, int authType, Request& request) {
        // A new channel id at each sign-in makes the earlier one useless, so a client still
        // holding it gets RetryMultipleConnection from Reconnect.
        const std::string channelId = NewSecret();
        // Attached before the features are asked, so they already find the player connected.
        Server().Sessions().Attach(account, request.Connection(), channelId);

        // The keys that the client insists on, for the features to replace.
        Json reply = _catalogue.at("empty_authorise_reply");
        Server().ForEachFeature([&](Feature& feature) { feature.WhenAuthorising(account, reply); });
        // After the features, which may have changed a balance.
        reply.update(Describe(account));
        const Json versions{{"latest", Server().Options().LatestVersion}, {"min", Server().Options().MinVersion}};
        // Set after the features and the account's values, so these keys cannot be overwritten by
        // either.
        reply["app_v"] = {{"android", versions}, {"ios", versions}};
        reply["auth_type"] = authType;
        reply["ch_id"] = channelId;
        request.Reply(reply);
        // Comes after the reply, so a push sent from here does not overtake it.
        Server().ForEachFeature([&](Feature& feature) { feature.WhenSessionOpened(account); });
    }

    Json Describe(const Account& account) {
        const AccountStore& accounts = Server().Accounts();
        Json values{{"pl_id", account.Id},
                    {"name", account.Name},
                    {"tag", account.Tag},
                    {"status", account.Status()},
                    {"has_firebase_user", !account.FirebaseUid.empty()},
                    {"has_facebook_user", !account.FacebookId.empty()},
                    {"fire_sign_in_provider", account.FirebaseProvider},
                    {"chips", account.Chips},
                    {"gems", account.Gems},
                    {"xp", account.Xp},
                    {"vip_points", account.VipPoints},
                    {"reward_tokens", account.RewardTokens},
                    {"prefs", account.Settings},
                    {"avatar_id", account.AvatarId},
                    {"stat_tp", account.Stats.Played},
                    {"m_sp", account.MoneySpent},
                    {"streak", account.Streak},
                    {"city_id", account.CityId},
                    {"rank", {{"global", accounts.GlobalRank(account)}, {"city", accounts.CityRank(account)}}}};
        // In this reply the key carries the end of a mute; in the refusal sent by Authorise the
        // same key carries the end of a ban.
        if (account.IsMuted()) values["banned_till"] = DateText(*account.MutedUntil);
        if (account.IsAdmin) values["__ad"] = true;
        return values;
    }

    void Reconnect(Request& request) {
        // Keys belong to connections, so the client needs a fresh PreAuthorise on its new one
        // before it can sign this.
        if (!IsSigned(request)) return request.Fail(RetryAuthFailure);
        const std::string channelId = request.TextOrEmpty("ch_id");
        const std::string userId = request.TextOrEmpty("user_id");
        SessionList& sessions = Server().Sessions();
        // A guest without a user id is known by the channel alone.
        Account* account = Server().Accounts().FindIf([&](const Account& candidate) {
            const auto* session = sessions.Find(candidate);
            // With a user id the channel is not compared yet, so the checks below can tell a
            // session that has ended from one taken over. Guests without an id all share the empty
            // text, so the channel of a living session is what tells them apart; once that session
            // has ended, such a guest gets RetryUserNotFound and not RetryTimedOut.
            return candidate.UserId == userId && (!userId.empty() || (session && session->ChannelId == channelId));
        });
        if (!account) return request.Fail(RetryUserNotFound);
        if (account->IsBanned()) return request.Fail(RetryBanned);
        const auto* session = sessions.Find(*account);
        if (!session) return request.Fail(RetryTimedOut);
        // The session lives but under another channel id, which is what a later sign-in to the
        // same account leaves behind.
        if (session->ChannelId != channelId) return request.Fail(RetryMultipleConnection);

        // The channel id stays the same, so the client can use it again if this connection is lost
        // too.
        sessions.Attach(*account, request.Connection(), channelId);
        Json reply = Json::object();
        Server().ForEachFeature([&](Feature& feature) { feature.WhenReconnecting(*account, reply); });
        // Read after the features have run, since one of them may have changed the balance.
        reply["chips"] = account->Chips;
        request.Reply(reply);
        Server().ForEachFeature([&](Feature& feature) { feature.WhenReconnected(*account); });
    }

    const Json _catalogue = ReadCatalogue("accounts");
    std::map<ConnectionId, std::string> _keys;
};

const Registration<Handshake> registration("handshake");

}  // namespace
}  // namespace velmora::server
