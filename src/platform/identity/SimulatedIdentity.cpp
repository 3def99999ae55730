/*
 * Plays the Facebook, Firebase, Apple and game-service sign-ins on a desktop. They share one
 * process-wide Simulation of saved accounts, forced outcomes and the offered player, and
 * IdentityServices::Create must open the accounts before a service reads them. A request such as
 * FetchToken is queued with Later; on its turn Attempt picks the outcome, the store is read or
 * changed, and the callback hears the result. Sign-ins that need a choice of person go through
 * Ask, which raises OnPrompt and continues when the prompt is answered. SimulatedIdentity works
 * the same state from outside, forcing outcomes and following mails.
 */
#include "platform/identity/SimulatedIdentity.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "engine/base/Json.h"
#include "engine/base/MainThreadQueue.h"
#include "platform/identity/Crypto.h"
#include "platform/identity/SimulatedAccounts.h"

namespace velmora {
namespace {

using Call = SimulatedIdentity::Call;
using Account = SimulatedAccounts::Account;

struct Person {
    // Also the stem of the person's Apple user id. Both ids are saved between runs and looked up
    // here again, so changing one signs that person out.
    const char* FacebookId;
    const char* Name;
    const char* Email;
};

/// The people one can be in a provider's dialog. On Facebook they are all friends.
constexpr std::array People{Person{"100000000000001", "Deniz Yılmaz", "deniz@example.com"},
                            Person{"100000000000002", "Elif Kaya", "elif@example.com"},
                            Person{"100000000000003", "Mert Demir", "mert@example.com"}};

// Written as hexadecimal, so a token's random part is 96 characters long.
constexpr std::size_t TokenBytes = 48;
constexpr std::size_t UserIdBytes = 14;

struct Simulation {
    // None until Create, which knows the file's folder.
    std::optional<SimulatedAccounts> Accounts;
    std::map<Call, IdentityOutcome> Forced;
    std::optional<GameServicesPlayer> GamesPlayer;
};

// Built on first use, so outcomes can be forced and a player offered before Create has run.
Simulation& State() {
    static Simulation state;
    return state;
}

// Throws std::bad_optional_access before Create.
SimulatedAccounts& Store() {
    return State().Accounts.value();
}

IdentityStatus Failure(std::string error, int code = 0) {
    return {IdentityOutcome::Failed, code, std::move(error)};
}

IdentityStatus StatusOf(IdentityOutcome outcome) {
    return {.Outcome = outcome, .Error = outcome == IdentityOutcome::Failed ? "Simulated failure" : ""};
}

/// Success, unless this call was told to end otherwise.
IdentityStatus Attempt(Call call) {
    // Taken out as it is read, so a forced outcome counts once: after ForceNext(Call::Token,
    // Failed) one FetchToken that gets this far fails and the next succeeds.
    const auto forced = State().Forced.extract(call);
    return StatusOf(forced ? forced.mapped() : IdentityOutcome::Success);
}

/// Runs `work` on a later frame, for as long as the service lives.
template <class Service>
class Deferring : public std::enable_shared_from_this<Service> {
protected:
    // The service must be owned by a shared_ptr, or the weak pointer is empty and the work is
    // dropped. Locking it keeps the service alive while `work` runs, which is what lets callers
    // capture a bare `this`. Once the service is gone, its pending callbacks are not called.
    void Later(std::function<void()> work) {
        MainThreadQueue::Post([service = this->weak_from_this(), work = std::move(work)] {
            if (const auto alive = service.lock()) work();
        });
    }

    // The names go in the order of People, so the index that comes back picks the person. Attempt
    // plays no part: the answer itself says how the dialog ended.
    void Ask(SimulatedSignInPrompt::Provider from, std::function<void(IdentityStatus, const Person&)> answered) {
        SimulatedSignInPrompt prompt{.From = from};
        for (const Person& person : People) prompt.AccountNames.emplace_back(person.Name);
        // Checks for the service again, because a dialog may stay open long after the prompt was
        // raised.
        prompt.Answer = [service = this->weak_from_this(), answered](IdentityOutcome outcome, std::size_t account) {
            if (const auto alive = service.lock()) answered(StatusOf(outcome), People.at(account));
        };
        Later([prompt] {
            // Index 0 is a mere filler, needed because a person is looked up whatever the outcome.
            if (!SimulatedIdentity::OnPrompt.HasListeners()) return prompt.Answer(IdentityOutcome::Cancelled, 0);
            SimulatedIdentity::OnPrompt.Raise(prompt);
        });
    }
};

class SimulatedFacebook : public FacebookService, public Deferring<SimulatedFacebook> {
public:
    explicit SimulatedFacebook(std::string graphUrl) : _graphUrl(std::move(graphUrl)) {}

    bool IsInitialized() const override { return _isInitialized; }

    // The dialog is drawn by the game itself, so the game is never covered.
    void Initialize(std::function<void()> done, std::function<void(bool)>) override {
        Later([this, done] {
            // `done` carries no status, so a forced failure shows only in IsInitialized answering
            // false.
            _isInitialized = Attempt(Call::FacebookInitialize).Ok();
            done();
        });
    }

    void ActivateApp() override {}

    std::optional<FacebookAccessToken> CurrentAccessToken() const override {
        const std::string& id = Store().FacebookUserId;
        if (id.empty()) return std::nullopt;
        return FacebookAccessToken{fmt::format("simulated:{}:{}", id, _secret), id};
    }

    void LogIn(const std::vector<std::string>&, IdentityCallback done) override {
        Ask(SimulatedSignInPrompt::Provider::Facebook, [done](const IdentityStatus& status, const Person& person) {
            // Remembered before `done`, so that the callback already finds the access token.
            if (status.Ok()) Remember(person.FacebookId);
            done(status);
        });
    }

    void RetrieveLoginStatus(IdentityCallback done) override {
        Later([this, done] {
            done(StatusOf(CurrentAccessToken() ? IdentityOutcome::Success : IdentityOutcome::Cancelled));
        });
    }

    void LogOut() override { Remember(""); }

    void Query(std::string path, IdentityValueCallback<std::string> done) override {
        Later([path, done] {
            // Looked up when the work runs, so a logout after the call is noticed. An empty id
            // matches nobody.
            const auto me = std::ranges::find(People, Store().FacebookUserId, &Person::FacebookId);
            if (me == People.end()) return done(Failure("Nobody is logged in"), {});
            // Any other path gets the profile: "/me/friends?limit=5" lists friends,
            // "/me?fields=name" gives name and e-mail.
            const bool wantsFriends = path.starts_with("/me/friends");
            const IdentityStatus status = Attempt(wantsFriends ? Call::FacebookFriends : Call::FacebookProfile);
            if (!status.Ok()) return done(status, {});
            done(status, (wantsFriends ? FriendsOf(*me) : Json{{"name", me->Name}, {"email", me->Email}}).dump());
        });
    }

    HttpRequest GetPicture(const std::string& path, int largestSide, Http::Callback done, bool shown) override {
        // Goes straight to Http, past Later and Attempt, so ForceNext has no effect on pictures.
        return Http::GetPicture(_graphUrl + "/" + path, largestSide, std::move(done), shown);
    }

private:
    static void Remember(std::string userId) {
        Store().FacebookUserId = std::move(userId);
        Store().Save();
    }

    static Json FriendsOf(const Person& me) {
        Json friends = Json::array();
        for (const Person& person : People) {
            // Compares addresses, so `me` must refer to an element of People; a copy would be
            // listed as its own friend.
            if (&person != &me) friends.push_back({{"id", person.FacebookId}, {"name", person.Name}});
        }
        return {{"data", friends}};
    }

    std::string _graphUrl;
    // Drawn anew for each service: a login outlasts a restart, but its token then changes.
    std::string _secret = Crypto::RandomHex(TokenBytes);
    bool _isInitialized = false;
};

class SimulatedFirebase : public FirebaseAuthService, public Deferring<SimulatedFirebase> {
public:
    using UserCallback = IdentityValueCallback<FirebaseUser>;

    void CheckDependencies(IdentityCallback done) override {
        Later([done] { done(Attempt(Call::Dependencies)); });
    }

    // Resolves the saved id against the accounts each time; an id without an account counts as
    // nobody signed in.
    std::optional<FirebaseUser> CurrentUser() const override {
        const Account* account = Store().FindById(Store().FirebaseUserId);
        return account ? std::optional(account->User) : std::nullopt;
    }

    void FetchToken(IdentityValueCallback<std::string> done) override {
        // Thrown at once, in the caller's own frame. The account is looked up again below, since a
        // sign-out may come before the work runs.
        if (!CurrentUser()) throw std::logic_error("Nobody is signed in to ask a token for");
        Later([done] {
            const Account* account = Store().FindById(Store().FirebaseUserId);
            const IdentityStatus status = account ? Attempt(Call::Token) : Failure("Signed out meanwhile");
            if (!status.Ok()) return done(status, {});
            // Reads "simulated:", the user's id, the provider, "verified" or "unverified", then
            // fresh random digits, so two tokens of one user differ.
            done(status, fmt::format("simulated:{}:{}:{}:{}", account->User.UserId, account->User.ProviderId,
                                     account->IsVerified ? "verified" : "unverified", Crypto::RandomHex(TokenBytes)));
        });
    }

    void SignIn(std::string email, std::string password, UserCallback done) override {
        Later([=, this] {
            // A forced outcome comes before the store is consulted, so it hides an unknown address
            // or a wrong password.
            if (const IdentityStatus status = Attempt(Call::SignIn); !status.Ok()) return done(status, {});
            const Account* account = Store().FindByEmail(email);
            if (!account) return done(Failure("No user has this address", UserNotFound), {});
            if (!account->HasPassword(password)) return done(Failure("The password is wrong", WrongPassword), {});
            Admit(account->User, done);
        });
    }

    void SignIn(OAuthCredential credential, UserCallback done) override {
        Later([=, this] {
            if (const IdentityStatus status = Attempt(Call::SignIn); !status.Ok()) return done(status, {});
            // Malformed text gives a discarded value instead of an exception. is_object has to be
            // tested first, because `value` throws on anything else.
            const Json claims = Json::parse(credential.IdentityToken, nullptr, false);
            // Apple's side is given the nonce's SHA-256 in lower-case hexadecimal and this side
            // the raw nonce; the two must belong to the same sign-in.
            if (!claims.is_object() || claims.value("nonce", "") != Crypto::Sha256Hex(credential.RawNonce)) {
                return done(Failure("The credential's nonce does not match"), {});
            }
            const FirebaseUser user{claims.value("sub", ""), claims.value("name", ""), "", credential.ProviderId};
            // The first sign-in with an id makes its account and later ones reuse it. The Save in
            // SetCurrentUser writes it.
            if (!Store().FindById(user.UserId)) Store().Accounts.push_back({.User = user, .IsVerified = true});
            Admit(user, done);
        });
    }

    void CreateUser(std::string email, std::string password, UserCallback done) override {
        Later([=, this] {
            if (const IdentityStatus status = Attempt(Call::CreateUser); !status.Ok()) return done(status, {});
            if (Store().FindByEmail(email)) return done(Failure("The address is in use", EmailAlreadyInUse), {});
            Account account{
                .User = {.UserId = Crypto::RandomHex(UserIdBytes), .Email = email, .ProviderId = "password"}};
            account.SetPassword(password);
            Store().Accounts.push_back(account);
            // Saved before anyone is signed in, so that a failure can still be undone: the new
            // account is the last one, and pop_back removes exactly that.
            if (Store().Save()) return Admit(account.User, done);
            Store().Accounts.pop_back();
            done(Failure("The account could not be saved"), {});
        });
    }

    void SendEmailVerification(IdentityCallback done) override {
        // The address is read now, not when the mail goes out, so a change of user in between does
        // not redirect it.
        Send({SimulatedMail::Purpose::VerifyAddress, CurrentUser().value_or(FirebaseUser{}).Email}, done);
    }

    void SendPasswordResetEmail(std::string email, IdentityCallback done) override {
        Send({SimulatedMail::Purpose::ResetPassword, std::move(email)}, done);
    }

    void SignOut() override { SetCurrentUser(""); }

private:
    // Takes a copy because OnStateChanged's listeners run before `done` and may change the
    // accounts that the caller's reference leads into.
    void Admit(FirebaseUser user, const UserCallback& done) {
        SetCurrentUser(user.UserId);
        done({}, user);
    }

    // Raised last, so listeners already see the new user in CurrentUser. SignOut comes here
    // directly, and its listeners run before it returns.
    void SetCurrentUser(std::string userId) {
        Store().FirebaseUserId = std::move(userId);
        Store().Save();
        OnStateChanged.Raise();
    }

    void Send(SimulatedMail mail, IdentityCallback done) {
        Later([mail, done] {
            if (const IdentityStatus status = Attempt(Call::SendMail); !status.Ok()) return done(status);
            if (!Store().FindByEmail(mail.To)) return done(Failure("No user has this address", UserNotFound));
            // Sending a mail again moves it to the end instead of doubling it: verify A, reset B,
            // then verify A once more leaves reset B, verify A.
            std::erase(Store().Mailbox, mail);
            Store().Mailbox.push_back(mail);
            Store().Save();
            SimulatedIdentity::OnMailboxChanged.Raise();
            done({});
        });
    }
};

class SimulatedApple : public AppleSignInService, public Deferring<SimulatedApple> {
public:
    bool IsSupported() const override { return true; }

    void QuickLogin(std::string hashedNonce, Callback done) override {
        Later([hashedNonce, done] {
            const auto known = std::ranges::find(People, Store().AppleUserId, UserIdOf);
            // The outcome is Failed although the code is CancelledByUser, so IsCancelled answers
            // false here; the code tells this case apart.
            if (known == People.end()) return done(Failure("No credential on this device", CancelledByUser), {});
            done({}, CredentialOf(*known, hashedNonce));
        });
    }

    void SignIn(std::string hashedNonce, Callback done) override {
        Ask(SimulatedSignInPrompt::Provider::Apple, [hashedNonce, done](IdentityStatus status, const Person& person) {
            // StatusOf leaves the code at 0, so a closed dialog is given the service's own code
            // here.
            if (status.IsCancelled()) status.Code = CancelledByUser;
            if (!status.Ok()) return done(status, {});
            // This is what lets QuickLogin succeed later, also after a restart.
            Store().AppleUserId = UserIdOf(person);
            Store().Save();
            done(status, CredentialOf(person, hashedNonce));
        });
    }

private:
    static std::string UserIdOf(const Person& person) { return fmt::format("apple{}", person.FacebookId); }

    // The identity token is plain JSON. SimulatedFirebase::SignIn reads these three keys back, so
    // both places must change together.
    static AppleIdCredential CredentialOf(const Person& person, const std::string& hashedNonce) {
        const Json claims = {{"sub", UserIdOf(person)}, {"name", person.Name}, {"nonce", hashedNonce}};
        return {claims.dump(), Crypto::RandomHex(TokenBytes)};
    }
};

class SimulatedGameServices : public GameServices, public Deferring<SimulatedGameServices> {
public:
    bool IsAvailable() const override { return State().GamesPlayer.has_value(); }
    std::optional<GameServicesPlayer> LocalPlayer() const override { return _player; }

    void Authenticate() override {
        Later([this] {
            const IdentityStatus status = Attempt(Call::GameServices);
            // A copy, so a player offered later shows in LocalPlayer only after another
            // Authenticate. With none offered, success still leaves no player. Set before the
            // event, for its listeners to read.
            if (status.Ok()) _player = State().GamesPlayer;
            OnAuthStatusChanged.Raise(status);
        });
    }

private:
    std::optional<GameServicesPlayer> _player;
};

}  // namespace

IdentityServices IdentityServices::Create(const std::filesystem::path& dataFolder, std::string graphUrl) {
    // Reads the saved file at once. Another Create replaces the store for services made earlier
    // too, and account pointers into the old one no longer hold.
    State().Accounts.emplace(dataFolder / "simulated-identity.json");
    return {std::make_shared<SimulatedFacebook>(std::move(graphUrl)), std::make_shared<SimulatedFirebase>(),
            std::make_shared<SimulatedApple>(), std::make_shared<SimulatedGameServices>()};
}

std::vector<SimulatedMail> SimulatedIdentity::Mailbox() {
    // Answers with an empty mailbox before Create, where Store would throw.
    return State().Accounts ? Store().Mailbox : std::vector<SimulatedMail>();
}

void SimulatedIdentity::FollowLink(const SimulatedMail& mail, const std::string& newPassword) {
    Account* account = Store().FindByEmail(mail.To);
    // A mail that has left the mailbox changes no account, which makes a link work once.
    if (account && std::ranges::count(Store().Mailbox, mail) > 0) {
        // Either link proves that the address is the player's.
        account->IsVerified = true;
        if (mail.For == SimulatedMail::Purpose::ResetPassword) account->SetPassword(newPassword);
    }
    // Its Save also writes the account changes made above.
    Discard(mail);
}

void SimulatedIdentity::Discard(const SimulatedMail& mail) {
    std::erase(Store().Mailbox, mail);
    Store().Save();
    OnMailboxChanged.Raise();
}

void SimulatedIdentity::ForceNext(Call call, IdentityOutcome outcome) {
    // One outcome is kept for each kind of call: forcing a kind twice before it runs leaves the
    // later outcome, not a queue of two.
    State().Forced[call] = outcome;
}

void SimulatedIdentity::OfferGameServicesPlayer(GameServicesPlayer player) {
    State().GamesPlayer = std::move(player);
}

}  // namespace velmora
