/*
 * Calls the game's services on a wired-up NetworkManager and compares the exact text that leaves,
 * then feeds it replies and watches its events and log. Connect comes first, and Authorize before
 * requests that need a session. Sent hands over what has gone out since it was last asked, so each
 * check sees only its own requests. The "__r" numbers start at 7220 and rise by one per request
 * sent.
 */
#include <gmock/gmock.h>

#include "model/account/UserServices.h"
#include "model/inbox/InboxServices.h"
#include "model/lobby/LobbyServices.h"
#include "model/ramadan/RamadanServices.h"
#include "model/table/TableServices.h"
#include "support/WiredNetwork.h"

namespace velmora {
namespace {

using NetworkManagerTest = WiredNetwork;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST_F(NetworkManagerTest, DroppedRequestsUseNoId) {
    Connect();
    // Dropped for want of authorisation, so it uses no number: the reward request after it, which
    // needs none, gets 7220.
    InboxServices::GetInbox();
    RamadanServices::ClaimReward(3);
    EXPECT_EQ(Sent(), "{\"_c\":\"ram_1\",\"day\":3,\"__r\":7220}\n");
    EXPECT_TRUE(log.Contains("Sending unauthorized request! in_1"));

    Authorize();
    InboxServices::GetInbox();
    // At 599 seconds the inbox is not asked for again; one second later, at 600, it is. The
    // skipped call uses no number either, so the two that leave are 7221 and 7222.
    Clock::SkipCalendar(599s);
    InboxServices::GetInbox();
    Clock::SkipCalendar(1s);
    InboxServices::GetInbox();
    EXPECT_EQ(Sent(), "{\"_c\":\"in_1\",\"__r\":7221}\n{\"_c\":\"in_1\",\"__r\":7222}\n");
}

TEST_F(NetworkManagerTest, OptionalKeysTravelOnlyWhenTheySaySomething) {
    Connect();
    Authorize();
    // Each call is paired with the body it must send. A saloon of -1 is left out while 0 is sent,
    // and "sit" and "is_manual" appear only when true. A gift without a value travels as null,
    // whereas a spin without one loses its key. 5'000'000'000 does not fit in 32 bits.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { LobbyServices::PlayNow(); },
         R"("lo_8","a_sit":true,"filter_team":-1,"filter_colored":-1,"filter_duel":-1)"},
        {[] { LobbyServices::PlayNow(1, 5'000'000'000, 1, 0, -1); },
         R"("lo_8","a_sit":true,"range_min":1,"range_max":5000000000,"filter_team":1,"filter_colored":0,"filter_duel":-1)"},
        {[] { LobbyServices::CreateTable(true, 50, true, false, true, false, true, -1); },
         R"("lo_5","cost":50,"is_teamed":true,"is_colored":false,"is_startable":true,"is_duel":false,"is_quick":true,"is_manual":true)"},
        {[] { LobbyServices::CreateTable(false, 50, false, true, false, true, false, 0); },
         R"("lo_5","cost":50,"is_teamed":false,"is_colored":true,"is_startable":false,"is_duel":true,"is_quick":false,"saloon_id":0)"},
        {[] { LobbyServices::JoinTable(9, false); }, R"("lo_3","table_id":9)"},
        {[] { LobbyServices::JoinTable(9, true, 2); }, R"("lo_3","saloon_id":2,"table_id":9,"sit":true)"},
        {[] { TableServices::Finish(7, {{3, 1}, {2, 9}}); }, R"("g_4","t_id":7,"hand":[[3,1],[2,9]],"ori":[3,1,2,9])"},
        {[] { TableServices::SendGift("u", std::nullopt); }, R"("tb_2","fb_id":"u","gift_id":null)"},
        {[] { UserServices::SpinLuckyWheel(std::nullopt); }, R"("us_39")"},
        {[] { UserServices::SpinLuckyWheel(4); }, R"("us_39","mega_spin_id":4)"}};
    for (const auto& [send, body] : cases) {
        send();
        // The expected text runs from "_c" right up to "__r", so an extra key or another order
        // fails too.
        EXPECT_THAT(Sent(), StartsWith(R"({"_c":)" + body + R"(,"__r":)"));
    }
    UserServices::CreateMobileOrder("chips", 0);
    // Only the shape of "or_s" is checked, 32 lowercase hex digits. "__r" directly after "pr_id"
    // shows that the 0 is not sent.
    EXPECT_THAT(Sent(), testing::ContainsRegex(R"("or_s":"[0-9a-f]{32}","pr_id":"chips","__r")"));
}

TEST_F(NetworkManagerTest, AReplyIsTimedOnceAndIsSlowOnlyAboveASecond) {
    int slowReplies = 0;
    const auto subscription = NetworkManager::OnNetworkSlow.Subscribe([&] { ++slowReplies; });
    Connect();
    UserServices::PreAuth();
    UserServices::PreAuth();
    Clock::SkipCalendar(1000ms);
    // Exactly 1000 ms after its request, which is not yet slow. The reply to 7221 counts as slow
    // once, and its repeat finds nothing left to time.
    Receive(R"({"_c":"x","__r":7220})", 0s);
    EXPECT_EQ(slowReplies, 0);
    Receive(R"({"_c":"x","__r":7221})");
    Receive(R"({"_c":"x","__r":7221})");
    EXPECT_EQ(slowReplies, 1);
}

TEST_F(NetworkManagerTest, GarbageIsDroppedAndRestartsOnlyAnUnauthorisedSession) {
    int restarts = 0;
    std::string heard;
    const auto restarted = NetworkManager::OnAppRestarted.Subscribe([&] { ++restarts; });
    // Throws for a message without "_c". Being subscribed first, it keeps such a message from the
    // second subscriber.
    const auto first = NetworkManager::OnReadMessage.Subscribe([](const Json& message) { (void)message.at("_c"); });
    const auto second = NetworkManager::OnReadMessage.Subscribe([&](const Json& message) { heard += message.dump(); });
    Connect();
    Authorize();
    // The first two fail to parse, the third parses but makes the first subscriber throw, and the
    // last is heard. The secrets let the log be checked for leaks.
    for (const char* text : {"", R"({"key":"s3cret)", R"({"ch_id":"s3cret"})", R"({"_c":"x"})"}) Receive(text);
    EXPECT_EQ(heard, R"({"_c":"x"})");
    EXPECT_EQ(restarts, 0);
    EXPECT_THAT(log.Errors(), HasSubstr("ParseException without split"));
    EXPECT_THAT(log.Errors(), HasSubstr("Exception at DispatchServerMessage without split"));
    EXPECT_THAT(log.All(), Not(HasSubstr("s3cret")));

    // The new connection is not authorised, so the same kind of garbage now restarts the app and
    // closes the socket.
    network->LoggedOut();
    Connect();
    Receive("garbage");
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(network->IsSocketConnected());
}

TEST_F(NetworkManagerTest, ChattyMessagesAreLoggedForTestersOnly) {
    Connect();
    Receive(R"({"_c":"x","about":"us_32","n":1})");
    NetworkManager::IsTester = [] { return true; };
    Receive(R"({"_c":"x","about":"us_32","n":2})");
    EXPECT_FALSE(log.Contains(R"("n":1)"));
    EXPECT_TRUE(log.Contains(R"("n":2)"));
}

}  // namespace
}  // namespace velmora
