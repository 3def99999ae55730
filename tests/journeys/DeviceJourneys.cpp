/*
 * Checks how the client deals with the device around it: a launch link, the app store and the
 * share dialog. What the device would do is observed through DeviceServices, Configuration and the
 * clipboard, while Sent shows what reached the server.
 */
#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "local_server/LocalServer.h"
#include "model/account/UserManager.h"
#include "support/Journey.h"

namespace velmora {
namespace {

using DeviceJourney = Journey;

TEST_F(DeviceJourney, ALaunchLinkIsRedeemedAfterTheLogin) {
    Configuration::Current().LaunchLink = "velmora://coupon/HOSGELDIN";
    // Set before the client starts. The wait shows that the link is held back as long as nobody is
    // logged in.
    Game().Wait(2s);
    EXPECT_TRUE(Sent("co_1").empty());
    LogInAsGuest();
    ASSERT_TRUE(Game().Until([&] { return !Sent("co_1").empty(); }));
    EXPECT_EQ(Sent("co_1")[0].at("code"), "HOSGELDIN");
    EXPECT_EQ(Sent("mo_2").size(), 1u);
}

TEST_F(DeviceJourney, ARequiredUpdateLeadsToTheStoreAndStaysInFront) {
    Options.SetUpServer = [](server::ServerOptions& server) { server.MinVersion = "99.0.0"; };
    Game().Until(ViewKey::Login);
    // The button is tapped directly because this login is refused: no authorization follows that
    // could be waited for.
    Game().Tap("guest");
    Game().UntilText("Güncelleme Gerekli");
    std::string opened;
    // Subscribed before the tap, and kept in a variable because the subscription has to outlive
    // the call that opens the store.
    const auto listening = DeviceServices::Launch->OnOpened.Subscribe([&](const std::string& url) { opened = url; });
    Game().Tap("GÜNCELLE");
    // Neither the trip to the store nor Back may close the notice, which is checked after both.
    Game().Back();
    Game().Wait(2s);
    EXPECT_EQ(opened, "market://details?id=" + Configuration::Current().PackageId);
    EXPECT_TRUE(Game().Shows("Güncelleme Gerekli"));
    EXPECT_FALSE(UserManager::Instance()->IsAuthorized());
}

TEST_F(DeviceJourney, SharingCopiesTheMessageUnlessItIsCancelled) {
    std::vector<ShareResult> results;
    // The label doubles as the message, so the clipboard tells which share wrote to it.
    for (const char* button : {"VAZGEÇ", "KOPYALA"}) {
        Game().Wait(1s);
        DeviceServices::Sharing->Share(button, "https://a.test",
                                       [&](ShareResult result) { results.push_back(result); });
        Game().Wait(1s);
        // Back must neither answer nor close the dialog: the button is still tapped afterwards,
        // and exactly two results are expected in the end.
        Game().Back();
        Game().Wait(1s);
        Game().Tap(button);
        Game().Wait(1s);
    }
    EXPECT_THAT(results, testing::ElementsAre(ShareResult::Cancelled, ShareResult::Done));
    EXPECT_EQ(GameExtensions::ClipboardText(), "KOPYALA https://a.test");
}

}  // namespace
}  // namespace velmora
