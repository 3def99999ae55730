/*
 * Walks through what a player does with an account: choosing an avatar, renaming, setting a city,
 * linking or switching sign-in, and deleting it, along with the notices a server can push. Each
 * test logs in as a guest, acts through the interface or a service call, and checks the screen,
 * the client's user data or the local server's records. Answers are forced before the action that
 * asks for them, and the helpers stop where a test has its own outcome to check.
 */
#include "engine/draw/Image.h"
#include "engine/scene/Scene.h"
#include "local_server/LocalServer.h"
#include "model/account/AvatarManager.h"
#include "model/account/LoginManager.h"
#include "model/account/UserActionEvents.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "net/Results.h"
#include "screens/account/AvatarPicture.h"
#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class AccountJourney : public Journey {
protected:
    // Fetched anew on each call, so a test that restarts the game holds no reference from before.
    static UserManager& User() { return *UserManager::Instance(); }
    server::TestControls& Controls() { return Game().Server().Controls(); }

    void AcceptAlert(std::string_view text) {
        Game().UntilText(text);
        Game().Tap("accept");
        Game().Wait(1s);
    }

    // The option must be changed before logging in, since it decides what kind of guest the server
    // creates. It ends on the tap that opens the saving view, where the linking tests go on.
    void LogInWithUnsavedProgress() {
        Game().Server().Options().GuestsHaveUserId = false;
        LogInAsGuest();
        ASSERT_TRUE(User().ProgressUnsaved());
        Game().Tap("save_progress");
    }

    void Rename(const std::string& name) {
        Game().Tap("username");
        // Control+A selects the old name, so that typing replaces it instead of adding to it.
        Game().Key({.Code = KeyCode::Character, .Character = 'a', .Control = true});
        Game().Type(name);
        Game().Tap("save");
    }

    // Accepts only the question whether to change the city. The alert with the result is left to
    // the caller, as it differs between success and failure.
    void ChooseCity(std::string_view name) {
        Game().Show(ViewKey::ChooseCity);
        Game().Tap("city");
        Game().Tap(name);
        Game().Tap("save");
        AcceptAlert(fmt::format("Şehrini {} olarak güncellemek", name));
    }
};

TEST_F(AccountJourney, AnAvatarIsChosenAndComesSecondFromThenOn) {
    LogInAsGuest();
    Game().Show(ViewKey::SelectAvatar);
    Game().Tap("avatar_7");
    Game().Tap("avatar_default");
    // Going back to the avatar already in use leaves nothing to save, so the button must be gone.
    EXPECT_FALSE(Game().FindButton("save"));
    // The avatar in use sits in the second cell. Its place is noted now and must be taken by
    // avatar 12 once that is saved.
    const Vec2 secondCell = Game().FindButton("avatar_default").value().Point;

    Game().Tap("avatar_12");
    Game().Tap("save");
    Game().UntilText("Profil resmi güncellendi.");
    Game().UntilClosed(ViewKey::SelectAvatar);
    EXPECT_EQ(User().AvatarId(), 12);

    Game().Show(ViewKey::SelectAvatar);
    Game().Wait(3s);
    EXPECT_EQ(Game().FindButton("avatar_12").value().Point, secondCell);
}

TEST_F(AccountJourney, ARenameChecksLengthInCharactersAndThenTheCost) {
    LogInAsGuest();
    Game().Show(ViewKey::UpdateUsername);
    // Without its spaces the first name has 5 characters but 8 bytes in UTF-8, so it is refused as
    // too short only if characters are counted. The second, with 33, is too long.
    for (const std::string& name : {std::string("  Çağrı "), std::string(33, 'a')}) {
        Rename(name);
        AcceptAlert("Geçersiz Ad");
    }
    EXPECT_THAT(Sent("re_6"), IsEmpty());

    // 5 + 27 = 32 characters, the longest name allowed, though it takes 35 bytes. The spaces typed
    // around it must be trimmed before the length check and before sending.
    const std::string longest = "Şükrü" + std::string(27, 'a');
    // The forced answer also raises the cost of the next rename to 1,000,000, which the guest
    // cannot pay. The later attempt must therefore open the shop without sending a second request.
    Controls().ForceResult("re_6", Results::Success, {{"username", longest}, {"username_update_cost", 1'000'000}});
    Rename(" " + longest + " ");
    AcceptAlert(longest + " olarak");
    EXPECT_EQ(Sent("re_6").at(0).at("username"), longest);
    EXPECT_FALSE(Game().IsOpen(ViewKey::UpdateUsername));

    Game().Show(ViewKey::UpdateUsername);
    Rename("Okey Ustası");
    EXPECT_THAT(Sent("re_6"), SizeIs(1));
    EXPECT_TRUE(Game().IsOpen(ViewKey::Shop));
}

TEST_F(AccountJourney, ACityIsSetKeptOnFailureAndCleared) {
    LogInAsGuest();
    int timesHidden = 0;
    // Counts hidings of the city view alone, which shows whether it closed by itself or had to be
    // closed.
    const auto hiding = View::OnViewHidden.Subscribe([&](ViewKey key) { timesHidden += key == ViewKey::ChooseCity; });

    ChooseCity("Afyonkarahisar");
    AcceptAlert("şehrini Afyonkarahisar olarak güncelledin");
    EXPECT_EQ(Game().Server().Player().CityId, 3);
    EXPECT_EQ(timesHidden, 1);

    // After a failure the old city, 3, stays and the view remains open, so the test closes it and
    // only then does the count reach 2.
    Controls().ForceResult("us_5", Results::Fail);
    ChooseCity("Adana");
    AcceptAlert("Şehrin güncellenemedi");
    EXPECT_EQ(User().CityId(), 3);
    Game().Tap("close");
    Game().UntilClosed(ViewKey::ChooseCity);
    EXPECT_EQ(timesHidden, 2);

    Game().Show(ViewKey::ChooseCity);
    Game().Tap("reset");
    Game().UntilText("Şehir bilgin sıfırlandı.");
    EXPECT_FALSE(User().CurrentCity());
}

TEST_F(AccountJourney, LinkingFacebookSavesTheSameAccountAndPays) {
    LogInWithUnsavedProgress();
    // Both are read before linking: the same profile id afterwards shows that the guest's account
    // was kept, and the reward is measured against the old chips.
    const int profileId = User().ProfileId();
    const std::int64_t chips = User().Chips();
    Game().Tap("Facebook ile Bağlan");
    Game().Tap("Deniz Yılmaz");
    Game().UntilClosed(ViewKey::SaveProgress);

    EXPECT_TRUE(User().IsAuthorizedWithFacebook());
    EXPECT_FALSE(User().ProgressUnsaved());
    EXPECT_EQ(User().ProfileId(), profileId);
    EXPECT_EQ(Game().Server().Player().Chips, chips + 10'000);
    Game().Until(ViewKey::Reward);
}

TEST_F(AccountJourney, LinkingAppleSavesTheProgressToo) {
    LogInWithUnsavedProgress();
    // Calls the login directly instead of tapping a button in the saving view, which must still
    // close once the login succeeds.
    LoginManager::Instance()->QuickAppleLogin();
    Game().Tap("Deniz Yılmaz");
    Game().UntilClosed(ViewKey::SaveProgress);
    EXPECT_TRUE(User().HasLinkedFirebase());
    EXPECT_FALSE(LoginManager::Instance()->IsLoggingInWithApple());
}

TEST_F(AccountJourney, AnotherFacebookAccountRestartsTheGameIntoIt) {
    LogInAsGuest();
    Game().Show(ViewKey::SaveProgress);
    Game().Tap("Facebook ile Bağlan");
    Game().Tap("Mert Demir");
    // Signing in to an account that already exists switches to it instead of linking the guest, so
    // no re_7 may be sent and the user name changes.
    ASSERT_TRUE(Game().Until([] { return User().IsAuthorizedWithFacebook(); }));
    EXPECT_EQ(User().Username(), "Mert D.");
    EXPECT_THAT(Sent("re_7"), IsEmpty());
    EXPECT_FALSE(Game().IsOpen(ViewKey::SaveProgress));
}

TEST_F(AccountJourney, OnlyADeletionThatSucceededQuits) {
    LogInAsGuest();
    // The failure is used up by the first request: the second call succeeds with nothing reset in
    // between.
    Controls().ForceResult("us_34", Results::Fail);
    UserServices::DeleteUserAccount();
    AcceptAlert("Hesabın silinemedi");
    EXPECT_FALSE(Engine::IsQuitting());

    UserServices::DeleteUserAccount();
    Game().UntilText("Hesabın Silindi");
    Game().Tap("accept");
    EXPECT_TRUE(Engine::IsQuitting());
}

TEST_F(AccountJourney, TheServersAnswersAndNoticesReachThePlayer) {
    LogInAsGuest();
    // For co_1, result 7 has a text of its own while the unknown 99 falls back to a general one.
    // Other failures show their code. The ad_1 markup must appear as plain characters, and 2500 is
    // grouped the Turkish way, as 2.500.
    const std::pair<Json, const char*> cases[] = {
        {{{"_c", "co_1"}, {"result", 7}}, "Kupon kodunun süresi geçmiş."},
        {{{"_c", "co_1"}, {"result", 99}}, "Kupon kodu geçersiz."},
        {{{"_c", "rf_1"}, {"result", 5}}, "Hata kodu: TID_5"},
        {{{"_c", "re_6"}, {"result", 8001}}, "Kullanıcı adı güncellenemedi. Hata kodu: 8001"},
        {{{"_c", "ad_1"}, {"message", "<b>Merhaba</b>"}}, "<b>Merhaba</b>"},
        {{{"_c", "sy_5"}, {"chips", 2500}}, "teşekkür ederiz.2.500 Çip hesabına geri yüklendi."},
    };
    for (const auto& [message, text] : cases) {
        Controls().Push(message);
        Game().UntilText(text);
        // Some notices appear without an alert. One that is open must be accepted, or it would
        // cover the next.
        if (Game().IsOpen(ViewKey::Alert)) Game().Tap("accept");
    }
}

TEST_F(AccountJourney, ABrokenPiggyBankIsAnnouncedOnce) {
    LogInAsGuest();
    std::vector<int> results;
    const auto listening = UserActionEvents::WhenPiggyBroken.Subscribe([&](int result) { results.push_back(result); });
    // The message carries no result, which must count as a failure and reach the listener exactly
    // once.
    Controls().Push({{"_c", "us_36"}});
    Game().Frame();
    EXPECT_THAT(results, testing::ElementsAre(Results::Fail));
}

TEST_F(AccountJourney, AReusedPictureAlwaysShowsItsLatestPlayer) {
    LogInAsGuest();
    const std::string facebookId = "100000000000001";
    // Added inactive, so the requests in the loop stay pending and can be replaced before a
    // picture arrives.
    SceneObject* object = Scene::Root()->AddChild("picture", false);
    auto* loader = object->Add<FacebookImageLoader>();
    const Image* image = object->Get<Image>();

    // A known avatar wins over the Facebook picture, as 7 does in the first case. An empty id, one
    // that is not all digits, or an avatar number of -1 or 999 must all end at the default sprite.
    const std::tuple<const char*, int, const char*> others[] = {
        {"100000000000002", 7, "avatars/Avatar-7-200"},   {"", 0, AvatarManager::DefaultAvatarSprite},
        {"g42", -1, AvatarManager::DefaultAvatarSprite},  {"../tos.html?", 0, AvatarManager::DefaultAvatarSprite},
        {"g42", 999, AvatarManager::DefaultAvatarSprite},
    };
    for (const auto& [userId, avatarId, sprite] : others) {
        // Every case starts with a Facebook picture on its way, so the second Load must drop that
        // request as well as set the new sprite.
        loader->Load(facebookId, 0);
        ASSERT_TRUE(loader->IsLoadingFacebookImage());
        loader->Load(userId, avatarId);
        EXPECT_FALSE(loader->IsLoadingFacebookImage());
        // Leaves time for a dropped picture to turn up late and overwrite the sprite.
        Game().Wait(0.2s);
        EXPECT_EQ(image->Sprite(), sprite);
        EXPECT_FALSE(image->CurrentBitmap());
    }

    // Only what is shown is fetched.
    object->SetActive(true);
    loader->Load(facebookId, 0);
    EXPECT_TRUE(Game().Until([&] { return image->CurrentBitmap() != nullptr; }));
    // Loading the id already shown must keep the picture and start no new request.
    loader->Load(facebookId, 0);
    EXPECT_FALSE(loader->IsLoadingFacebookImage());
}

}  // namespace
}  // namespace velmora
