/*
 * Drives the whole game through its login screen against a local server and simulated identity
 * services, then checks the views, the player's state and the requests the server received. The
 * tests tap their way in through the fixture's helpers and read the record back with Sent or
 * Handshake. LogOut clears that record, so index 0 afterwards is the first request of the next
 * login. Tests about a returning player first play an earlier run in a child process, which leaves
 * only its data folder behind.
 */
#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "core/Localisation.h"
#include "engine/draw/Text.h"
#include "local_server/LocalServer.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "net/NetworkManager.h"
#include "net/Results.h"
#include "platform/Files.h"
#include "platform/Notifications.h"
#include "platform/identity/SimulatedIdentity.h"
#include "support/Journey.h"
#include "support/RequestShape.h"
#include "support/TestFiles.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::SizeIs;
using Call = SimulatedIdentity::Call;

constexpr const char* Address = "ayse@example.com";
// The non-ASCII first letter takes UTF-8 through the form and through the searches of the log and
// the stored file.
constexpr const char* Password = "çokgizli1";

class LoginJourney : public Journey {
protected:
    // Both managers are looked up on each call, so no test holds a pointer across the restart in
    // LogOut.
    static UserManager& User() { return *UserManager::Instance(); }
    static LoginManager& Login() { return *LoginManager::Instance(); }
    server::TestControls& Controls() { return Game().Server().Controls(); }

    /// Plays an earlier run of the game on the same data folder, in a process of its own.
    void PlayEarlierRun(const std::function<void()>& play) {
        // Set in this process too, so that the game played after the child has quit opens the
        // folder the child wrote to.
        Options.DataDir = DataDir.Path();
        const auto runAndQuit = [&] {
            play();
            // TearDown is called by hand because _Exit ends the child without running destructors,
            // DataDir's included. The exit code then carries the result: 1 if an expectation
            // failed in the child, otherwise 0.
            TearDown();
            std::_Exit(HasFailure() ? 1 : 0);
        };
        // The statement runs in a child process, so its changes to singletons and to the server's
        // player in memory never reach this one.
        ASSERT_EXIT(runAndQuit(), testing::ExitedWithCode(0), "");
    }

    void LogInWithFacebook(std::string_view account = "Elif Kaya") {
        Game().Tap("facebook");
        Game().Tap(account);
        UntilAuthorized();
    }

    /// Fills the visible form's inputs from the top, and submits it.
    void Submit(const std::vector<std::string>& values) {
        // The order is that of the form. One value fills the address alone, two add the password,
        // three the repeat; a fourth would make at() throw.
        constexpr std::array Inputs{"address", "password", "password_repeat"};
        for (std::size_t i = 0; i < values.size(); ++i) {
            Game().Tap(Inputs.at(i));
            // Control+A selects what the input already holds, so typing replaces it. Tests submit
            // the same form several times, and the values would otherwise run together.
            Game().Key({.Code = KeyCode::Character, .Character = 'a', .Control = true});
            Game().Type(values[i]);
        }
        Game().Tap("submit");
    }

    void AcceptAlert(std::string_view text) {
        Game().UntilText(text);
        Game().Tap("accept");
        // Waits for the alert to go, so that the caller's next tap lands on the form beneath it.
        Game().UntilClosed(ViewKey::Alert);
    }

    // Leaves an account whose address is not yet verified, and ends at the login form: callers
    // submit an address and password next without tapping "email" again.
    void SignUp() {
        Game().Tap("email");
        Game().Tap("go_to_signup");
        Submit({Address, Password, Password});
        AcceptAlert("Yeni Hesap");
    }

    void VerifyAddress() {
        Game().Tap("mailbox");
        Game().Tap("follow_link");
    }

    void LogOut() {
        NetworkManager::Instance()->RestartApp(true);
        // The record is cleared only once the login screen is open, so what the old session sends
        // on its way out is not counted towards the next login.
        Game().Until(ViewKey::Login);
        ForgetSent();
    }

    // Lists the request codes up to and including the first "us_2", leaving out the lobby's later
    // traffic. If no "us_2" was sent, every code received is returned.
    std::vector<std::string> Handshake() {
        std::vector<std::string> codes;
        for (const Json& request : Controls().Received()) {
            codes.push_back(request.at("_c"));
            if (codes.back() == "us_2") break;
        }
        return codes;
    }

    // Collects the secrets from the server's record as well as the fixed ones, so call it after a
    // login and before LogOut clears the record.
    void ExpectNoSecretInTheLog() {
        std::vector<std::string> secrets{Configuration::Current().BuildKey, Password,
                                         NetworkManager::Instance()->AuthorizedChannelId()};
        for (const Json& request : Controls().Received()) {
            for (const char* key : {"pre", "scrt", "fb_ac", "fire_token", "device_id"}) {
                // Some of these keys are missing or not strings, depending on how the player
                // logged in; those are passed over.
                if (request.contains(key) && request.at(key).is_string()) secrets.push_back(request.at(key));
            }
        }
        // Three secrets are there from the start, so at least two must come from the requests.
        // Without this, an empty record would pass having searched for too little.
        ASSERT_GE(secrets.size(), 5u);
        for (const std::string& secret : secrets) EXPECT_FALSE(Logged.Contains(secret)) << secret;
    }

    TempFolder DataDir;
};

TEST_F(LoginJourney, ANewGuestIsRegisteredAndAuthorisedOnce) {
    LogInAsGuest();
    // Time enough for the connect loop to look again; a second login would show as a second
    // "us_0".
    Game().Wait(12s);

    // "re_3" belongs to a first run: a guest who is found again goes from "re_1" straight to
    // "us_2".
    EXPECT_THAT(Handshake(), ElementsAre("us_0", "re_1", "re_3", "us_2"));
    EXPECT_THAT(Sent("us_0"), SizeIs(1));
    EXPECT_TRUE(User().IsAuthorizedAsGuest());
    EXPECT_TRUE(User().IsNewlyRegisteredUser());
    EXPECT_EQ(User().Chips(), Game().Server().Player().Chips);
    EXPECT_EQ(User().DisplayName(), "M-" + Game().Server().Player().Name);
    ExpectNoSecretInTheLog();
    // Reminders are allowed on a fresh install, before the lobby has asked for anything.
    const auto& reminders = dynamic_cast<DesktopNotifications&>(*DeviceServices::Reminders).PendingById();
    EXPECT_THAT(reminders, testing::IsSupersetOf({Key("Day1FirstUser"), Key("Day3FirstUser"), Key("Day7FirstUser"),
                                                  Key("DailyBonusExpiring")}));
}

TEST_F(LoginJourney, EveryRoadSendsItsKeysInTheServersOrder) {
    // A shape spells the keys in the order sent, without most values: "__r#" stands for a number
    // such as the 7220 below.
    const auto shapeOf = [this](const char* command) { return ShapeOf(Sent(command).at(0)); };
    // The shape of "us_2" is the same on every road except at the {} slot, where each puts the
    // keys that prove who the player is.
    const auto authorise = [](std::string_view identity) {
        return fmt::format(
            "_c pl_id# user_id name pre scrt plat# ver v_c# p_token=null dev_info email device_id {} "
            "fb_fr[] can_res? __r#",
            identity);
    };

    LogInAsGuest();
    EXPECT_EQ(Sent("us_0").at(0).dump(), R"({"_c":"us_0","__r":7220})");
    EXPECT_EQ(shapeOf("re_1"), "_c guest? device_id __r#");
    EXPECT_EQ(shapeOf("re_3"), "_c plat# device_id __r#");
    EXPECT_EQ(shapeOf("us_2"), authorise("guest# auth_type#"));

    LogOut();
    LogInWithFacebook();
    EXPECT_EQ(shapeOf("re_1"), "_c fb_id device_id __r#");
    EXPECT_EQ(shapeOf("re_2"), "_c fb_id name email gender birthday ins_plat# device_id ref __r#");
    EXPECT_EQ(shapeOf("us_2"), authorise("auth_type# fb_data{uid name email} fb_ac"));
    EXPECT_EQ(Sent("us_2").at(0).at("pl_id"), 0) << "not the guest's";

    LogOut();
    Login().QuickAppleLogin();
    Game().Tap("Deniz Yılmaz");
    UntilAuthorized();
    EXPECT_EQ(shapeOf("re_1"), "_c fire_uid device_id __r#");
    EXPECT_EQ(shapeOf("re_4"), "_c plat# device_id fire_uid fire_token __r#");
    EXPECT_EQ(shapeOf("us_2"), authorise("auth_type# fire_token"));
}

TEST_F(LoginJourney, TheDeviceIdIsShownWholeOnlyWhenAskedFor) {
    Game().Wait(3s);
    EXPECT_FALSE(Game().Shows(User().DeviceId()));
    Game().Tap("device_id");
    EXPECT_TRUE(Game().Shows(User().DeviceId()));

    LogInAsGuest();
    // The id was revealed before this login, yet the login screen must come back with it hidden.
    LogOut();
    Game().Wait(3s);
    EXPECT_FALSE(Game().Shows(User().DeviceId()));
}

TEST_F(LoginJourney, AGuestIsFoundAgainAfterARestart) {
    // This is 2^53 + 1, the first whole number a double cannot hold. Chips passing through a
    // double anywhere would come back as ...992 and fail the comparison.
    constexpr std::int64_t Fortune = 9'007'199'254'740'993;
    PlayEarlierRun([this] {
        LogInAsGuest();
        // Set on the child's own server, so it can reach the next run only through the data
        // folder.
        Game().Server().Player().Chips = Fortune;
    });
    LogInAsGuest();

    EXPECT_THAT(Handshake(), ElementsAre("us_0", "re_1", "us_2"));
    EXPECT_FALSE(User().IsNewlyRegisteredUser());
    EXPECT_EQ(User().Chips(), Fortune);
}

TEST_F(LoginJourney, AFacebookPlayerComesBackWithoutATap) {
    PlayEarlierRun([this] { LogInWithFacebook(); });
    UntilAuthorized();

    // "re_2" is sent at a first Facebook login and is absent here, as the account is already
    // known.
    EXPECT_THAT(Handshake(), ElementsAre("us_0", "re_1", "us_2"));
    EXPECT_TRUE(User().IsAuthorizedWithFacebook());
    EXPECT_EQ(User().Username(), "Elif K.");
    ExpectNoSecretInTheLog();
}

TEST_F(LoginJourney, FacebookCanBeCancelledOrFailAndTriedAgain) {
    ExpectError("Facebook login error");
    ExpectError("Error at OnGetFbProfile");
    SimulatedIdentity::ForceNext(Call::FacebookProfile, IdentityOutcome::Failed);
    // Three ways to fail: "close" cancels, "fail" logs the login error, and the named account
    // signs in but meets the profile call forced to fail above.
    for (const char* answer : {"close", "fail", "Mert Demir"}) {
        Game().Tap("facebook");
        Game().Tap(answer);
        Game().Wait(0.5s);
        EXPECT_FALSE(Login().SignedInWithFacebook()) << answer;
    }
    EXPECT_THAT(Sent("us_0"), IsEmpty());

    // Friends are optional: when fetching them fails the login still goes through, with an empty
    // list in "fb_fr".
    SimulatedIdentity::ForceNext(Call::FacebookFriends, IdentityOutcome::Failed);
    LogInWithFacebook();
    EXPECT_THAT(Handshake(), ElementsAre("us_0", "re_1", "re_2", "us_2"));
    EXPECT_EQ(Sent("us_2").at(0).at("fb_fr"), Json::array());
}

TEST_F(LoginJourney, ALogOutCarriesNothingOver) {
    LogInWithFacebook();
    // Copied, because LogOut clears the record and the values are compared with the second login's
    // further down.
    const Json first = Sent("us_2").at(0);
    ASSERT_EQ(first.at("email"), "elif@example.com");
    ASSERT_THAT(first.at("fb_fr"), SizeIs(2));

    // Sooner than the connect loop's next look, which must not log the player in again.
    LogOut();
    Game().Wait(15s);
    EXPECT_THAT(Sent("us_0"), IsEmpty());
    EXPECT_EQ(User().Chips(), 0);
    EXPECT_FALSE(User().IsNewlyRegisteredUser());

    LogInAsGuest();
    const Json second = Sent("us_2").at(0);
    // "email" and "fb_fr" are part of every "us_2", so they must be empty, whereas "fb_data" is a
    // Facebook key and must be missing altogether.
    EXPECT_EQ(second.at("email"), "");
    EXPECT_EQ(second.at("fb_fr"), Json::array());
    EXPECT_FALSE(second.contains("fb_data"));
    EXPECT_NE(second.at("user_id"), first.at("user_id"));
    EXPECT_EQ(Sent("mo_2").at(0).at("fb_id"), second.at("user_id"));

    LogOut();
    Game().Wait(6s);
    EXPECT_FALSE(User().IsAuthorized());
}

TEST_F(LoginJourney, AnEmailAccountGetsInOnlyOnceVerified) {
    SignUp();
    EXPECT_THAT(Sent("us_0"), IsEmpty());
    Submit({Address, Password});
    AcceptAlert("E-postanı Doğrula");
    EXPECT_FALSE(Login().SignedInWithFirebase());

    VerifyAddress();
    Game().Tap("email");
    // Blanks around the address and the password must not keep the player out.
    Submit({fmt::format("  {} ", Address), fmt::format(" {}  ", Password)});
    UntilAuthorized();

    EXPECT_TRUE(User().IsAuthorizedWithFirebase());
    ExpectNoSecretInTheLog();
    const std::string stored = Files::Read(DeviceServices::DataFolder() / "simulated-identity.json").value();
    EXPECT_THAT(stored, Not(HasSubstr(Password)));
    EXPECT_THAT(stored, Not(HasSubstr(*Login().FirebaseToken())));
}

TEST_F(LoginJourney, AForgottenPasswordIsReplaced) {
    ExpectError("The password is wrong");
    SignUp();
    Game().Tap("forgot_password");
    Submit({Address});
    Game().UntilText("Lütfen e-posta adresinizi kontrol edin.");
    Game().Tap("mailbox");
    Game().Tap("new_password");
    Game().Type("yepyeni2");
    Game().Tap("follow_link");

    // The old password is tried first, to show that it stopped working and not merely that the new
    // one works too.
    Submit({Address, Password});
    AcceptAlert("Şifre veya e-posta adresi hatalı.");
    Submit({Address, "yepyeni2"});
    UntilAuthorized();
}

TEST_F(LoginJourney, TheSignUpFormSaysWhatIsWrong) {
    ExpectError("The address is in use");
    SignUp();
    Game().Tap("go_to_signup");
    // Each case breaks one rule. In the second, the password is 7 characters with its blanks but 5
    // without, and those 5 take 10 bytes in UTF-8, so the length must be counted in characters
    // after trimming. The last differs from the registered address only in case.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"Ayşe <a@example.com>", Password, Password}, "Geçersiz E-posta"},
        {{"b@example.com", " çğışö ", " çğışö "}, "en az 6 karakter"},
        {{"b@example.com", Password, "başkası1"}, "Şifreler aynı olmalıdır."},
        {{"AYSE@example.com", Password, Password}, "daha önce açılmış"},
    };
    for (const auto& [values, complaint] : cases) {
        Submit(values);
        AcceptAlert(complaint);
    }
    // The one mail is from SignUp; the refused attempts sent none.
    EXPECT_THAT(SimulatedIdentity::Mailbox(), SizeIs(1));
}

TEST_F(LoginJourney, AnAbandonedSignUpDoesNotGetInAGuestsWay) {
    SignUp();
    Game().Back();
    LogInAsGuest();
    EXPECT_TRUE(User().IsAuthorizedAsGuest());
}

TEST_F(LoginJourney, ARefusedTokenIsRenewedButNotForEver) {
    SignUp();
    VerifyAddress();
    // Six refusals are forced. The first login gives up after four attempts, so two are left for
    // the second login, which gets in on its third.
    Controls().ForceResult("us_2", Results::UserAuthInvalidFirebaseToken, {}, 6);
    Submit({Address, Password});
    Game().UntilText(Localised("Login.SessionRefused").Text());
    const auto attempts = Sent("us_2");
    ASSERT_THAT(attempts, SizeIs(4));
    // The token is renewed before the retry, not sent again.
    EXPECT_NE(attempts[0].at("fire_token"), attempts[1].at("fire_token"));

    Game().Tap("email");
    Submit({Address, Password});
    UntilAuthorized();
}

TEST_F(LoginJourney, TheAppleRoadAsksOnceAndThenUsesTheDevicesCredential) {
    Game().Wait(0.5s);
    Login().QuickAppleLogin();
    Game().Tap("fail");
    EXPECT_FALSE(Login().IsLoggingInWithApple());

    Login().QuickAppleLogin();
    Game().Tap("Deniz Yılmaz");
    UntilAuthorized();
    EXPECT_TRUE(User().IsAuthorizedWithApple());
    const int profileId = User().ProfileId();

    LogOut();
    // No account is tapped this time; the kept credential must lead back to the same profile.
    Login().QuickAppleLogin();
    UntilAuthorized();
    EXPECT_EQ(User().ProfileId(), profileId);
}

TEST_F(LoginJourney, AGuestBringsTheGameServicesPlayerWhenThereIsOne) {
    SimulatedIdentity::OfferGameServicesPlayer({"p1", "kartal", "Kara Kartal"});
    // Fails one call only: the first guest still gets in, without "player_data", and the next
    // login brings it.
    SimulatedIdentity::ForceNext(Call::GameServices, IdentityOutcome::Failed);
    ExpectError("Failed login with error");
    LogInAsGuest();
    EXPECT_FALSE(Sent("us_2").at(0).contains("player_data"));

    LogOut();
    LogInAsGuest();
    EXPECT_EQ(Sent("us_2").at(0).at("player_data").at("alias"), "kartal");
}

TEST_F(LoginJourney, ABanStopsAtAnAlertThatOnlyQuits) {
    LogInAsGuest();
    // Set while the player is logged in, so it takes effect at the next login. The alert shows
    // this UTC time unshifted.
    Game().Server().Player().BannedUntil = std::chrono::sys_days(std::chrono::year(2099) / 3 / 4) + 5h;
    LogOut();
    Game().Tap("guest");
    Game().UntilText("04.03.2099 05:00:00 tarihine kadar giriş yapamazsın.");
    // Back must not dismiss the alert, and the wait that follows must bring no second "us_2".
    Game().Back();
    Game().Wait(12s);

    EXPECT_THAT(Game().Views(), ElementsAre("Login", "Alert"));
    EXPECT_THAT(Sent("us_2"), SizeIs(1));
    Game().Tap("ÇIKIŞ");
    EXPECT_TRUE(Engine::IsQuitting());
}

TEST_F(LoginJourney, MaintenanceAndAnOutdatedVersionStopAtTheirAlerts) {
    server::ServerOptions& server = Game().Server().Options();
    server.IsInMaintenance = true;
    Game().Tap("guest");
    Game().UntilText("Bakımdayız");
    Game().Tap("close");

    server.IsInMaintenance = false;
    server.MinVersion = server.LatestVersion = "99.0.0";
    Game().Tap("guest");
    Game().Wait(12s);
    // One request for each tap on "guest": neither refusal is retried during the wait.
    EXPECT_THAT(Sent("us_2"), SizeIs(2));
    EXPECT_THAT(Game().Views(), ElementsAre("Login", "Alert"));
    EXPECT_FALSE(Game().Shows("Bakımdayız"));
    EXPECT_FALSE(User().IsAuthorized());
    EXPECT_EQ(User().Chips(), 0);
}

TEST_F(LoginJourney, AServerThatStartsLateIsStillReached) {
    Controls().RefuseConnections();
    Game().Tap("guest");
    Game().Wait(25s);
    EXPECT_TRUE(Game().Shows("Bağlanıyor..."));

    Controls().AcceptConnections();
    UntilAuthorized();
    // Bounds the pace of the retries: the server is reached before a fifth attempt.
    EXPECT_FALSE(Logged.Contains("Connection attempt #5"));
}

TEST_F(LoginJourney, AServerThatNeverStartsEndsAtTheDisconnectedScreen) {
    Controls().RefuseConnections();
    Game().Tap("guest");
    Game().Wait(230s);
    // The screen must appear between 230 and 245 seconds after the tap.
    EXPECT_FALSE(Game().FindButton("support"));
    Game().Wait(15s);

    std::string link;
    const auto opening = DeviceServices::Launch->OnOpened.Subscribe([&](const std::string& url) { link = url; });
    Game().Tap("support");
    Game().Tap("MESAJ GÖNDER");
    EXPECT_THAT(link, HasSubstr(User().DeviceId()));

    EXPECT_FALSE(Game().IsOpen(ViewKey::Disconnected));
    Game().Until(ViewKey::Disconnected, 60s);
    EXPECT_TRUE(Logged.Contains("Connection attempt #30"));
    // Attempts stop at 30, and the count still holds after the screen has closed and opened again.
    EXPECT_FALSE(Logged.Contains("Connection attempt #31"));
}

TEST_F(LoginJourney, EachTermsLinkOpensWhatItNamesAndTheRestOfTheLineNothing) {
    Game().Wait(3s);
    auto* terms = ViewManager::Instance()->GetView(ViewKey::Login)->Object()->Find("terms");
    ASSERT_TRUE(terms);
    auto* text = terms->Get<Text>();
    const Rect line = terms->ScreenRect();
    // The middle of each link along the line, found by sweeping it.
    std::vector<std::pair<std::string, std::vector<float>>> links;
    for (float x = line.Min.x; x < line.Max().x; x += 2) {
        const auto link = text->LinkAt({x, line.Centre().y});
        if (!link) continue;
        // Samples next to each other with the same link form one group. A link broken up by
        // another would start a further group and fail the count below.
        if (links.empty() || links.back().first != *link) links.emplace_back(*link, std::vector<float>{});
        links.back().second.push_back(x);
    }
    ASSERT_EQ(links.size(), 2u);

    std::vector<std::string> opened;
    const auto opening =
        DeviceServices::Launch->OnOpened.Subscribe([&](const std::string& url) { opened.push_back(url); });
    // Taps the middle sample of each group, for example the sixth of ten, well away from the
    // link's edges.
    for (const auto& [link, xs] : links) Game().Tap(Driver::ToWindow({xs[xs.size() / 2], line.Centre().y}));
    // Four pixels in from the left is plain text; were it to open anything, the list would hold a
    // third entry.
    Game().Tap(Driver::ToWindow({line.Min.x + 4, line.Centre().y}));
    EXPECT_THAT(opened, ElementsAre(HasSubstr("tos"), HasSubstr("kvkk")));
}

TEST_F(LoginJourney, OnlyATesterCanSwitchTheServer) {
    Game().Wait(3s);
    EXPECT_FALSE(Game().FindButton("host_environment"));
    EXPECT_FALSE(Game().FindButton("test_login"));

    Configuration::Current().TestDeviceIds = {User().DeviceId()};
    // The login screen is opened anew, and the button absent above is now there.
    LogOut();
    // Each tap moves on to the next environment, so the order of the names matters, and the round
    // ends on "Production".
    for (const char* name : {"Localhost", "Staging", "Production"}) {
        Game().Tap("host_environment");
        EXPECT_EQ(ToString(NetworkManager::Instance()->HostEnvironment()), name);
    }
}

}  // namespace
}  // namespace velmora
