/*
 * Takes a guest through buying, gifts, the piggy bank, rewarded ads and coupons, against the local
 * server and a simulated store and ad network. A purchase runs in a fixed order: ia_1 places the
 * order, the store takes the payment, ia_3 has it verified under the same order id, and the
 * Purchased view leads on to the Reward view. A payment stays among the store's unfinished
 * transactions until its verification is settled, and this is what lets a later login pick it up.
 * Many tests cut that chain at one point and then compare the balances of server and client, which
 * must agree.
 */
#include "app/dispatch/LobbyActionDispatcher.h"
#include "core/DeviceServices.h"
#include "core/Helpers.h"
#include "local_server/LocalServer.h"
#include "local_server/tables/Tables.h"
#include "model/account/UserManager.h"
#include "model/account/UserProfileData.h"
#include "model/ads/AdsManager.h"
#include "model/ads/WatchWinManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/shop/ShopManager.h"
#include "model/table/GameManager.h"
#include "net/Results.h"
#include "platform/AdNetwork.h"
#include "platform/DeepLinks.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr std::int64_t StartingChips = 50'000;
/// The dearest chip package, whose card comes first.
constexpr std::int64_t LargestPackage = 30'000'000;

class ShopJourney : public TableJourney {
protected:
    static ShopManager& Shop() { return *ShopManager::Instance(); }
    static UserManager& User() { return *UserManager::Instance(); }
    static ViewManager& Views() { return *ViewManager::Instance(); }
    static LobbyManager& Lobby() { return *LobbyManager::Instance(); }
    static std::size_t Unfinished() { return DeviceServices::Billing->UnfinishedTransactions().size(); }
    server::TestControls& Server() { return Game().Server().Controls(); }
    server::Account& Account() { return Game().Server().Player(); }

    void OpenShop() {
        Views().Show(ViewKey::Shop);
        Game().Wait(2s);
    }

    void SignInAndOpenShop() {
        LogInAsGuest();
        OpenShop();
    }

    // Presses a button that leads to the store's payment sheet, then chooses the outcome there.
    // The button may also be the yes of a question asked before the sheet, as with gifts.
    void Pay(std::string_view button, std::string_view outcome = "store_pay") {
        Game().Tap(button);
        Game().Tap(outcome);
        Game().Wait(1s);
    }

    void AcceptPurchase() {
        Game().Tap("accept_purchase");
        WatchReward();
    }

    // Waiting for the view to open comes first; otherwise the wait for its closing could pass
    // before the reward had appeared.
    void WatchReward() {
        Game().Until(ViewKey::Reward);
        Game().UntilClosed(ViewKey::Reward, 15s);
    }

    /// As after a restart, the store has only its file to go by.
    void SignInAgain() {
        DeviceServices::Billing.Replace(nullptr);
        Server().DropConnections();
        Game().Wait(0.5s);
        // A payment sheet left open by the test is cancelled before the restart button is tapped.
        if (Game().FindButton("store_cancel")) Game().Tap("store_cancel");
        Game().Tap("restart");
        Game().Until([&] { return !User().IsAuthorized() && Game().IsOpen(ViewKey::Login); });
        // The new start either restores the session by itself or stops at the guest button, so
        // whichever comes first ends the wait. A login by hand is needed only in the second case.
        Game().Until([&] { return User().IsAuthorized() || Game().FindButton("guest"); });
        if (!User().IsAuthorized()) LogInAsGuest();
        Game().Wait(2s);
    }

    // Compares the server's account with the client's own figure, so a credit that reached just
    // one of them is noticed.
    void ExpectChips(std::int64_t chips) {
        EXPECT_EQ(Account().Chips, chips);
        EXPECT_EQ(User().Chips(), chips);
    }

    void ComeBackToLobby() {
        Views().Hide(ViewKey::Lobby);
        Views().Show(ViewKey::Lobby);
        Game().Wait(1s);
    }

    // The default time is long enough for the ad to count as watched. Closing it after 2 seconds
    // earns nothing, as the ladder test shows.
    void WatchAd(Seconds time = 5.5s) {
        Game().UntilText("İZLE");
        Game().Tap("watch");
        Game().Wait(time);
        Game().Tap("ad_close");
    }
};

TEST_F(ShopJourney, ChipsAndGemsAreBought) {
    LogInAsGuest();
    Game().Tap("shop");
    Game().Wait(2s);
    Pay("product_8");
    EXPECT_TRUE(Game().Shows("Siparişin için teşekkürler! 30.000.000 Çip hesabına yüklendi!"));
    AcceptPurchase();
    ExpectChips(StartingChips + LargestPackage);
    // The verification has to carry the id that was given to the order.
    EXPECT_EQ(Sent("ia_3").at(0).at("o_id"), Sent("ia_1").at(0).at("or_s"));

    const int gems = User().Gems();
    Game().Tap("tab_1");
    Game().Wait(2s);
    EXPECT_FALSE(Game().FindButton("product_8"));
    Pay("product_22");
    AcceptPurchase();
    EXPECT_EQ(User().Gems(), gems + 100);
    EXPECT_EQ(Sent("ia_1").size(), 2u);
    EXPECT_EQ(Unfinished(), 0u);
}

TEST_F(ShopJourney, ABoughtDealLeavesTheShopAndTheLobbyForGood) {
    LogInAsGuest();
    Game().Tap("deal");
    Game().UntilText("%200");
    Game().Tap("close");
    OpenShop();
    Pay("deal_card");
    AcceptPurchase();
    ExpectChips(StartingChips + 900'000);
    EXPECT_FALSE(Game().FindButton("deal_card"));
    Game().Tap("close");
    Game().UntilClosed(ViewKey::Shop);
    EXPECT_FALSE(Game().FindButton("deal"));
    SignInAgain();
    EXPECT_FALSE(Shop().HasDealProduct());
}

TEST_F(ShopJourney, ADealWithoutItsProductHasNoCardButIsClearedOnceBought) {
    LogInAsGuest();
    // Announced before Init(), which is the call expected to log this error.
    ExpectError("Reading a deal");
    const Json deal = Json::parse(R"({"data": {"id": 1, "product_id": "velmora.deal.1", "chips": 9, "normal_chips": 3,
                                               "expires_at": "2040-01-01 00:00:00", "price": "1"}})");
    Shop().Init(server::ReadCatalogue("shop").at("products"), &deal, nullptr);
    OpenShop();
    EXPECT_TRUE(Game().FindButton("product_8"));
    EXPECT_FALSE(Game().FindButton("deal_card"));

    // The shop shows no card for this deal, yet its own view still sells it, and the purchase must
    // clear it.
    Views().Show(ViewKey::Deal);
    Game().Wait(1s);
    Pay("buy_deal");
    EXPECT_FALSE(Shop().HasDealProduct());
    EXPECT_FALSE(Game().IsOpen(ViewKey::Deal));
}

TEST_F(ShopJourney, AGiftGoesToItsReceiver) {
    LogInAsGuest();
    const server::Account& bot = *Game().Server().Accounts().Bots().front();
    Views().Show(ViewKey::PurchaseGiftChips, UserProfileData{.PlId = bot.Id, .Name = bot.Name});
    Game().Wait(2s);
    Game().Tap("product_8");
    Game().Tap("HAYIR");
    Game().Wait(1s);
    EXPECT_TRUE(Sent("ia_1").empty());

    Game().Tap("product_8");
    // The yes to the gift question takes the place of the product button here, and Pay() goes on
    // to the payment sheet.
    Pay("EVET");
    EXPECT_TRUE(Game().Shows(bot.Name + " için aldığın"));
    Game().Tap("accept_purchase");
    Game().Wait(0.3s);
    EXPECT_FALSE(Game().IsOpen(ViewKey::Reward));
    // The bot is held by reference, so its balance is the current one. It must exceed 15,000,000,
    // while the payer stays at exactly 50,000 and sees no reward.
    EXPECT_GT(bot.Chips, LargestPackage / 2);
    ExpectChips(StartingChips);
}

TEST_F(ShopJourney, APaymentThatIsNotMadeCreditsNothingAndFreesTheScreen) {
    SignInAndOpenShop();
    for (const char* outcome : {"store_fail", "store_cancel"}) {
        Pay("product_8", outcome);
        EXPECT_FALSE(Game().IsOpen(ViewKey::Loader));
        EXPECT_EQ(Unfinished(), 0u);
    }
    EXPECT_TRUE(Sent("ia_3").empty());

    // With payments disallowed the purchase stops before an order is placed, so the count of ia_1
    // stays at the two from the loop.
    SimulatedStore::AllowsPayments = false;
    Game().Tap("product_8");
    Game().UntilText("Bu hesapla ödeme yapılamıyor.");
    EXPECT_EQ(Sent("ia_1").size(), 2u);
    ExpectChips(StartingChips);
}

TEST_F(ShopJourney, ADeferredPaymentWaitsThroughARestartUntilItIsApproved) {
    SignInAndOpenShop();
    Pay("product_8", "store_defer");
    EXPECT_FALSE(Game().IsOpen(ViewKey::Loader));
    SignInAgain();
    EXPECT_TRUE(Sent("ia_3").empty());
    // The transaction outlived the replaced store object, and its approval arrives without another
    // tap by the player.
    Game().Until(ViewKey::Purchased, SimulatedStore::ApprovalTime);
    Game().Wait(1s);
    ExpectChips(StartingChips + LargestPackage);
}

TEST_F(ShopJourney, APurchaseCutBeforeItsPaymentCostsAndCreditsNothing) {
    SignInAndOpenShop();
    // The first cut comes while the order's answer is withheld, the second while the payment sheet
    // is open. Neither may leave a transaction for the next login to find.
    Server().Withhold("ia_1");
    Game().Tap("product_8");
    Game().Wait(1s);
    SignInAgain();
    OpenShop();
    Game().Tap("product_8");
    Game().UntilText("SİMÜLE");
    SignInAgain();
    EXPECT_EQ(Unfinished(), 0u);
    ExpectChips(StartingChips);
}

TEST_F(ShopJourney, PaymentsWhoseVerificationWasLostAreEachCreditedOnceAtTheNextLogin) {
    SignInAndOpenShop();
    Server().Withhold("ia_3");
    Pay("product_8");
    // The first verification gets no answer, and the second gets a failure that names another
    // transaction, "?". Neither settles its payment, so both stay unfinished and are sent again at
    // login: two requests before it and two after make four.
    Server().ForceResult("ia_3", Results::Fail, {{"t_id", "?"}});
    Pay("product_7");
    EXPECT_EQ(Unfinished(), 2u);

    SignInAgain();
    EXPECT_EQ(Sent("ia_3").size(), 4u);
    EXPECT_EQ(Unfinished(), 0u);
    Game().Tap("accept_purchase");
    Game().UntilText("12.000.000 Çip hesabına");
    // The first purchase lifted the player to a VIP level with a bonus of a fifth.
    ExpectChips(StartingChips + LargestPackage + 14'400'000);
}

TEST_F(ShopJourney, ThanksThatWaitedDoNotOutliveTheSession) {
    LogInAsGuest();
    const PurchasedViewExtras purchase{Shop().BuyableChipProducts().front()};
    Views().Show(ViewKey::Purchased, purchase);
    // The second view waits behind the first. Were it to survive the new login, it would open
    // after the single purchase accepted below.
    Views().Show(ViewKey::Purchased, purchase);
    SignInAgain();
    Views().Show(ViewKey::Purchased, purchase);
    AcceptPurchase();
    EXPECT_FALSE(Game().IsOpen(ViewKey::Purchased));
}

TEST_F(ShopJourney, APaymentWhoseVerdictWasLostIsNotCreditedAgain) {
    SignInAndOpenShop();
    Server().Withhold("ia_3");
    Pay("product_8");
    Server().DropConnections();
    Server().Release();
    // The server has credited the chips, but its verdict never reached the game. The next login
    // must clear the transaction without thanks and without a second credit: 30,050,000, not
    // 60,050,000.
    EXPECT_EQ(Account().Chips, StartingChips + LargestPackage);

    SignInAgain();
    EXPECT_EQ(Unfinished(), 0u);
    EXPECT_FALSE(Game().IsOpen(ViewKey::Purchased));
    ExpectChips(StartingChips + LargestPackage);
}

TEST_F(ShopJourney, AtTheTableAVerificationIsSentAgainAfterReconnecting) {
    SignedInTableControls().StartsUnasked = false;
    JoinTable();
    OpenShop();
    Server().Withhold("ia_3");
    Pay("product_8");
    // No new login is made here: reconnecting alone has to send ia_3 again, hence the count of
    // two.
    Server().DropConnections();
    Game().Until(ViewKey::Purchased, 15s);
    Game().Wait(1s);
    EXPECT_EQ(Sent("ia_3").size(), 2u);
    ExpectChips(StartingChips + LargestPackage);
}

TEST_F(ShopJourney, AnUntaggedPaymentBorrowsOnlyItsOwnProductsOrderAndIsNeverDropped) {
    SignInAndOpenShop();
    ExpectError("Order id is null!");
    // Cancelling leaves an order for this product without a payment. The loop then pays at the
    // store directly, so no new orders are placed. The payment for velmora.chips.8 can use the
    // cancelled order's id, while velmora.chips.1 finds none of its own and must stay unfinished
    // instead of being verified under a foreign id or dropped.
    Pay("product_8", "store_cancel");
    for (const char* product : {"velmora.chips.1", "velmora.chips.8"}) {
        DeviceServices::Billing->Buy({product, product}, "");
        Game().Tap("store_pay");
        Game().Wait(1s);
    }
    ASSERT_EQ(Sent("ia_3").size(), 1u);
    EXPECT_EQ(Sent("ia_3")[0].at("o_id"), Shop().LastOrderId());
    ASSERT_EQ(Unfinished(), 1u);
    EXPECT_EQ(DeviceServices::Billing->UnfinishedTransactions()[0].ProductId, "velmora.chips.1");
}

TEST_F(ShopJourney, TheTestModeIsForTestersOnly) {
    SignInAndOpenShop();
    EXPECT_FALSE(Game().FindButton("store_test_mode"));
    EXPECT_FALSE(Shop().EnableTestMode());

    Configuration::Current().TestDeviceIds = {User().DeviceId()};
    // The shop is closed and opened again so that it takes the changed device list into account.
    Views().Hide(ViewKey::Shop);
    OpenShop();
    Game().Tap("store_test_mode");
    Pay("test_piggy_3");
    EXPECT_TRUE(Game().IsOpen(ViewKey::PiggyBroken));
}

TEST_F(ShopJourney, ThePiggyBankFillsIsBoughtAndBreaksOnce) {
    SignedInTableControls().NextBotWin = {server::FinishKind::Pairs};
    SignedInTableControls().NextDeal = server::Deal{.Starter = 0};
    JoinTable({.Cost = 40'000});
    Game().Tap("table_piggy");
    Game().UntilText("daha biriktirmen gerekiyor!");
    EXPECT_FALSE(Game().FindButton("buy_piggy"));
    Game().Tap("close");
    ASSERT_TRUE(Game().Until([] { return Shop().CanBreakPiggyBank(); }, 300s));
    // Read before the purchase, because breaking the bank puts the next tier's bank in its place.
    const std::int64_t deposit = Shop().PiggyBank()->Deposit;
    // No further game is to start, and the wait gives the current one time to end. Stakes or
    // winnings moving after the balance is read would spoil the sum at the end.
    SignedInTableControls().StartsUnasked = false;
    Game().Wait(30s);

    const std::int64_t before = Account().Chips;
    Views().Show(ViewKey::PiggyBank);
    Game().Wait(1s);
    // Both taps get their request out before either is answered, and the two answers are then
    // released together. Still only one order may follow.
    Server().Withhold("us_36", 2);
    Game().Tap("buy_piggy");
    Game().Tap("buy_piggy");
    Server().Release();
    Game().Tap("store_pay");
    Game().Wait(1s);
    EXPECT_EQ(Sent("us_36").size(), 2u);
    EXPECT_EQ(Sent("ia_1").size(), 1u) << "a double tap orders one bank";
    int changes = 0;
    const auto counting = ShopManager::OnPiggyBankChanged.Subscribe([&] { ++changes; });
    int bursts = 0;
    const auto watching = View::OnViewHidden.Subscribe([&](ViewKey key) { bursts += key == ViewKey::PiggyBroken; });
    Game().Until(ViewKey::PiggyBroken);
    // Extra taps must not break the bank again: the view may be hidden once and the bank may
    // change once.
    for (int tap = 0; tap < 7; ++tap) Game().Tap(Vec2{640, 360});
    Game().Until(ViewKey::Reward);
    Game().UntilText(Helpers::ToCurrency(deposit));
    Game().UntilClosed(ViewKey::Reward, 6s);
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Shop().PiggyBank()->Tier, 2);
    ExpectChips(before + deposit);
}

TEST_F(ShopJourney, ARowOfCardsThatFitsTheWindowStandsInItsMiddle) {
    Game().Resize({2400, 1080});
    SignInAndOpenShop();
    Game().Tap("tab_1");
    Game().Wait(1s);
    std::vector<float> centres;
    for (const auto& control : Game().Buttons()) {
        if (control.Name.starts_with("product_")) centres.push_back(control.Point.x);
    }
    // Two cards at least are needed for a row, and minmax must not be given an empty range. The
    // window is 2400 wide, so its middle is 1200.
    ASSERT_GE(centres.size(), 2u);
    const auto [left, right] = std::ranges::minmax(centres);
    EXPECT_NEAR((left + right) / 2, 1200, 2);
}

TEST_F(ShopJourney, TwoBanksBoughtTogetherAreEachBrokenInTurn) {
    LogInAsGuest();
    const auto breakBank = [&](std::int64_t deposit) {
        Game().Until(ViewKey::PiggyBroken);
        Game().Wait(1s);
        for (int tap = 0; tap < 5; ++tap) {
            Game().Tap(Vec2{640, 360});
            Game().Wait(0.8s);
        }
        Game().Until(ViewKey::Reward);
        Game().UntilText(Helpers::ToCurrency(deposit));
        Game().UntilClosed(ViewKey::Reward, 15s);
    };
    // Both pushes arrive before the first bank is broken. The second has to wait for the first
    // one's reward to close, and the differing deposits show that the order is kept.
    Server().Push({{"_c", "ia_8"}, {"deposit", 12'345}});
    Server().Push({{"_c", "ia_8"}, {"deposit", 67'890}});
    breakBank(12'345);
    breakBank(67'890);
    Game().Wait(2s);
    EXPECT_FALSE(Game().IsOpen(ViewKey::PiggyBroken));
}

TEST_F(ShopJourney, TooFewChipsOfferTheSmallestPackageThatCoversTheGap) {
    LogInAsGuest();
    // The argument is the full amount needed, not the gap: 170,000 less the 50,000 in hand leaves
    // 120,000. The offer below is the package of 300,000, and buying it brings the balance to
    // 350,000.
    Views().NotEnoughChips(StartingChips + 120'000);
    Game().UntilText(Helpers::ToCurrency(120'000) + " çipe");
    Game().Tap("close");
    Game().Until(ViewKey::WatchAndEarn);
    Views().Hide(ViewKey::WatchAndEarn);

    Views().NotEnoughChips(StartingChips + 120'000);
    Game().Tap("buy_offer");
    Game().UntilText("SİMÜLE");
    Game().Tap("store_pay");
    AcceptPurchase();
    ExpectChips(StartingChips + 300'000);

    // No package can cover this gap, so the shop itself opens instead of an offer.
    Views().NotEnoughChips(std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(Game().IsOpen(ViewKey::Shop));
}

TEST_F(ShopJourney, ASeatNoPackageCoversOffersThePlainPopupRatherThanTheShop) {
    LogInAsGuest();
    auto& tables = Game().Server().Get<server::Tables>();
    const server::Table& table = tables.Open({}, 2);
    tables.PushJoin(Account(), tables.Join(Account(), table.Id(), false));
    Game().Until(ViewKey::Table);
    Game().Wait(1s);
    // Missing exactly the largest package: only a larger one would cover it.
    Server().ForceResult("tb_8", Results::SitBelowRoomMinChips, {{"minChips", StartingChips + LargestPackage}});
    // The sit buttons are named by position on the screen, so the server's seat number has to be
    // converted first.
    Game().Tap(fmt::format("sit_{}", GameManager::Instance()->GetUIPosition(table.FreeSeat())));
    Game().Until(ViewKey::NotEnoughChips);
    Game().UntilText("Bunun için yeterli çipin yok.");
    EXPECT_FALSE(Game().IsOpen(ViewKey::Shop));
    EXPECT_FALSE(Game().FindButton("buy_offer"));
    Game().Tap("close");
    Game().Until(ViewKey::WatchAndEarn);
}

TEST_F(ShopJourney, RefusedMatchmakingOffersTheGapAndCarriesTheTemplate) {
    LogInAsGuest();
    ASSERT_TRUE(Game().Until([] { return Lobby().CurrentSaloon() != nullptr; }));
    const int saloonId = Lobby().CurrentSaloon()->Id;
    const auto stake = [](int id, std::int64_t cost) {
        return Json{
            {"id", id}, {"cost", cost}, {"target_points", 101}, {"has_jokers", false}, {"point_gap_modifier_id", 0},
            {"tier", 1}};
    };
    // Template 5 costs 170,000, a gap of 120,000 that a package covers. Template 6 costs
    // 30,050,000, a gap equal to the largest package, for which no product is suggested. The list
    // reuses the current saloon's id so that the templates belong to the saloon the player is in.
    const Json saloons{{{"id", saloonId},
                        {"name", "Salon"},
                        {"req_chip", 0},
                        {"table_min", 100},
                        {"table_max", 900},
                        {"opt", 0},
                        {"cre", 200},
                        {"cre_step", 100},
                        {"min_tables_played", 0},
                        {"skip_money", 50},
                        {"templates", {stake(5, StartingChips + 120'000), stake(6, StartingChips + LargestPackage)}}}};
    Lobby().UpdateSaloons(&saloons, 0);
    Lobby().RestoredInSaloon(saloonId);
    // Hands the refusal straight to the dispatcher and returns a copy of what the popup was given.
    // Missing extras fail the check but yield an empty value, so the test can go on without
    // reading through null.
    const auto offered = [&](int templateId) {
        LobbyActionDispatcher::HandleJoinMatchMaking(
            {{"result", Results::JoinMatchMakingNotEnoughChips}, {"gt_id", templateId}});
        Game().Until(ViewKey::NotEnoughChips);
        Game().Wait(1s);
        const auto* extras = Views().GetView(ViewKey::NotEnoughChips)->Extras<NotEnoughChipsViewExtras>();
        EXPECT_TRUE(extras && extras->GameTemplateData && extras->GameTemplateData->Id == templateId);
        return extras ? *extras : NotEnoughChipsViewExtras{};
    };

    const NotEnoughChipsViewExtras covered = offered(5);
    EXPECT_EQ(covered.ChipsRequired, 120'000);
    EXPECT_TRUE(covered.SuggestedProduct);
    EXPECT_TRUE(Game().Shows(Helpers::ToCurrency(120'000) + " çipe"));
    Game().Tap("close");
    Game().Until(ViewKey::WatchAndEarn);
    Views().Hide(ViewKey::WatchAndEarn);

    const NotEnoughChipsViewExtras beyond = offered(6);
    EXPECT_FALSE(beyond.SuggestedProduct);
    EXPECT_TRUE(Game().Shows("Bunun için yeterli çipin yok."));
    EXPECT_FALSE(Game().IsOpen(ViewKey::Shop));
}

TEST_F(ShopJourney, WithNoAdToBeHadTheLadderRestsAndOffersAnotherTryInEitherLanguage) {
    LogInAsGuest();
    SimulatedAdNetwork::HasRewardedAds = false;
    Game().Tap("watch_and_earn");
    Game().UntilText("Şu anda reklam bulunamadı.");
    EXPECT_TRUE(Game().Shows("İZLE"));
    EXPECT_FALSE(Game().Shows("Yükleniyor"));
    // The language changes while the view is open, so its texts have to be replaced in place.
    Localisation::SetLanguage("English");
    Game().UntilText("No ad is available right now.");
    EXPECT_TRUE(Game().Shows("WATCH"));
    SimulatedAdNetwork::HasRewardedAds = true;
    Game().Tap("retry");
    Game().Wait(1s);
    Game().Tap("watch");
    Game().UntilText("SIMULATED");
}

TEST_F(ShopJourney, ARefusedLadderClaimOffersAnotherAdRatherThanWaitingForGood) {
    LogInAsGuest();
    Game().Tap("watch_and_earn");
    Server().ForceResult("us_40", Results::Fail);
    ExpectError("WatchWin failed with error: 8001");
    WatchAd();
    Game().Wait(3s);
    // The refused claim is not shown as final at once: no retry after 3 seconds, but one within
    // the next 10. The step stays at 0 until the second ad is claimed, since the forced failure
    // applies to the first claim alone.
    EXPECT_FALSE(Game().FindButton("retry")) << "an answer may still come";
    ASSERT_TRUE(Game().Until([&] { return Game().FindButton("retry").has_value(); }, 10s));
    EXPECT_EQ(WatchWinManager::Instance()->CurrentStepIndex(), 0);
    Game().Tap("retry");
    WatchAd();
    WatchReward();
    EXPECT_EQ(WatchWinManager::Instance()->CurrentStepIndex(), 1);
}

TEST_F(ShopJourney, TheLadderPaysOnlyForAdsWatchedOutAndEnds) {
    LogInAsGuest();
    const int gems = User().Gems();
    SimulatedAdNetwork::HasRewardedAds = false;
    Game().Tap("watch_and_earn");
    Game().UntilText("reklam bulunamadı");
    SimulatedAdNetwork::HasRewardedAds = true;
    Game().Tap("retry");
    // Closed too early, this ad sends no claim, and the loop below starts at the first step still.
    WatchAd(2s);
    EXPECT_TRUE(Sent("us_40").empty());

    for (int step = 0; step < 4; ++step) {
        WatchAd();
        WatchReward();
    }
    EXPECT_TRUE(Game().Shows("Hepsini topladın!"));
    EXPECT_FALSE(Game().Shows("  sonra.")) << "the renewal time ends in a blank of its own";
    EXPECT_FALSE(WatchWinManager::Instance()->CanWatchAds());
    ExpectChips(StartingChips + 12'000);
    EXPECT_EQ(User().Gems(), gems + 3);
}

TEST_F(ShopJourney, AChestsAdCanBeShownByTheTimeItsLoadIsAnnounced) {
    LogInAsGuest();
    auto* ads = AdsManager::Instance();
    std::vector<bool> canShow;
    // The event comes once when loading starts and once when it ends. By the second call the ad
    // must already be showable, so the state has to be updated before the event is raised.
    const auto loading = AdsManager::OnLoadingChestShortenerAdUpdated.Subscribe(
        [&] { canShow.push_back(ads->CanShowChestShortenerAd()); });
    ads->LoadChestShortenerRewardedAd(7);
    Game().Wait(1s);
    EXPECT_THAT(canShow, testing::ElementsAre(false, true));
}

TEST_F(ShopJourney, FromItsThirdOpeningTheLobbyShowsSpacedInterstitialsAndEachSuggestionOnce) {
    ShowsInterstitials = true;
    LogInAsGuest();
    Game().Server().Balances().Set(Account(), server::Currency::Chips, 4'999);
    Game().Server().Balances().SendPushes();
    Game().Wait(1s);
    // Login opened the lobby for the first time, so this is the second opening, still without an
    // ad. The third one shows the ad and then, with 4,999 chips, suggests WatchAndEarn.
    ComeBackToLobby();
    EXPECT_FALSE(Game().FindButton("ad_close"));
    ComeBackToLobby();
    Game().Tap("ad_close");
    EXPECT_TRUE(Game().IsOpen(ViewKey::WatchAndEarn));
    Views().Hide(ViewKey::WatchAndEarn);
    Game().Wait(1s);

    // After 44 minutes the lobby shows no ad, and the suggestion does not come a second time. One
    // minute more completes the 45 after which an interstitial is allowed again.
    Clock::SkipCalendar(44min);
    ComeBackToLobby();
    EXPECT_FALSE(Game().FindButton("ad_close"));
    EXPECT_FALSE(Game().IsOpen(ViewKey::WatchAndEarn));
    Clock::SkipCalendar(1min);
    EXPECT_TRUE(AdsManager::Instance()->ShowInterstitialAd());
}

TEST_F(ShopJourney, WithoutSaloonsNothingIsSuggested) {
    LogInAsGuest();
    Game().Wait(1s);
    // Stays withheld for good, so that no answer to lo_7 can disturb the empty list set below.
    // Login and two returns make three openings, enough for a suggestion in the test above, and
    // here the player has no chips at all.
    Server().Withhold("lo_7", server::TestControls::Always);
    const Json none = Json::array();
    LobbyManager::Instance()->UpdateSaloons(&none, 0);
    User().SetChips(0);
    ComeBackToLobby();
    ComeBackToLobby();
    EXPECT_FALSE(Game().IsOpen(ViewKey::WatchAndEarn));
}

TEST_F(ShopJourney, ACouponWorksOnceByHandOrByLink) {
    LogInAsGuest();
    Game().Tap("menu");
    Game().Wait(2s);
    Game().Tap("coupon");
    Game().Tap("redeem");
    Game().UntilText("Kupon kodu boş olamaz.");
    Game().Tap("code");
    // The blanks around the code are trimmed before it is sent. The field keeps the code, so the
    // next tap on redeem tries it again and is refused as used.
    Game().Type(" VELMORA ");
    Game().Tap("redeem");
    Game().UntilText("VELMORA kodu ile hesabına");
    Game().UntilClosed(ViewKey::Reward);
    Game().Tap("redeem");
    Game().UntilText("Kupon kodu kullanılmış.");
    Game().Tap("close");

    // A code taken by link is spent for typing as well, so the shop refuses it. The two coupons
    // together give 35,000 chips, each counted once.
    DeviceServices::Links->Open("velmora://coupon/HOSGELDIN");
    WatchReward();
    OpenShop();
    Game().Tap("shop_code");
    Game().Type("HOSGELDIN");
    Game().Tap("shop_redeem");
    Game().UntilText("Kupon kodu kullanılmış.");
    ExpectChips(StartingChips + 35'000);
}

}  // namespace
}  // namespace velmora
