/*
 * Tests the table's chat, speech input and gifts from both ends: lines written through the panel
 * are checked in the requests sent, and messages pushed from the server are checked on the screen
 * and in ChatManager and GiftManager. Most tests begin with SitDown, which gives a quiet table
 * where each line and request can be counted. Hear and Push then play the other players, while
 * Write needs the chat panel to be open. The gift tests use the same fixture under a second name,
 * and one plain test at the end checks how a gift's picture name becomes a path.
 */
#include <gmock/gmock.h>

#include <thread>

#include "core/DeviceServices.h"
#include "core/sound/SoundManager.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/widgets/ScrollView.h"
#include "local_server/chat/Chat.h"
#include "model/account/UserManager.h"
#include "model/chat/ChatManager.h"
#include "model/gifts/GiftManager.h"
#include "model/table/GameManager.h"
#include "net/NetworkManager.h"
#include "platform/SpeechRecognizer.h"
#include "screens/chat/TableChat.h"
#include "screens/chat/VoiceChat.h"
#include "support/RecordedMicrophone.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::SizeIs;

ChatManager& Chat() {
    return *ChatManager::Instance();
}

class ChatJourney : public TableJourney {
protected:
    /// At a table whose game does not start, beside two bots that keep quiet.
    server::Table& SitDown() {
        // These switches are set before joining, so neither a starting game nor a talking bot can
        // slip in during the join and the two seconds after it.
        SignedInTableControls().StartsUnasked = false;
        Game().Server().Controls().Withhold("tb_7", server::TestControls::Always);
        Game().Server().Get<server::Chat>().AnswerChance = 0;
        server::Table& table = JoinTable({}, 2);
        Game().Wait(2s);
        return table;
    }

    // Takes the message by value so that it can add the result, then gives the game a tenth of a
    // second to read it.
    void Push(Json message) {
        message["result"] = 0;
        Game().Server().Controls().Push(message);
        Game().Wait(0.1s);
    }

    // Seat -1 stands for a spectator, whose line goes to the log but has no balloon.
    void Hear(const std::string& text, int seat = 0, const std::string& name = "Ali", const std::string& uid = "77") {
        Push({{"_c", "tb_14"}, {"text", text}, {"senderUid", uid}, {"senderPos", seat}, {"senderName", name}});
    }

    void Write(std::string_view text) {
        Game().Tap("chat_input");
        Game().Type(text);
        Game().Key({KeyCode::Enter});
        Game().Wait(0.1s);
    }

    void Leave() {
        Game().Back();
        Game().Until(ViewKey::Lobby);
    }

    void LogInAgain() {
        // Passing true also drops the held session, so the game stays on the login screen and the
        // guest button can be used.
        NetworkManager::Instance()->RestartApp(true);
        Game().Until(ViewKey::Login);
        LogInAsGuest();
    }

    void ReadyTheMicrophone() {
        // The factory is set before the first tap and builds a new recording for each time the
        // microphone is opened.
        SoundManager::Instance()->Recognizer().SetMicrophone(
            [](int) { return std::make_unique<RecordedMicrophone>(); });
        Game().Tap("voice_chat");
        Game().UntilText("Sesli mesaj çevirisi hazır.", 120s);
    }

    /// The recogniser works in real time, so the game's clock stands still until it has answered.
    static void UntilRecogniserRests(const std::function<void()>& stop) {
        bool hasFinished = false;
        // Subscribed before `stop` runs, because the recogniser may finish while `stop` is still
        // working and that signal would be missed.
        const auto finished = SoundManager::Instance()->Recognizer().OnFinished.Subscribe([&] { hasFinished = true; });
        stop();
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!hasFinished && std::chrono::steady_clock::now() < deadline) {
            // No game frame passes in this loop, so work queued for the main thread has to be run
            // by hand. The deadline uses the steady clock, since the game's own clock does not
            // move here.
            MainThreadQueue::Drain();
            std::this_thread::yield();
        }
        ASSERT_TRUE(hasFinished);
    }

    // Returns null when the table has no object of that name, which the tests use as their check
    // for "not shown". The table view itself has to be open.
    static SceneObject* OnTable(std::string_view name) {
        return ViewManager::Instance()->GetView(ViewKey::Table)->Object()->Find(name);
    }
};

TEST_F(ChatJourney, ALineComesBackToTheLogAndABalloonAndABotAnswers) {
    SitDown();
    Game().Server().Get<server::Chat>().AnswerChance = 1;
    Game().Tap("chat");
    // The spaces around the word are trimmed: the log shows it after the sender's name, and the
    // balloon shows the bare word.
    Write("  selam  ");
    const std::string me = "M-" + Game().Server().Player().Name;
    Game().UntilText(me + ": selam");
    EXPECT_THAT(Game().Texts(), Contains("selam"));

    Write("too soon");
    Game().UntilText("Lütfen bu kadar sık mesaj atmayın.");
    Game().Wait(1s);
    Write("   ");
    // Three lines were written and one was sent. "too soon" was turned away for following too
    // quickly, and the blank one is never sent.
    EXPECT_THAT(Sent("tb_14"), SizeIs(1));
    // Each line of the history ends in a newline, so two of them mean the player's own line and
    // the bot's answer.
    EXPECT_TRUE(Game().Until([] { return std::ranges::count(Chat().GetChatHistory(), '\n') == 2; }));
    EXPECT_EQ(Chat().UnreadCount(), 0);

    Game().Tap("Bol şans!");
    Game().Wait(0.6s);
    EXPECT_EQ(Sent("tb_14").back()["text"], "Bol şans!");
    EXPECT_FALSE(TableChat::IsVisible());

    Game().Tap("emoji");
    Game().Tap("EmojiItem_42");
    EXPECT_TRUE(Game().Until([] { return OnTable("seat_emoji"); }));
    EXPECT_EQ(Sent("tb_16").at(0)["e_id"], 42);
    Game().Wait(9s);
    EXPECT_FALSE(OnTable("seat_emoji"));
}

TEST_F(ChatJourney, WhatOthersSendIsShownLiterallyAndWithinBounds) {
    SitDown();
    Hear("<b>hi</b> &lt; 😀", -1, "<size=300>Eve", "g5");
    // The balloon cuts the text to 47 characters and "...", 50 in all, while the history keeps the
    // full ten thousand.
    Hear(std::string(10'000, 'x'), 1, std::string(10'000, 'n'));
    // A seat number far outside the table must do no harm: the line still counts as unread, which
    // makes three. The emoji pushed next is not a line and adds nothing.
    Hear("from nowhere", 2'000'000'000);
    Push({{"_c", "tb_16"}, {"e_id", 10}, {"fb_id", UserManager::Instance()->FbUid()}});
    Game().Wait(0.6s);
    EXPECT_FALSE(OnTable("seat_emoji"));
    EXPECT_THAT(Game().Texts(), Contains(std::string(47, 'x') + "..."));
    EXPECT_FALSE(Game().Shows("hi")) << "a spectator has no balloon";
    EXPECT_EQ(Chat().UnreadCount(), 3);
    EXPECT_THAT(Chat().GetChatHistory(), HasSubstr("M-<size=300>Eve(g5): <b>hi</b> &lt; 😀\n"));
    EXPECT_THAT(Chat().GetChatHistory(), HasSubstr(std::string(10'000, 'x')));

    Game().Tap("chat");
    Game().UntilText("[Seyirci] M-<size=300>Eve: <b>hi</b> &lt; 😀");
    EXPECT_EQ(Chat().UnreadCount(), 0);

    // With the three lines heard before, this makes 81. The panel shows the last 41 of them, 41 to
    // 81, below a "..." that stands for the older ones, hence 42 texts.
    for (int line = 4; line <= 81; ++line) Hear(fmt::format("line {}", line));
    const auto log = OnTable("chat_log")->GetInChildren<ScrollView>()->Content()->GetAllInChildren<Text>();
    ASSERT_THAT(log, SizeIs(42));
    EXPECT_EQ(log[0]->Plain(), "...");
    EXPECT_EQ(log[1]->Plain(), "Ali: line 41");
    EXPECT_TRUE(Game().Shows("Ali: line 81"));
}

TEST_F(ChatJourney, FiveRefusedTextsBanTheChatForAnHour) {
    SitDown();
    Game().Tap("chat");
    // Five texts but four different ones: the repeated "salak" is not counted again, while "SALAK"
    // and "s4lak" each are. "ahmak" below is therefore the fifth, and the one that brings the ban.
    for (const char* text : {"salak", "salak", "SALAK", "s4lak", "aptal"}) Write(text);
    EXPECT_TRUE(Game().Shows("Mesajın iletilemedi."));
    EXPECT_FALSE(Chat().ChatBanned());

    Write("ahmak");
    Game().UntilText("Sohbetin " + Chat().ChatBannedTill() + " kadar engelli.");
    EXPECT_THAT(Sent("tb_14"), SizeIs(0));
    // The refused texts go to the server together in a single report, not one by one, and none of
    // them was sent as a chat line.
    EXPECT_EQ(Sent("tb_18").at(0)["text"], "salak, SALAK, s4lak, aptal, ahmak");
    EXPECT_EQ(Sent("xaa").at(0)["h"], 1);
    EXPECT_FALSE(Game().FindButton("chat_input"));
    Game().Tap("ban_help");
    Game().UntilText("Sohbet Engeli");
    Game().Tap("TAMAM");

    // Replaces the hour with a ban that ends in three seconds, so that the test can see the input
    // come back by itself.
    Chat().BannedByServer(server::DateText(Clock::UtcNow() + 3s));
    Game().Wait(3.5s);
    Write("merhaba");
    EXPECT_THAT(Sent("tb_14"), SizeIs(1));
    EXPECT_FALSE(Game().Shows("kadar engelli"));
}

TEST_F(ChatJourney, TheBanAndTheDraftBelongToOneAccount) {
    SitDown();
    Game().Tap("chat");
    Game().Tap("chat_input");
    // No Enter follows, so this remains a draft. It has to survive closing the panel, leaving the
    // table and signing in again, whereas the history is emptied on leaving.
    Game().Type("half a thou");
    Game().Tap("close");
    Game().Wait(0.6s);
    Hear("hello");
    Leave();
    EXPECT_EQ(Chat().GetChatHistory(), "");

    Game().Server().Player().MutedUntil = Clock::UtcNow() + 1h;
    LogInAgain();
    EXPECT_TRUE(Chat().ChatBanned());
    // The mute came with the account at sign-in and was not earned in this run, so only the first
    // of the two checks reports a ban.
    EXPECT_FALSE(Chat().IsChatBannedThisSession());
    EXPECT_EQ(Chat().LastWrittenText(), "half a thou");

    // With the old account deleted, the next guest login gets another one, which must inherit
    // neither the ban nor the draft.
    Game().Server().Player().IsDeleted = true;
    LogInAgain();
    EXPECT_FALSE(Chat().ChatBanned());
    EXPECT_EQ(Chat().LastWrittenText(), "");
}

TEST_F(ChatJourney, TheWordListIsFetchedOnceForEachRevisionWithTheBundledOneToFallBackOn) {
    Game();
    const auto folder = DeviceServices::DataFolder();
    // Stands for the list of an earlier revision. Signing in has to fetch revision 2 and remove
    // this file.
    Files::Replace(folder / "argo_regexp_1.txt", "old");
    LogInAsGuest();
    Game().Wait(0.5s);
    EXPECT_TRUE(Chat().ContainsArgo("salak"));
    EXPECT_FALSE(exists(folder / "argo_regexp_1.txt"));
    EXPECT_TRUE(exists(folder / "argo_regexp_2.txt"));

    ProfanityFilter filter;
    // A word that only this file contains. Finding it proves that a revision already on the device
    // is read from there and not fetched again.
    Files::Replace(folder / "argo_regexp_2.txt", "turnip");
    filter.Load(2);
    EXPECT_TRUE(filter.ContainsArgo("turnip"));

    ExpectError("404");
    // The server has no revision 3 and answers 404, so the filter falls back on the bundled list,
    // which must still let an ordinary sentence through.
    filter.Load(3);
    Game().Wait(0.5s);
    EXPECT_TRUE(filter.ContainsArgo("şerefsiz"));
    EXPECT_FALSE(filter.ContainsArgo("sıkıldım, ama Kazakistan'da sık sık oynarız"));
}

TEST_F(ChatJourney, SwitchedOffChatDropsLinesButNotEmoji) {
    SitDown();
    Game().Tap("chat");
    Game().Tap("chat_settings");
    Game().Tap("table_chat");
    Game().Tap("close");
    Game().UntilClosed(ViewKey::Settings);
    // With the chat switched off, an incoming line is dropped altogether and not merely hidden:
    // the history stays empty.
    Hear("unheard");
    EXPECT_EQ(Chat().GetChatHistory(), "");

    Game().Tap("chat");
    Game().UntilText("Oyun içi sohbet şu anda kapalı.");
    Game().Tap("Selam!");
    Game().UntilText("Sohbet Kapalı");
    Game().Tap("TAMAM");
    Game().Tap("chat_emoji");
    Game().Tap("EmojiItem_1");
    EXPECT_TRUE(Game().Until([] { return OnTable("seat_emoji"); }));
    EXPECT_THAT(Sent("tb_14"), SizeIs(0));
}

TEST_F(ChatJourney, SpeechIsOfferedAsTextAndLeavingClosesTheMicrophone) {
    SitDown();
    ReadyTheMicrophone();
    Game().Tap("voice_chat");
    UntilRecogniserRests([] { OnTable("voice_chat")->GetInParent<TableVoiceChatButton>()->StopRecording(); });
    Game().UntilText("go forward ten meters");
    // The recognised words are only offered. Nothing goes out until "voice_send" is tapped.
    EXPECT_THAT(Sent("tb_14"), SizeIs(0));
    Game().Tap("voice_send");
    Game().Wait(0.2s);
    EXPECT_EQ(Sent("tb_14").at(0)["text"], "go forward ten meters");

    // A microphone that never delivers a sample, for recordings that must end without any speech.
    struct Silence : Microphone {
        std::vector<std::int16_t> Read() override { return {}; }
        void Stop() override {}
    };
    SoundManager::Instance()->Recognizer().SetMicrophone([](int) { return std::make_unique<Silence>(); });
    Game().Tap("voice_chat");
    // Nobody stops this recording; it has to end by itself within 10.5 s of game time. The next
    // one is ended by leaving the table instead, and in both cases OnFinished must still be
    // raised.
    UntilRecogniserRests([this] { Game().Wait(10.5s); });
    Game().Tap("voice_chat");
    UntilRecogniserRests([this] { Leave(); });
}

TEST_F(ChatJourney, TheTurnClosesThePanelAndALossOffersItsReactions) {
    SignedInTableControls().NextDeal = server::Deal::WinningFor(MySeat);
    JoinTable();
    Game().Tap("chat");
    Game().UntilText("Sıra sende.", 60s);
    Game().Wait(0.6s);
    EXPECT_FALSE(TableChat::IsVisible());

    SignedInTableControls().NextBotWin = server::TableControls::BotWin{};
    PlayTurn();
    Game().UntilText("Rövanş?", 90s);
    Game().Tap("Rövanş?");
    Game().Wait(0.3s);
    // One tap sends two things: the emoji at once and the text about a second later. After 0.3 s
    // only the emoji may be out, and after 1.3 s the text has followed.
    EXPECT_THAT(Sent("tb_16"), SizeIs(1));
    EXPECT_THAT(Sent("tb_14"), SizeIs(0));
    Game().Wait(1s);
    EXPECT_EQ(Sent("tb_14").at(0)["text"], "Rövanş?");
    EXPECT_FALSE(Game().FindButton("reaction"));
}

using GiftJourney = ChatJourney;

TEST_F(GiftJourney, GiftsArePaidForAndStayAtTheSeatsUntilTheTableIsLeft) {
    SitDown();
    const auto* user = UserManager::Instance();
    const std::int64_t before = user->Chips();
    Game().Tap("gift_1");
    Game().Until(ViewKey::Gifts);
    EXPECT_FALSE(Game().FindButton("send"));
    Game().Tap("gift_item_1");
    Game().Tap("send");
    Game().Wait(2s);
    EXPECT_EQ(user->Chips(), before - 50);
    // A seat that holds a gift swaps its "gift_1" button for "seat_gift_1", which opens the same
    // page.
    EXPECT_FALSE(Game().FindButton("gift_1"));

    Game().Tap("seat_gift_1");
    Game().Tap("gift_item_9");
    Game().Tap("send_all");
    Game().Wait(2s);
    // Gift 9 costs 500 for each seat and the sender's own is included: two bots and the player
    // make 1500, on top of the 50 already paid.
    EXPECT_EQ(user->Chips(), before - 50 - 3 * 500);
    EXPECT_EQ(GameManager::Instance()->FindPlayer(user->FbUid())->Chips, Game().Server().Player().Chips);
    EXPECT_TRUE(Game().FindButton("seat_gift_0"));

    Game().Tap("chat");
    Game().UntilText(" için Çay aldı.");
    EXPECT_TRUE(Game().Shows("Sistem: M-" + Game().Server().Player().Name + " masaya Baklava aldı."));
    Game().Tap("close");
    Game().Wait(0.6s);
    Leave();
    SitDown();
    EXPECT_TRUE(Game().FindButton("gift_0"));
}

TEST_F(GiftJourney, AGiftInFlightWhenTheGameStartsStillReachesItsSeat) {
    SitDown();
    const std::string me = UserManager::Instance()->FbUid();
    Push({{"_c", "tb_2"}, {"gift_id", 1}, {"send_fb_id", me}, {"recv_fb_id", me}});
    // A tenth of a second after the push the gift is still on its way, so there is nothing to
    // restore yet. The start of the game must put it on the seat at once.
    EXPECT_FALSE(GiftManager::Instance()->TryRestoreLastGift(me));
    GameManager::OnGameStarted.Raise();
    Game().Wait(0.1s);
    EXPECT_TRUE(Game().FindButton("seat_gift_0"));
}

TEST_F(GiftJourney, BlockedPlayersAndUnknownGiftsLeaveNoTrace) {
    const std::string pest = SitDown().PlayerAt(0)->UserId, me = UserManager::Instance()->FbUid();
    // The hook is static and can outlive this test's locals, so the id is captured by value.
    ChatManager::IsBlocked = [pest](const std::string& fbUid) { return fbUid == pest; };
    ExpectError("Invalid gift sent!");
    Hear("psst", 0, "Pest", pest);
    Push({{"_c", "tb_16"}, {"e_id", 1}, {"fb_id", pest}});
    EXPECT_FALSE(OnTable("seat_emoji"));
    Push({{"_c", "tb_2"}, {"gift_id", 1}, {"send_fb_id", pest}, {"recv_fb_id", me}});
    Push({{"_c", "tb_2"}, {"gift_id", 999}, {"send_fb_id", me}, {"recv_fb_id", me}});
    // A blocked player's gift to himself still lands on his own seat. Only his gift to the player
    // is ignored, and the unknown gift 999 is logged as an error.
    Push({{"_c", "tb_2"}, {"gift_id", 1}, {"send_fb_id", pest}, {"recv_fb_id", pest}});
    Game().Wait(1.5s);
    EXPECT_EQ(Chat().GetChatHistory(), "");
    EXPECT_FALSE(GiftManager::Instance()->TryRestoreLastGift(me));
    EXPECT_TRUE(GiftManager::Instance()->TryRestoreLastGift(pest));
}

TEST_F(GiftJourney, APackBoughtByAnotherPlayerOpensToItsAmount) {
    LogInAsGuest();
    const Json product =
        Json::parse(R"({"id":1,"name":"Pack","amount":777,"price":1,"price_label":"1","tier":1,"vip_points":0})");
    Push({{"_c", "us_47"}, {"buyer", "<b>Zeynep"}, {"current_chips", 1}, {"product", product}});
    Game().UntilText("<b>Zeynep");
    // Forgotten just before the box is opened, so that an "us_3" found at the end was sent by the
    // opening.
    ForgetSent();
    Game().Tap("close");
    Game().Until(ViewKey::Reward);
    Game().UntilText("777");
    Game().UntilClosed(ViewKey::GiftPurchaseReceived, 30s);
    EXPECT_FALSE(Sent("us_3").empty());
}

TEST_F(GiftJourney, PacksBoughtTogetherOpenOneAfterTheOther) {
    LogInAsGuest();
    const auto pack = [](int amount) {
        return Json{{"id", amount},       {"name", "Pack"}, {"amount", amount}, {"price", 1},
                    {"price_label", "1"}, {"tier", 1},      {"vip_points", 0}};
    };
    // Both packs arrive before either is opened, so the second has to queue. Its box may appear
    // only when the first pack's reward view has closed.
    Game().Server().Controls().Push({{"_c", "us_47"}, {"buyer", "Zeynep"}, {"product", pack(777)}});
    Game().Server().Controls().Push({{"_c", "us_47"}, {"buyer", "Mert"}, {"product", pack(888)}});
    Game().UntilText("Zeynep");
    Game().Wait(2s);
    Game().Tap("close");
    Game().UntilText("777");
    ASSERT_TRUE(Game().Until([&] { return Game().Shows("Mert"); }, 30s));
    EXPECT_FALSE(Game().IsOpen(ViewKey::Reward)) << "the next box waits for the chips to be collected";
    EXPECT_FALSE(Game().Shows("Zeynep"));
    Game().Wait(2s);
    Game().Tap("close");
    Game().UntilText("888");
    Game().UntilClosed(ViewKey::GiftPurchaseReceived, 30s);
}

TEST(GiftDataTest, TheServerCanNameOnlyABundledGiftPicture) {
    EXPECT_EQ(GiftData{.SpriteName = "tea"}.AssetPath(), "gifts/items/tea");
    // Only a bare name that matches a bundled picture gives a path. An unknown name, one with path
    // steps or one with an ending gives an empty path.
    for (const char* name : {"", "nothing", "../box", "../../common/chip", "/etc/passwd", "tea.svg#"}) {
        EXPECT_EQ(GiftData{.SpriteName = name}.AssetPath(), "") << name;
    }
}

}  // namespace
}  // namespace velmora
