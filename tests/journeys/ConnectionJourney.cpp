/*
 * Makes the local server drop, refuse, withhold or fail connections, and checks how and how often
 * the client tries again. At a table a lost connection is resumed with "sy_4" behind the Reconnect
 * view, while elsewhere the session ends on the Disconnected screen and needs a restart. Tests
 * choose the fault through Controls before they drop the connection, then judge the outcome by the
 * open views, the requests received and the times kept by a ConnectionLog. A fault set with Always
 * lasts until Restore is called, so it has to be lifted before a test expects an answer.
 */
#include "local_server/LocalServer.h"
#include "local_server/tables/Tables.h"
#include "model/account/UserManager.h"
#include "net/NetworkManager.h"
#include "net/Results.h"
#include "support/ConnectionLog.h"
#include "support/Journey.h"
#include "support/RequestShape.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using enum NetworkReachability;
using testing::ElementsAre;

class ConnectionJourney : public Journey {
protected:
    static NetworkManager& Network() { return *NetworkManager::Instance(); }
    server::TestControls& Controls() { return Game().Server().Controls(); }
    // Looks the text up by its key, so the checks do not depend on the language in use.
    bool Says(std::string key) { return Game().Shows(Localised(std::move(key)).Text()); }

    /// Watching three bots wait for a fourth player keeps the table quiet for as long as a test needs.
    void SignInTo(ViewKey page, const std::function<void()>& signIn = {}) {
        // An empty function means a guest login. Any other must leave the player authorised, since
        // the table branch needs the account.
        signIn ? signIn() : LogInAsGuest();
        if (page == ViewKey::Table) {
            auto& tables = Game().Server().Get<server::Tables>();
            tables.Controls().BotsFillSeats = false;
            server::Account& player = Game().Server().Player();
            // The server seats the player as a watcher and announces it itself; the client has not
            // asked to join.
            tables.PushJoin(player, tables.Join(player, tables.Open({}, 3).Id(), false));
        }
        Game().Until(page);
        Game().Wait(1s);
        // Everything sent while signing in is forgotten, so the counts in the tests start from
        // zero.
        ForgetSent();
    }

    /// With a held Facebook session, which the login screen takes up again by itself.
    void LogInWithFacebook() {
        Game().Until(ViewKey::Login);
        Game().Tap("facebook");
        Game().Tap("Elif Kaya");
        UntilAuthorized();
    }

    void ExpectResumed() {
        Game().UntilClosed(ViewKey::Reconnect, 4s);
        EXPECT_TRUE(Network().IsConnected());
        EXPECT_FALSE(Network().IsReconnecting());
        EXPECT_FALSE(Game().IsOpen(ViewKey::Disconnected));
    }

    void RestartToLogin() {
        Game().Tap("restart");
        // Five seconds are given on purpose, to show that the login screen opens no connection
        // until a button is tapped.
        Game().Wait(5s);
        EXPECT_THAT(Game().Views(), ElementsAre("Login"));
        EXPECT_FALSE(Network().IsShutdown() || Network().IsSocketConnected() ||
                     UserManager::Instance()->IsAuthorized());
    }

    /// From the connection screen's restart button, through the login screen's guest button.
    void ExpectRestartAndSignInConnectAtOnce() {
        Game().Tap("restart");
        Game().Until(ViewKey::Login);
        Game().Wait(0.5s);
        // Empties the list of received requests, so that the next one seen must come from the tap
        // on the guest button.
        Controls().TakeReceived();
        TapGuest();
        EXPECT_TRUE(Game().Until([this] { return !Controls().Received().empty(); }, 1s)) << "connected in the second";
        UntilAuthorized();
    }

    /// How many connections the server has seen in each minute of the time given, while `misbehave` runs after every
    /// half second. Each connection opens with one "us_0".
    std::vector<int> ConnectionsPerMinute(int minutes, const std::function<void()>& misbehave = [] {}) {
        Controls().TakeReceived();
        std::vector<int> counts;
        for (int minute = 0; minute < minutes; ++minute) {
            int count = 0;
            // 120 steps of half a second make one minute. Taking the requests also empties the
            // list, so each "us_0" is counted once, and `misbehave` runs only after the count.
            for (int step = 0; step < 120; ++step) {
                Game().Wait(0.5s);
                for (const Json& request : Controls().TakeReceived()) count += request.at("_c") == "us_0";
                misbehave();
            }
            counts.push_back(count);
        }
        return counts;
    }

    // Sets limits on both sides: at most 7 connections in the first minute, then one or two in
    // each that follows. {5, 2, 1} passes, {5, 3} is too eager and {5, 0} has given up.
    static void ExpectBackedOff(const std::vector<int>& perMinute) {
        ASSERT_FALSE(perMinute.empty());
        EXPECT_LE(perMinute[0], 7) << "the first minute";
        for (std::size_t minute = 1; minute < perMinute.size(); ++minute) {
            EXPECT_LE(perMinute[minute], 2) << "minute " << minute + 1;
            EXPECT_GE(perMinute[minute], 1) << "minute " << minute + 1 << ": it gave up";
        }
    }
};

TEST_F(ConnectionJourney, ALossAwayFromTheTableEndsTheSessionUntilARestart) {
    SignInTo(ViewKey::Lobby);
    Controls().DropConnections();
    // A single frame is enough, because away from a table no reconnection is tried first.
    Game().Frame();
    EXPECT_THAT(Game().Views(), ElementsAre("Lobby", "Disconnected"));
    EXPECT_TRUE(Says("Disconnected.Message.WithoutShutdown"));

    RestartToLogin();
    SignInTo(ViewKey::Lobby);
}

TEST_F(ConnectionJourney, ALossAtTheTableIsResumedOnceTheServerIsBack) {
    SignInTo(ViewKey::Table);
    const std::string channel = Network().AuthorizedChannelId();
    // Refusing comes before dropping; the other way round, the first retry could get through.
    Controls().RefuseConnections();
    Controls().DropConnections();
    Game().Wait(7s);
    EXPECT_EQ(Network().ReconnectAttempt(), 3);
    EXPECT_TRUE(Game().Shows("Sunucuya erişim sağlanamadı"));

    Controls().AcceptConnections();
    ExpectResumed();
    const auto requests = Sent("sy_4");
    // The three refused attempts never got as far as sending a resumption, so only the successful
    // connection sent one. It has to name the channel noted before the loss.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["ch_id"], channel);
    EXPECT_EQ(ShapeOf(requests[0]), "_c user_id pre name scrt ch_id plat# fb_fr[] ver v_c# __r#");
    EXPECT_TRUE(Game().IsOpen(ViewKey::Table));
    EXPECT_FALSE(Sent("prw_2").empty());
    // The values of these fields identify the session, so none of them may turn up in the log.
    for (const char* secret : {"ch_id", "pre", "scrt"}) {
        EXPECT_FALSE(Logged.Contains(requests[0][secret].get<std::string>())) << secret;
    }
}

TEST_F(ConnectionJourney, RetriesResumeWhenTheRestoredConnectionDropsToo) {
    SignInTo(ViewKey::Table);
    // Holds back one reply only. The first resumption hangs until the second drop, and the next is
    // answered, which gives two "sy_4" in all.
    Controls().Withhold("sy_4");
    Controls().DropConnections();
    Game().Wait(10s);
    EXPECT_EQ(Sent("us_0").size(), 1u) << "no retries while the reply is awaited";

    Controls().DropConnections();
    ExpectResumed();
    EXPECT_EQ(Sent("sy_4").size(), 2u);
}

TEST_F(ConnectionJourney, ChangingNetworkResumesOnANewSocketThoughTheOldOneLooksAlive) {
    SignInTo(ViewKey::Table);
    // The socket is left open, so the client has to give it up by itself as soon as the kind of
    // network changes.
    Reachability::Simulate(ReachableViaCarrierDataNetwork);
    Game().Until(ViewKey::Reconnect);
    ExpectResumed();
    EXPECT_EQ(Sent("sy_4").size(), 1u);
}

TEST_F(ConnectionJourney, TwentyFailedAttemptsEndTheSession) {
    SignInTo(ViewKey::Table);
    Controls().RefuseConnections();
    Controls().DropConnections();
    Game().UntilText("E: ReconnectFailed", 65s);
    EXPECT_TRUE(Logged.Contains("Reconnect attempt 20"));
    EXPECT_FALSE(Logged.Contains("Reconnect attempt 21"));

    // A server that is back must not revive a session that has ended: after ten more seconds the
    // Disconnected screen is still up.
    Controls().AcceptConnections();
    Game().Wait(10s);
    EXPECT_THAT(Game().Views(), ElementsAre("Table", "Disconnected"));
    RestartToLogin();
}

// A server that takes each connection and never answers the resumption: each try fails once its own deadline has
// passed, the next goes at once, and the 21st ends the session as with a server that refuses.
TEST_F(ConnectionJourney, AResumptionNeverAnsweredCountsAsAFailedTry) {
    SignInTo(ViewKey::Table);
    const ConnectionLog connections;
    Controls().Withhold("sy_4", server::TestControls::Always);
    Controls().DropConnections();
    // Allows each of the twenty tries its full deadline and one second more.
    Game().UntilText("E: ReconnectFailed", 20 * (NetworkManager::UnansweredAfter + 1s));
    EXPECT_EQ(connections.Counted(), 20u);
    const std::vector<Seconds> opened = connections.Opened();
    ASSERT_EQ(opened.size(), 20u);
    for (std::size_t attempt = 1; attempt < opened.size(); ++attempt) {
        EXPECT_NEAR((opened[attempt] - opened[attempt - 1]).count(), NetworkManager::UnansweredAfter.count(), 0.5)
            << "attempt " << attempt + 1;
    }
    EXPECT_EQ(Sent("sy_4").size(), 20u);
    EXPECT_THAT(Game().Views(), ElementsAre("Table", "Disconnected"));
    Controls().Restore("sy_4");
    RestartToLogin();
}

// A server that takes the login's connections and never answers: each try fails after its deadline and the next goes
// at the next turn of the sequence's 10-s grid, which gives up when its 30 turns are spent, as with a refused server.
TEST_F(ConnectionJourney, ALoginNeverAnsweredCountsAsAFailedTry) {
    const ConnectionLog connections;
    Game().Until(ViewKey::Login);
    Controls().Withhold("us_0", server::TestControls::Always);
    TapGuest();
    ASSERT_TRUE(Game().Until([&] { return !connections.Opened().empty(); }, 10s));
    const Seconds first = connections.Opened().front();
    Game().Until(ViewKey::Disconnected, 310s);
    EXPECT_NEAR((Clock::UnscaledTime() - first).count(), 300, 1);
    const std::vector<Seconds> opened = connections.Opened();
    // A connection opened at 0 s is still waiting at the 10 s turn and has failed by the 20 s one,
    // so every second turn connects: 30 turns over 300 s give 15 connections.
    ASSERT_EQ(opened.size(), 15u);
    for (std::size_t attempt = 1; attempt < opened.size(); ++attempt) {
        EXPECT_NEAR((opened[attempt] - opened[attempt - 1]).count(), 20, 0.1) << "connection " << attempt + 1;
    }
    Controls().Restore("us_0");
    ExpectRestartAndSignInConnectAtOnce();
}

TEST_F(ConnectionJourney, EachRefusedResumptionIsExplained) {
    SignInTo(ViewKey::Table);
    const std::string ended = Localised("Disconnected.Message.ConnectionLost");
    // The expected text has to match in full, so the banned case also proves that no reason is
    // added after the general message.
    const std::pair<int, std::string> cases[] = {
        {Results::RetryConnectMultipleConnection, Localised("Disconnected.Message.DuplicateSession")},
        {Results::RetryConnectUserTimedOut, ended + " E: TimedOut"},
        {Results::RetryConnectUserBanned, ended}};
    for (const auto& [result, text] : cases) {
        Controls().ForceResult("sy_4", result);
        Controls().DropConnections();
        Game().Until(ViewKey::Disconnected);
        EXPECT_THAT(Game().Texts(), testing::Contains(text));
        RestartToLogin();
        SignInTo(ViewKey::Table);
    }
}

TEST_F(ConnectionJourney, WithoutNetworkNoAttemptIsSpent) {
    SignInTo(ViewKey::Table);
    EXPECT_FALSE(Says("NetworkStatus.Restored")) << "not at start-up";
    // The network goes before the connection does, so that not even the first attempt is spent.
    // The 90 s that follow are longer than the 65 s in which twenty attempts would run out.
    Reachability::Simulate(NotReachable);
    Controls().DropConnections();
    Game().Wait(90s);
    EXPECT_EQ(Network().ReconnectAttempt(), 0);
    EXPECT_TRUE(Says("NetworkStatus.Lost"));

    // Ends the simulation, and the device's real state counts again.
    Reachability::Simulate(std::nullopt);
    Game().Wait(1s);
    EXPECT_TRUE(Says("NetworkStatus.Restored") && !Says("NetworkStatus.Lost"));
    ExpectResumed();
    Game().Wait(2s);
    EXPECT_FALSE(Says("NetworkStatus.Restored"));
}

TEST_F(ConnectionJourney, TheLoginSequenceReachesAServerThatReturnsWhileItTries) {
    const ConnectionLog connections;
    Game().Until(ViewKey::Login);
    Controls().RefuseConnections();
    TapGuest();
    ASSERT_TRUE(Game().Until([&] { return !connections.Opened().empty(); }, 10s));
    const Seconds first = connections.Opened().front();
    // Counted from the first connection and not from the tap, so the server returns right at a
    // turn of the ten-second grid. Turns 0 to 90 s are refused and the one at 100 s gets in,
    // eleven in all.
    Game().Wait(first + 100s - Clock::UnscaledTime());
    Controls().AcceptConnections();
    const Seconds returned = Clock::UnscaledTime();
    EXPECT_TRUE(Game().Until([this] { return Game().IsOpen(ViewKey::Lobby); }, 11s))
        << "the lobby " << (Clock::UnscaledTime() - returned).count() << " s after the server's return";

    // Ten seconds apart, each a connection.
    const std::vector<Seconds> opened = connections.Opened();
    ASSERT_EQ(opened.size(), 11u);
    for (std::size_t attempt = 1; attempt < opened.size(); ++attempt) {
        EXPECT_NEAR((opened[attempt] - opened[attempt - 1]).count(), 10, 0.1) << "attempt " << attempt + 1;
    }
}

TEST_F(ConnectionJourney, ATapAfterTheLoginScreenGaveUpConnectsAtOnce) {
    const ConnectionLog connections;
    Game().Until(ViewKey::Login);
    Controls().RefuseConnections();
    TapGuest();
    Game().Until(ViewKey::Disconnected, 310s);
    // A refusal fails at once, so each of the 30 turns makes its own connection, twice as many as
    // with a server that never answers.
    EXPECT_EQ(connections.Opened().size(), 30u);
    Controls().AcceptConnections();
    ExpectRestartAndSignInConnectAtOnce();
}

TEST_F(ConnectionJourney, ATapConnectsAtOnceThoughTheGameHoldsItsOwnRetriesBack) {
    SignInTo(ViewKey::Table);
    Controls().Withhold("sy_4", server::TestControls::Always);
    Controls().DropConnections();
    // Two minutes of hanging up serve only to lengthen the client's waiting time; the counts are
    // not used.
    ConnectionsPerMinute(2, [this] { Controls().DropConnections(); });
    Controls().Restore("sy_4");
    // Guards the point of the test: with a short wait, a connection soon after the tap would prove
    // nothing.
    ASSERT_GT(Network().ConnectionWait(), 10s);
    ExpectRestartAndSignInConnectAtOnce();
}

TEST_F(ConnectionJourney, ARestartWhileAResumptionIsAwaitedTakesTheHeldSessionBackAtOnce) {
    SignInTo(ViewKey::Table, [this] { LogInWithFacebook(); });

    // The new connection is up and the server keeps its answer to the resumption: the player gives up waiting.
    Controls().Withhold("sy_4", server::TestControls::Always);
    Controls().DropConnections();
    ASSERT_TRUE(Game().Until([this] { return !Sent("sy_4").empty(); }, 4s));
    Game().Wait(2s);
    // Lifted before the restart, so that nothing holds up the new session. The received requests
    // are emptied next, so the first one seen afterwards belongs to the tap.
    Controls().Restore("sy_4");
    Controls().TakeReceived();
    Game().Tap("restart");
    const Seconds tapped = Clock::UnscaledTime();
    EXPECT_TRUE(Game().Until([this] { return !Controls().Received().empty(); }, 0.5s))
        << "the held session went " << (Clock::UnscaledTime() - tapped).count() << " s after the tap";
    UntilAuthorized();
}

TEST_F(ConnectionJourney, AServerThatFailsTheHeldSessionIsTriedAFewTimesAMinute) {
    // An answer without "auth_type" cannot be read before authorisation, so the game restarts into the held session.
    ExpectError("Exception at DispatchServerMessage");
    Game().Until(ViewKey::Login);
    Controls().ForceResult("re_1", Results::Fail, {}, server::TestControls::Always);
    Game().Tap("facebook");
    Game().Tap("Elif Kaya");
    const std::vector<int> perMinute = ConnectionsPerMinute(5);
    ExpectBackedOff(perMinute);
    EXPECT_THAT(Game().Views(), ElementsAre("Login"));

    // Once the server is well, a good login lets the next restart try again at once.
    Controls().Restore("re_1");
    // The client may be waiting up to a minute for its next try, hence 65 s. After a good login
    // that wait is gone and 3 s must do.
    UntilAuthorized(65s);
    Network().RestartApp(false);
    UntilAuthorized(3s);

    // A log-out while a connection waits for its turn keeps the game off the server.
    Controls().ForceResult("re_1", Results::Fail, {}, server::TestControls::Always);
    Network().RestartApp(false);
    Game().Wait(10s);
    // Makes sure the game really is between two connections, since the log-out is meant to cancel
    // one that is still waiting. The silent two minutes after it outlast the wait of about a
    // minute.
    ASSERT_FALSE(Network().IsSocketConnected());
    Network().RestartApp(true);
    Controls().TakeReceived();
    Game().Wait(120s);
    EXPECT_THAT(Controls().Received(), testing::IsEmpty());
    EXPECT_FALSE(Network().IsSocketConnected());
}

TEST_F(ConnectionJourney, AServerThatHangsUpAtEachResumptionIsTriedAFewTimesAMinute) {
    SignInTo(ViewKey::Table);
    Controls().Withhold("sy_4", server::TestControls::Always);
    Controls().DropConnections();
    const std::vector<int> perMinute = ConnectionsPerMinute(4, [this] { Controls().DropConnections(); });
    ExpectBackedOff(perMinute);
    // Hanging up this often slows the tries down but does not end the session, since far fewer
    // than twenty are made in four minutes.
    EXPECT_TRUE(Game().IsOpen(ViewKey::Reconnect));
    EXPECT_FALSE(Network().IsShutdown());

    // The session has outlived its two minutes by now; what is the client's to do is to try again within the minute.
    Controls().Restore("sy_4");
    ForgetSent();
    EXPECT_TRUE(Game().Until([this] { return !Sent("sy_4").empty(); }, 61s));
}

TEST_F(ConnectionJourney, ASecondSlowReplyKeepsTheNoticeUp) {
    Game().Frame();
    // The replies come at 0 and 1.6 s, and the checks at 3.2 and 4.2 s. The notice must still be
    // up 1.6 s after the second reply and gone after 2.6 s, so the second has to start its time
    // anew.
    for (int reply = 0; reply < 2; ++reply) {
        NetworkManager::OnNetworkSlow.Raise();
        Game().Wait(1.6s);
    }
    EXPECT_TRUE(Says("NetworkStatus.Slow"));
    Game().Wait(1s);
    EXPECT_FALSE(Says("NetworkStatus.Slow"));
}

}  // namespace
}  // namespace velmora
