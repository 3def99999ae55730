/*
 * Exercises the local server through its wire protocol: accounts, sign-in, sessions, balances,
 * framing, test controls, timers and web pages. The fixture connects a client but does not sign it
 * in, so each test chooses how far to go. Requests go out through the client and are checked by
 * their replies, by messages pushed afterwards and by the server's own account. Time moves only as
 * a test asks, through RunFor or SkipCalendar.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/base/MainThreadQueue.h"
#include "local_server/WireClient.h"
#include "platform/Http.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace velmora::server {
namespace {

using testing::HasSubstr;

struct LocalServerTest : testing::Test {
    LocalServer server{TestServerOptions()};
    WireClient client{server};

    int ResultOf(const std::string& command, Json body = Json::object()) {
        return client.Ask(command, std::move(body)).at("result");
    }
    // Asks this client's connection for a new signature each time and merges it into the identity
    // before sending us_2.
    int Authorise(const std::string& userId, Json identity) {
        identity.update(client.Signature(userId));
        identity["device_id"] = "device";
        return ResultOf("us_2", identity);
    }
};

TEST(LocalServerAccounts, SurviveARestart) {
    const TempFolder folder;
    ServerOptions options = TestServerOptions();
    options.DataDir = folder.Path();
    // One more than 2 to the power of 53, which a double cannot hold: a balance that passed
    // through floating point would come back as ...992.
    constexpr std::int64_t Fortune = 9'007'199'254'740'993;
    int id = 0;
    {
        // The inner block ends this server before the second one opens the same folder, so the
        // second can know only what was written to disk.
        LocalServer server(options);
        WireClient client(server);
        id = client.SignIn().at("pl_id");
        client.Ask("re_6", {{"username", "Şükrü Bey"}});
        server.Balances().Set(server.Player(), Currency::Chips, Fortune);
        server.Player().Features["notes"] = {{"kept", true}};
    }
    LocalServer server(options);
    const Json reply = WireClient(server).SignIn();
    EXPECT_EQ(reply.at("pl_id"), id);
    EXPECT_EQ(reply.at("name"), "Şükrü Bey");
    EXPECT_EQ(reply.at("chips").get<std::int64_t>(), Fortune);
    EXPECT_EQ(server.Player().Features["notes"], Json({{"kept", true}}));
    // A device not seen before must get an account of its own.
    EXPECT_NE(WireClient(server).SignIn("another device").at("pl_id"), id);
}

TEST(LocalServerAccounts, ADamagedFileStopsTheServerAndIsKept) {
    const TempFolder folder;
    const auto file = folder.Path() / "accounts.json";
    // Eleven bytes of JSON broken off in the middle. The same size afterwards shows that the
    // failed start did not write over the file.
    std::ofstream(file) << "{\"next_id\":";
    EXPECT_THAT([&] { LocalServer({.DataDir = folder.Path()}); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("accounts.json is damaged")));
    EXPECT_EQ(std::filesystem::file_size(file), 11U);
}

TEST_F(LocalServerTest, OnlyARightSignatureOfThisConnectionGetsIn) {
    // The published MD5 digest of "abc"; with a wrong digest the signature checks below would
    // prove nothing.
    EXPECT_EQ(Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const std::string userId = client.Ask("re_3", {{"device_id", "device"}}).at("fb_id");
    const Json guest{{"auth_type", 1}, {"device_id", "device"}};

    // Signed for a different connection, so it must not work on this one, though user and device
    // are right.
    Json replayed = WireClient(server).Signature(userId);
    replayed.update(guest);
    EXPECT_NE(ResultOf("us_2", replayed), Success);
    // With another key on the server the client's signature no longer fits. The key is put back
    // afterwards, so that the last attempt can succeed.
    server.Options().BuildKey = "another key";
    EXPECT_NE(Authorise(userId, guest), Success);
    server.Options().BuildKey = TestBuildKey;
    EXPECT_NE(Authorise("someone else", guest), Success);
    // Still refused, so none of the failed attempts left the connection signed in.
    EXPECT_EQ(ResultOf("us_3"), GenericFailure);

    EXPECT_EQ(Authorise(userId, guest), Success);
    EXPECT_EQ(ResultOf("us_3"), Success);
}

TEST_F(LocalServerTest, FacebookAndMailAccountsRegisterAndSignIn) {
    EXPECT_EQ(client.Ask("re_1", {{"fb_id", "77"}}).at("auth_type"), 2);
    client.Ask("re_2", {{"fb_id", "77"}, {"name", "Ayşe Nur Şahin"}, {"device_id", "device"}});
    // In turn: no token, a bare id, an empty last part, another user's id, and the form used for
    // mail accounts.
    for (const Json& token : {Json(), Json("77"), Json("simulated:77:"), Json("simulated:78:x"),
                              Json("simulated:77:password:verified:x")}) {
        EXPECT_NE(Authorise("77", {{"auth_type", 2}, {"fb_ac", token}}), Success) << token;
    }
    EXPECT_EQ(Authorise("77", {{"auth_type", 2}, {"fb_ac", "simulated:77:x"}}), Success);
    // The first name and the initial of the last are kept and the middle name is dropped. The
    // initial takes two bytes in UTF-8, so it has to be cut by character.
    EXPECT_EQ(server.Player().Name, "Ayşe Ş.");

    const char* unverified = "simulated:u1:password:unverified:x";
    const Json created = client.Ask("re_4", {{"fire_uid", "u1"}, {"fire_token", unverified}, {"device_id", "device"}});
    const auto withToken = [&](Json token) {
        return Authorise(created.at("fb_id"), {{"auth_type", 3}, {"fire_token", token}});
    };
    // An unverified address and an absent token have separate codes, so the game can tell the
    // player which it is.
    EXPECT_EQ(withToken(unverified), 80008006);
    EXPECT_EQ(withToken(nullptr), 80008007);
    EXPECT_EQ(withToken("simulated:u1:password:verified:x"), Success);
    EXPECT_EQ(server.Player().Id, created.at("id"));
}

TEST_F(LocalServerTest, BanAndMaintenanceKeepPlayersOut) {
    client.SignIn();
    // An hour and a half from a calendar standing at 12:00:00 gives 13:30:00.3; the odd 300 ms
    // show that the fraction is written without trailing zeros.
    server.Player().BannedUntil = Clock::UtcNow() + 90min + 300ms;
    const Json refusal = client.SignIn();
    EXPECT_EQ(refusal.at("result"), GenericFailure);
    EXPECT_EQ(refusal.at("banned_till"), "2025-06-04 13:30:00.3");

    // Outlasts the ban, so the next refusal can only be due to maintenance.
    Clock::SkipCalendar(2h);
    server.Options().IsInMaintenance = true;
    EXPECT_EQ(client.SignIn().at("result"), 80008008);
    server.Options().AdminDevices = {"device"};
    EXPECT_TRUE(client.SignIn().contains("__ad"));
}

TEST_F(LocalServerTest, ASessionWaitsForItsOwnChannelToComeBack) {
    const std::string channel = client.SignIn().at("ch_id");
    const std::string userId = server.Player().UserId;
    server.Controls().DropConnections();
    EXPECT_FALSE(client.IsOpen());
    EXPECT_EQ(WireClient(server).Reconnect("nobody", channel).at("result"), 80008004);
    EXPECT_EQ(WireClient(server).Reconnect(userId, "an older channel").at("result"), 80008005);

    // One second short of the limit, when the session must still be there.
    RunFor(server, SessionList::Grace - 1s);
    {
        WireClient restored(server);
        EXPECT_EQ(restored.Reconnect(userId, channel).at("chips"), server.Player().Chips);
        // Runs past the moment at which the first wait would have ended, so coming back must have
        // called that off.
        RunFor(server, 5s);
        EXPECT_EQ(restored.Ask("us_3").at("result"), Success);
    }
    // The restored client is gone with its block, and the wait begins anew. Once it has run in
    // full, the session is lost.
    RunFor(server, SessionList::Grace);
    EXPECT_EQ(WireClient(server).Reconnect(userId, channel).at("result"), 80008002);
}

TEST_F(LocalServerTest, ASecondSignInTakesOver) {
    client.SignIn();
    WireClient second(server);
    second.SignIn();
    EXPECT_FALSE(client.IsOpen());
    // Closing the older connection must not mark the player as gone, since the newer one holds the
    // account.
    EXPECT_TRUE(server.IsConnected(server.Player()));
}

TEST_F(LocalServerTest, BalancesNeverOverdrawAndArePushedOnce) {
    client.SignIn();
    Account& player = server.Player();
    Wallet& wallet = server.Balances();
    const std::int64_t start = player.Chips;
    wallet.Credit(player, Currency::Chips, 700);
    EXPECT_TRUE(wallet.Debit(player, Currency::Chips, 200));
    // The balance is start + 700 - 200, so start + 501 is one chip too many and nothing may be
    // taken.
    EXPECT_FALSE(wallet.Debit(player, Currency::Chips, start + 501));
    EXPECT_THROW(wallet.Debit(player, Currency::Chips, -1), std::invalid_argument);
    // Far more than the gems can hold, so they stop at INT32_MAX instead of wrapping round. Being
    // silent, the change pushes no us_44.
    wallet.Credit(player, Currency::Gems, INT64_MAX, Notify::Silent);

    EXPECT_EQ(client.Take("us_3").at("chips"), start + 500);
    // A credit and a debit were made, but one message carries the final balance.
    EXPECT_TRUE(client.Take("us_3").is_null());
    EXPECT_TRUE(client.Take("us_44").is_null());
    EXPECT_EQ(player.Gems, INT32_MAX);
}

TEST_F(LocalServerTest, RefusedChangesLeaveTheAccountAlone) {
    client.SignIn();
    client.Ask("re_6", {{"username", "First name"}});
    // With no gems left, a change of name that has to be paid for cannot go through.
    server.Balances().Set(server.Player(), Currency::Gems, 0);
    const Json before = server.Player().ToJson();
    // Among the wrong values, 4294967330 is 2 to the power of 32 plus 34: cut to 32 bits it would
    // pass as city 34. The avatar "1" is text where a number belongs, and the linked id already
    // belongs to a bot.
    const std::pair<const char*, Json> requests[] = {
        {"us_5", {{"city_id", 82}}},
        {"us_5", {{"city_id", 4294967330}}},
        {"us_30", {{"avatar_id", 999}}},
        {"us_30", {{"avatar_id", "1"}}},
        {"re_6", {{"username", "Çağrı"}}},
        {"re_6", {{"username", "Second name"}}},
        {"re_7", {{"fb_data", {{"uid", server.Accounts().Bots().front()->UserId}}}}},
        {"re_8", {{"fire_token", "forged"}}},
    };
    for (const auto& [command, body] : requests) EXPECT_NE(ResultOf(command, body), Success) << body;
    // The whole account is compared, so a request that changed a field before being refused would
    // be noticed.
    EXPECT_EQ(server.Player().ToJson(), before);
}

TEST_F(LocalServerTest, LinkingMovesTheGuestAndDeletingRemovesIt) {
    const std::int64_t start = client.SignIn().at("chips");
    const std::int64_t reward = client.Ask("re_7", {{"fb_data", {{"uid", "77"}}}}).at("link_reward");
    EXPECT_EQ(client.Take("us_3").at("chips"), start + reward);
    EXPECT_EQ(client.Ask("re_1", {{"fb_id", "77"}}).at("id"), server.Player().Id);
    // Once linked, the device alone no longer leads to the account.
    EXPECT_NE(ResultOf("re_1", {{"guest", true}, {"device_id", "device"}}), Success);

    EXPECT_EQ(ResultOf("us_34"), Success);
    EXPECT_NE(ResultOf("re_1", {{"fb_id", "77"}}), Success);
    // Deleting the account also ends the session that asked for it.
    EXPECT_EQ(ResultOf("us_3"), GenericFailure);
}

TEST_F(LocalServerTest, GarbageIsDroppedAndSplitRequestsAreJoined) {
    const LogCapture log;
    // Nothing at all, an array, a number as the command, bytes that are not UTF-8, and brackets
    // nested 100,000 deep, which would exhaust the stack of a parser that recursed without limit.
    for (const std::string& junk : {std::string(), std::string("[1]"), std::string("{\"_c\":7,\"scrt\":\"secret\"}"),
                                    std::string("\xff{"), std::string(100'000, '[')}) {
        // The zero byte ends a message, so each piece arrives as a complete one and must be
        // dropped without harming the next.
        client.SendBytes(junk + '\0');
    }
    for (const char byte : Frame({{"_c", "us_0"}})) client.SendBytes({&byte, 1});
    // Only the request sent byte by byte is answered; the junk gets no reply.
    EXPECT_EQ(client.Inbox().size(), 1U);
    EXPECT_FALSE(log.Contains("secret"));

    // Two mebibytes without an end mark: the server closes the connection instead of collecting
    // more.
    client.SendBytes(std::string(2 << 20, 'x'));
    EXPECT_FALSE(client.IsOpen());
}

TEST_F(LocalServerTest, ControlsForceWithholdAndRefuse) {
    client.SignIn();
    TestControls& controls = server.Controls();
    controls.ForceResult("us_5", 42);
    EXPECT_EQ(ResultOf("us_5", {{"city_id", 6}}), 42);
    controls.Withhold("us_5");
    EXPECT_TRUE(client.Ask("us_5", {{"city_id", 35}}).is_null());
    // Still unset: the forced result kept city 6 from being stored, and a withheld request is not
    // carried out until its release.
    EXPECT_EQ(server.Player().CityId, -1);
    controls.Release();
    EXPECT_EQ(client.Take("us_5").at("city_id"), 35);
    EXPECT_EQ(controls.Received("us_5").size(), 2U);

    controls.RefuseConnections();
    EXPECT_THROW(WireClient{server}, std::runtime_error);
    controls.AcceptConnections();
    EXPECT_TRUE(WireClient(server).IsOpen());
}

TEST_F(LocalServerTest, ALateServerAnswersInTheOrderAsked) {
    client.SignIn();
    server.Options().Latency = 300ms;
    server.Options().Jitter = 200ms;
    EXPECT_TRUE(client.Ask("us_5", {{"city_id", 6}}).is_null());
    EXPECT_TRUE(client.Ask("us_5", {{"city_id", 35}}).is_null());
    RunFor(server, 90ms, 10ms);
    EXPECT_TRUE(client.Take("us_5").is_null()) << "not before the least latency";
    // With the 90 ms before, 590 ms have passed, more than the latency and full jitter of 500 ms.
    // Both replies are due, in the order asked even if the second drew a shorter delay.
    RunFor(server, 500ms, 10ms);
    EXPECT_EQ(client.Take("us_5").at("city_id"), 6);
    EXPECT_EQ(client.Take("us_5").at("city_id"), 35);

    server.Options().Latency = server.Options().Jitter = 0ms;
    EXPECT_EQ(client.Ask("us_5", {{"city_id", 7}}).at("city_id"), 7);
}

TEST(LocalServerTimers, RunInOrderAndSurviveAJumpOfTheCalendar) {
    Clock::UseVirtualCalendar({});
    Scheduler timers;
    std::string ran;
    timers.Every(3s, [&] { ran += 'e'; });
    const TimerId cancelled = timers.After(2s, [&] { ran += 'x'; });
    timers.After(1s, [&] {
        // The cancelled timer is also due by now, as the whole day was skipped at once, but it
        // must not run any more.
        timers.Cancel(cancelled);
        // Due at once, yet left for the next RunDue, so a timer that keeps adding others cannot
        // hold up a single call for ever.
        timers.After(0s, [&] { ran += 'b'; });
        ran += 'a';
    });
    Clock::SkipCalendar(24h);
    timers.RunDue();
    // Timers run by due time, not by order of adding. The repeating one runs once, although 28,800
    // of its intervals fit into the skipped day.
    EXPECT_EQ(ran, "ae");
    timers.RunDue();
    EXPECT_EQ(ran, "aeb");
}

TEST_F(LocalServerTest, TheWebSideServesPagesAndPictures) {
    const auto fetch = [&](const std::string& path) {
        const HttpRequest request = Http::Get(server.Web().Url(path));
        // Waits for the request to finish; draining the queue then runs what it left for the main
        // thread, before the response is read.
        Http::Settle();
        MainThreadQueue::Drain();
        return request.Response();
    };
    EXPECT_THAT(fetch("/tos.html").Body, HasSubstr("Üyelik"));
    EXPECT_THAT(fetch("/install").Body, HasSubstr("store page"));
    EXPECT_THAT(fetch("/feedback").Body, HasSubstr("feedback form"));
    EXPECT_THAT(fetch("/graph/1/picture?width=200").Body, testing::StartsWith("\x89PNG"));
    EXPECT_NE(fetch("/graph/1/picture").Body, fetch("/graph/2/picture").Body);
    // The path holds an encoded "..", which must not lead out of the served pages to the accounts.
    EXPECT_EQ(fetch("/%2e%2e/accounts.json").Status, 404);
}

}  // namespace
}  // namespace velmora::server
