/*
 * Checks how the reply that authorises an account is handed from receiver to receiver, and which
 * faults stop that run. The fixture loads a recorded reply, and the tests alter it or a copy of
 * it, pass it to OnAuthorize::RunAll and look at the returned account and first screen or at the
 * chat ban. The last test pushes session messages from the local server instead and checks that
 * the client stays as it was.
 */
#include <fstream>

#include "app/dispatch/user/AuthorizeSteps.h"
#include "local_server/LocalServer.h"
#include "model/chat/ChatManager.h"
#include "net/NetworkManager.h"
#include "net/Results.h"
#include "support/Journey.h"
#include "support/TestFiles.h"

namespace velmora {
namespace {

using enum AuthorizeStep;

// Later receivers lean on earlier ones (the restored saloon is looked up among the saloons just received), and the
// account is authorised only after the last of them, so a step that moves or goes missing has to be noticed.
TEST(AuthorizeFanOut, FeedsEveryReceiverOnceInTheServersOrder) {
    EXPECT_THAT(OnAuthorize::Order(),
                testing::ElementsAre(ChatBan, AccountValues, Saloons, Levels, VipLevels, Chests, Vaults, Inbox, Gifts,
                                     Friends, Leagues, WatchWin, LuckyWheel, Avatars, DailyBonus, Referral, Shop,
                                     PlayNowRanges, Challenges, RestoredSaloon, RestoredTable, Ads, PlayReward, Ranks,
                                     StreakAndCity, SendingHands, GiftingChips, WordListRevision, Ramadan));
}

class AuthorizeReply : public Journey {
protected:
    AuthorizeReply() {
        std::ifstream samples(FixturePath("messages.jsonl"));
        // Ends at the first "us_2" message, as reply is then no longer null.
        for (std::string line; std::getline(samples, line) && reply.is_null();) {
            Json message = Json::parse(line);
            if (message.at("_c") == "us_2") reply = std::move(message);
        }
        // A known value, so that a test can recognise it in the result of a run that went on past
        // a failure.
        reply["streak"] = 9;
    }

    Json reply;
};

TEST_F(AuthorizeReply, OnlyTheFriendsAndTheShopMayFailWithoutStoppingTheRest) {
    LogInAsGuest();
    // Announced before the runs, because the two guarded steps report their failure as an error
    // while RunAll still returns.
    ExpectError("Applying the authorise reply");

    Json guardedOnly = reply;
    guardedOnly.erase("friends");
    guardedOnly.erase("prod");
    EXPECT_EQ(OnAuthorize::RunAll(guardedOnly).Account.Streak, 9);

    for (const char* required : {"saloons", "levels", "vaults", "leagues", "avatars", "referral"}) {
        // A fresh copy for each name, so that one missing field can't hide that another is
        // tolerated.
        Json broken = reply;
        broken.erase(required);
        EXPECT_ANY_THROW(OnAuthorize::RunAll(broken)) << required;
    }
}

TEST_F(AuthorizeReply, TheRestoredDataChoosesTheFirstScreen) {
    LogInAsGuest();
    // A saloon alone still opens the lobby. With requires_sync present the table opens, even
    // though its is_active is false.
    const std::pair<Json, ViewKey> cases[] = {
        {nullptr, ViewKey::Lobby},
        {{{"saloon_id", 1}}, ViewKey::Lobby},
        {{{"saloon_id", 1}, {"requires_sync", {{"is_active", false}}}}, ViewKey::Table}};
    for (const auto& [restored, screen] : cases) {
        Json variant = reply;
        if (restored.is_null())
            variant.erase("restore_data");
        else
            variant["restore_data"] = restored;
        EXPECT_EQ(OnAuthorize::RunAll(variant).FirstScreen, screen) << restored;
    }
}

TEST_F(AuthorizeReply, MarksAreReadByPresence) {
    LogInAsGuest();
    // The key makes the account an admin although its value is false.
    reply["__ad"] = false;
    reply["status"] = 10;
    // Without banned_till the ban still holds, and its end reads as an empty text.
    reply.erase("banned_till");
    EXPECT_TRUE(OnAuthorize::RunAll(reply).Account.IsAdmin);
    EXPECT_TRUE(ChatManager::Instance()->ChatBanned());
    EXPECT_EQ(ChatManager::Instance()->ChatBannedTill(), "");
}

TEST_F(AuthorizeReply, SessionRepliesOutsideTheirRulesChangeNothing) {
    LogInAsGuest();
    // Drops what the login sent, so that the last check sees just what the two pushed replies
    // bring about.
    ForgetSent();
    ExpectError("Reconnect result 80008006 is not handled.");
    auto& controls = Game().Server().Controls();
    controls.Push({{"_c", "sy_4"}, {"result", 80008006}});
    controls.Push({{"_c", "re_1"}, {"result", Results::Fail}, {"auth_type", 4}});
    Game().Wait(2s);

    EXPECT_FALSE(Game().IsOpen(ViewKey::Disconnected) || Game().IsOpen(ViewKey::Reconnect));
    EXPECT_FALSE(NetworkManager::Instance()->IsShutdown());
    for (const char* registration : {"re_2", "re_3", "re_4"}) EXPECT_THAT(Sent(registration), testing::IsEmpty());
}

}  // namespace
}  // namespace velmora
