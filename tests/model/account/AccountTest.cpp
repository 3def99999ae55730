/*
 * Checks how account data survives faulty input and how it is kept and announced. Most cases feed
 * JSON or plain values to a record or singleton and compare what it holds afterwards. Managers
 * reached through Instance keep their state between calls, so the order of the calls within a case
 * is part of what it checks.
 */
#include <gmock/gmock.h>

#include "model/account/AvatarManager.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "model/account/UserProfileData.h"
#include "model/levels/Level.h"
#include "platform/Files.h"
#include "platform/identity/SimulatedAccounts.h"
#include "support/TestFiles.h"

namespace velmora {
namespace {

using testing::ElementsAre;

Json Avatar(int id) {
    return {{"id", id}, {"texture_name", "a"}, {"price", 0}, {"price_currency", "USD"}, {"order", id}};
}

TEST(UserProfileData, KeepsWhatWasReadBeforeABadKey) {
    // The chips are 2^53 + 1, which a double cannot hold, so the value survives only if it is read
    // as an integer. NumFriends stays 0 although 4 was sent, because reading of the stats stops at
    // a fault after played.
    Json json = Json::parse(R"({"id": 5, "name": "Ali", "xp": 10, "chips": 9007199254740993, "last_seen_at": "",
        "vip_points": 2, "is_online": true, "status": 0, "is_guest": false, "avatar_id": 3,
        "stats": {"canaks_broken": 1, "played": 8, "num_friends": 4}})");
    const auto profile = UserProfileData::FromJson(json);
    EXPECT_EQ(profile.Chips, 9007199254740993);
    EXPECT_EQ(profile.Stats.TablesPlayed, 8);
    EXPECT_EQ(profile.Stats.NumFriends, 0);
    EXPECT_EQ(profile.CityId, -1);
    EXPECT_FALSE(profile.LeagueCups);

    // Text in place of a number stops the reading at chips: xp was read before it and is kept,
    // while vip_points comes after it and stays 0.
    json["chips"] = "many";
    const auto broken = UserProfileData::FromJson(json);
    EXPECT_EQ(broken.Xp, 10);
    EXPECT_EQ(broken.VipPoints, 0);
}

TEST(AvatarManager, TakesOneCatalogueUpToItsFirstBadEntry) {
    AvatarManager* avatars = AvatarManager::Instance();
    // The second 2 is dropped as a duplicate, and the entry with nothing but an id ends the
    // reading, so 4 is never reached. The later catalogue with 9 is ignored altogether.
    avatars->Authorized({Avatar(2), Avatar(2), Avatar(-1), Avatar(1), {{"id", 3}}, Avatar(4)});
    avatars->Authorized(Json::array({Avatar(9)}));

    std::vector<int> ids;
    for (const AvatarData& avatar : avatars->AvatarList()) ids.push_back(avatar.Id);
    // The avatar with id -1 moves to the front, while 2 and 1 keep the order in which they were
    // sent.
    EXPECT_THAT(ids, ElementsAre(-1, 2, 1));
}

TEST(Cities, APositionInTheListIsTheCitysId) {
    ASSERT_EQ(Cities::CityList().size(), 81u);
    // Ids run from 1 to 81 without a gap, which is why 0 and 82 find no city below.
    for (int i = 0; i < 81; ++i) EXPECT_EQ(Cities::CityList()[i].Id, i + 1);
    EXPECT_EQ(Cities::GetCity(34).value().Name, "İstanbul");
    EXPECT_FALSE(Cities::GetCity(0));
    EXPECT_FALSE(Cities::GetCity(82));
}

TEST(Cities, OfTwoWithOneIdTheLaterCounts) {
    const auto byId = Cities::ById({{34, "Eski"}, {6, "Ankara"}, {34, "İstanbul"}});
    ASSERT_EQ(byId.size(), 2u);
    EXPECT_EQ(byId.at(34).Name, "İstanbul");
    EXPECT_EQ(byId.at(6).Name, "Ankara");
}

TEST(FacebookSessionData, IsWrittenWithoutItsToken) {
    const FacebookSessionData session{.Uid = "7", .Name = "Ali", .AccessTokenString = "secret"};
    // An email that was never set is written as null and must read back as absent, not as a text.
    EXPECT_EQ(session.ToCachedString(), R"({"uid":"7","name":"Ali","email":null})");
    EXPECT_FALSE(FacebookSessionData::FromCachedString(session.ToCachedString()).Email);
}

TEST(UserManager, AnnouncesOnlyARiseInLevel) {
    UserManager* user = UserManager::Instance();
    // Integer division gives the levels 2, 2, 4, 0 and 1 for the amounts below. The first level
    // has none before it to announce, the drop from 4 to 0 is silent, and the rises leave levels 2
    // and 0.
    UserManager::LevelByXp = [](int xp) { return std::make_shared<const Level>(Level{.Id = xp / 100}); };
    std::vector<int> levelsLeft;
    const auto listening =
        UserManager::OnLevelUpdated.Subscribe([&](const auto& previous) { levelsLeft.push_back(previous->Id); });

    for (const int xp : {250, 299, 410, 0, 100}) user->SetXp(xp);
    EXPECT_THAT(levelsLeft, ElementsAre(2, 0));
}

TEST(LoginManager, RandomTextsKeepToTheirAlphabetAndLength) {
    // The alphabet has 64 characters, as the capital W is left out. A length of 200 makes a stray
    // character likely to show.
    EXPECT_THAT(LoginManager::GenerateRandomString(200), testing::MatchesRegex("[0-9A-VX-Za-z._-]{200}"));
    EXPECT_THROW(LoginManager::GenerateRandomString(0), std::invalid_argument);
}

TEST(SimulatedAccounts, SetsADamagedFileAside) {
    const TempFolder folder;
    // The JSON breaks off in the middle. The damaged text must be found unchanged under the new
    // name, and saving must still work.
    Files::Replace(folder.Path() / "identity.json", R"({"accounts": [{"id": 5)");
    EXPECT_TRUE(SimulatedAccounts(folder.Path() / "identity.json").Save());
    EXPECT_EQ(Files::Read(folder.Path() / "identity.json.damaged"), R"({"accounts": [{"id": 5)");
}

}  // namespace
}  // namespace velmora
