/*
 * Plays a guest through the settings, feedback, radio and rating screens of a running game and
 * checks what the taps leave behind. A test signs in, opens a screen by its ViewKey, taps controls
 * by name, then looks at the managers, the stored record, the prefs or the requests the local
 * server received. The fixture gives the game a data folder of its own, where a test can put a
 * settings record or read the one written on closing. Whatever the game has to find at its start
 * must be in place before SignIn().
 */
#include <fstream>
#include <sstream>

#include "core/DeviceServices.h"
#include "core/RatingManager.h"
#include "core/StorageManager.h"
#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "core/storage/SettingsData.h"
#include "local_server/LocalServer.h"
#include "model/account/UserManager.h"
#include "model/chat/ChatManager.h"
#include "model/friends/FriendManager.h"
#include "model/radio/RadioManager.h"
#include "screens/settings/SettingsPlaces.h"
#include "support/Journey.h"
#include "support/TestFiles.h"

namespace velmora {
namespace {

using testing::ElementsAre;

/// Outlives the game, which still writes to it as it quits.
struct OwnDataFolder {
    TempFolder Folder;
};

// Bases are built in the order listed and destroyed in reverse, so the folder exists before
// Journey and is removed after it. Swapping the two would delete the folder while the game could
// still write to it.
class SettingsJourney : protected OwnDataFolder, public Journey {
protected:
    void SetUp() override { Options.DataDir = Folder.Path(); }

    Driver& SignIn() {
        LogInAsGuest();
        Game().Wait(3s);
        return Game();
    }

    void Open(ViewKey key) {
        Game().Show(key);
        Game().Wait(1s);
    }

    void Close(ViewKey key) {
        Game().Back();
        Game().UntilClosed(key);
    }

    // Typing adds to what the input already holds, so two calls for one input join their texts.
    void Fill(std::string_view input, std::string_view text) {
        Game().Tap(input);
        Game().Type(text);
    }

    // Works out the sum on the screen and taps the button bearing the result shifted by offBy: for
    // "7 x 8 = ?", 0 taps "56" and -2 taps "54". A wrong answer must be among the numbers offered,
    // or there is no button to tap.
    void AnswerTheSum(std::string_view question, int offBy) {
        Game().UntilText(question);
        for (const auto& text : Game().Texts()) {
            int a = 0, b = 0;
            // The sum is looked for after the first line break. Without one, find() gives npos and
            // adding one wraps to zero, so the whole text is tried.
            if (std::sscanf(text.substr(text.find('\n') + 1).c_str(), "%d x %d = ?", &a, &b) != 2) continue;
            Game().Tap(std::to_string(a * b + offBy));
            return Game().UntilClosed(ViewKey::Alert);
        }
        FAIL() << "no sum was asked";
    }

    std::filesystem::path SettingsFile() const { return Folder.Path() / "SharedData.bin"; }
};

TEST_F(SettingsJourney, SwitchesActAtOnceAndAreWrittenOnClosing) {
    auto& game = SignIn();
    // With the file gone, its absence after a visit without taps shows that closing writes nothing
    // when nothing changed.
    std::filesystem::remove(SettingsFile());
    Open(ViewKey::Settings);
    Close(ViewKey::Settings);
    EXPECT_FALSE(exists(SettingsFile()));

    Open(ViewKey::Settings);
    // Sound is tapped twice and ends where it began, so the record expected below does not list
    // SoundFx. English is tapped last, and the labels must change while the screen is still open.
    for (const char* name : {"music", "sound", "sound", "table_invites", "table_chat", "english"}) game.Tap(name);
    EXPECT_FALSE(SoundManager::Instance()->IsMusicEnabled());
    EXPECT_TRUE(game.Shows("Sound effects"));
    EXPECT_FALSE(exists(SettingsFile()));
    Close(ViewKey::Settings);

    std::ostringstream written;
    written << std::ifstream(SettingsFile(), std::ios::binary).rdbuf();
    EXPECT_EQ(SharedSettingsData::Deserialize(written.str()),
              (SharedSettingsData{.Music = false, .TableInvitesEnabled = false, .TableChatEnabled = false}));
    // Letting go of the prefs object makes the next read use what was stored, not what was held in
    // memory.
    DeviceServices::Prefs.Replace(nullptr);
    EXPECT_EQ(DeviceServices::Prefs->GetString("lang"), "English");
}

TEST_F(SettingsJourney, TheManagersTakeTheSwitchesAtStartAndAtOnceWhenFlipped) {
    const SharedSettingsData allOff{.SoundFx = false,
                                    .Music = false,
                                    .FriendRequests = false,
                                    .Vibration = false,
                                    .TableInvitesEnabled = false,
                                    .TableChatEnabled = false};
    std::ofstream(SettingsFile(), std::ios::binary) << allOff.Serialize();
    struct Acting {
        const char* Name;
        std::function<bool()> IsOn;
    };
    // FriendManager reports the opposite, disabled, so its answer is negated and true means on in
    // every row.
    const std::vector<Acting> acting{
        {"sound", [] { return SoundManager::Instance()->IsSoundFXEnabled(); }},
        {"music", [] { return SoundManager::Instance()->IsMusicEnabled(); }},
        {"vibration", [] { return VibrationManager::Instance()->IsVibrationsEnabled(); }},
        {"table_chat", [] { return ChatManager::Instance()->IsTableChatEnabled(); }},
        {"friend_requests", [] { return !FriendManager::Instance()->AreFriendRequestsDisabled(); }},
    };
    auto& game = SignIn();
    for (const auto& [name, isOn] : acting) EXPECT_FALSE(isOn()) << name << " at the start";

    Open(ViewKey::Settings);
    for (const auto& [name, isOn] : acting) {
        game.Tap(name);
        // Friend requests are read from the record, which is written when the settings close.
        if (name != std::string_view("friend_requests")) EXPECT_TRUE(isOn()) << name << " when flipped";
    }
    Close(ViewKey::Settings);
    for (const auto& [name, isOn] : acting) EXPECT_TRUE(isOn()) << name << " once closed";
}

// A feature's switch, registered here before the game builds its screens, as a feature's own file does at start-up.
TEST_F(SettingsJourney, AFeaturesSwitchTakesItsPlaceAndIsKeptUnderItsKey) {
    // The switch registers when this line runs, so it has to come before SignIn(). Being static,
    // it outlives the test body, after which the game may still refer to it.
    static const SettingsSwitch Clock(70, {.Name = "table_clock",
                                           .Icon = "schedule",
                                           .Label = Localised("Masa saati"),
                                           .Key = "table_clock",
                                           .IsOnByDefault = false});
    auto& game = SignIn();
    Open(ViewKey::Settings);
    const auto sound = game.FindButton("sound").value();
    const auto chat = game.FindButton("table_chat").value();
    const auto clock = game.FindButton("table_clock").value();
    EXPECT_NEAR(clock.Point.x, sound.Point.x, 1) << "the first of a new row";
    EXPECT_GT(clock.Point.y, chat.Point.y);
    EXPECT_FALSE(Clock.IsOn());

    game.Tap("table_clock");
    game.Tap("music");
    Close(ViewKey::Settings);
    DeviceServices::Prefs.Replace(nullptr);
    EXPECT_EQ(DeviceServices::Prefs->GetInt("table_clock", -1), 1);
    EXPECT_TRUE(Clock.IsOn());
    EXPECT_FALSE(StorageManager::Instance()->SharedSettings()->Music) << "the device's switches are kept as before";

    Open(ViewKey::Settings);
    game.Tap("table_clock");
    Close(ViewKey::Settings);
    EXPECT_FALSE(Clock.IsOn());
}

TEST_F(SettingsJourney, ScriptsNameTheLanguageByItsCode) {
    auto& game = SignIn();
    // The order counts: Turkish comes second and is therefore the language left in the prefs,
    // stored by name and not as "tr".
    for (const auto& [code, playNow] : {std::pair{"en", "PLAY NOW"}, std::pair{"tr", "HEMEN OYNA"}}) {
        EXPECT_TRUE(game.Execute(std::string("language ") + code).at("ok"));
        game.Wait(0.1s);
        EXPECT_TRUE(game.Shows(playNow)) << code;
    }
    EXPECT_EQ(DeviceServices::Prefs->GetString("lang"), "Turkish");
}

TEST_F(SettingsJourney, StoredSwitchesHoldInTheNextRun) {
    std::ofstream(SettingsFile(), std::ios::binary)
        << SharedSettingsData{.SoundFx = false, .Vibration = false}.Serialize();
    std::vector<std::string> played;
    // Subscribed before SignIn() so that clips played at the start are caught too. Music stays on
    // in this record, so its clip is taken out before the list is expected to be empty.
    const auto listening = Audio::OnPlayed.Subscribe([&](const std::string& clip) { played.push_back(clip); });
    auto& game = SignIn();
    Open(ViewKey::Settings);
    game.Tap("vibration");
    Close(ViewKey::Settings);

    std::erase(played, "music");
    EXPECT_THAT(played, ElementsAre());
    EXPECT_EQ(StorageManager::Instance()->SharedSettings(), SharedSettingsData{.SoundFx = false});
}

TEST_F(SettingsJourney, LoggingOutTakesAYes) {
    auto& game = SignIn();
    Open(ViewKey::Settings);
    game.Tap("facebook_login");
    game.Tap("HAYIR");
    game.UntilClosed(ViewKey::Alert);
    EXPECT_TRUE(UserManager::Instance()->IsAuthorizedAsGuest());
    game.Tap("logout");
    game.Tap("EVET");
    game.UntilClosed(ViewKey::Settings);
    EXPECT_FALSE(UserManager::Instance()->IsAuthorizedAsGuest());
}

TEST_F(SettingsJourney, DeletingTheAccountTakesTwoRightAnswers) {
    auto& game = SignIn();
    game.Server().Controls().Withhold("us_34");
    Open(ViewKey::Settings);
    game.Tap("delete_account");
    AnswerTheSum("GERİ ALINAMAZ", -2);
    game.Wait(2s);
    EXPECT_FALSE(game.IsOpen(ViewKey::Alert));

    // Both passes answer the first sum rightly. The first pass misses the second sum by 2, and the
    // check at the top of the next pass shows that no us_34 went out. The second pass gets both
    // right and accounts for the single request.
    for (const int offBy : {-2, 0}) {
        EXPECT_TRUE(Sent("us_34").empty());
        game.Tap("delete_account");
        AnswerTheSum("GERİ ALINAMAZ", 0);
        AnswerTheSum("HATIRLATMA", offBy);
    }
    EXPECT_EQ(Sent("us_34").size(), 1u);
}

TEST_F(SettingsJourney, FeedbackNeedsFiveLettersAndGoesOutOnceAMinute) {
    auto& game = SignIn();
    Open(ViewKey::SendFeedback);
    game.Tap("Giriş Problemleri");
    game.UntilText("GİRİŞ PROBLEMLERİ");
    // Four letters once trimmed, but eight bytes in UTF-8, so a minimum of five counted in bytes
    // would let it through. The later "var " is added to it, and the trimmed whole, "çöğü var", is
    // long enough.
    Fill("details", "  çöğü ");
    game.Tap("send");
    game.UntilText("Lütfen bildiriminizi detaylandırın.");
    game.Tap("TAMAM");
    game.UntilClosed(ViewKey::Alert);
    Fill("details", "var ");
    Fill("email", " a@b.c ");
    game.Tap("send");
    game.UntilClosed(ViewKey::SendFeedback);

    const auto sent = Sent("us_15");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at("message"), "çöğü var");
    EXPECT_EQ(sent[0].at("email"), "a@b.c");
    EXPECT_EQ(sent[0].at("category"), "CantSignIn");

    // The first pass falls within the minute after sending and finds a notice instead of the
    // button. Its wait of 60 seconds lets that minute run out for the second pass.
    for (const bool allowed : {false, true}) {
        Open(ViewKey::SendFeedback);
        game.Tap("Diğer");
        game.Wait(1s);
        EXPECT_EQ(game.FindButton("send").has_value(), allowed);
        EXPECT_NE(game.Shows("bir dakika"), allowed);
        Close(ViewKey::SendFeedback);
        game.Wait(60s);
    }
}

TEST_F(SettingsJourney, ProfaneFeedbackGoesOutMarked) {
    auto& game = SignIn();
    Open(ViewKey::SendFeedback);
    game.Tap("Diğer");
    Fill("details", "aptal oyun");
    game.Tap("send");
    game.UntilClosed(ViewKey::SendFeedback);
    EXPECT_EQ(Sent("us_15").at(0).at("message"), "ARGO: aptal oyun");
}

TEST_F(SettingsJourney, AMissingPurchaseHasAFormOfItsOwn) {
    auto& game = SignIn();
    Open(ViewKey::SendFeedback);
    game.Tap("Oyuncu Şikayeti");
    game.Tap("TAMAM");
    game.Tap("Satın almam yüklenmedi");
    Fill("product", " Çip paketi ");
    Fill("receipt", "GPA.1");
    game.Tap("send");
    game.UntilText("Bildirimin en kısa sürede incelenecek.");

    const auto sent = Sent("us_15");
    ASSERT_EQ(sent.size(), 1u);
    // The trimmed fields and the chosen topic are joined into one message. Sending it uses up the
    // same allowance as ordinary feedback, as CanSendFeedback() shows below.
    EXPECT_EQ(sent[0].at("message"), "Satın almam yüklenmedi.\nProduct: <b>Çip paketi</b>\nReceipt: <b>GPA.1</b>");
    EXPECT_EQ(sent[0].at("category"), "ShopPurchaseProblem");
    EXPECT_FALSE(UserManager::Instance()->CanSendFeedback());
    EXPECT_FALSE(game.IsOpen(ViewKey::SendFeedback));
}

TEST_F(SettingsJourney, TheRadioResumesItsStationTellsTheServerAndPlaysOnWhenClosed) {
    auto& game = SignIn();
    StorageManager::Instance()->SaveLastRadioState("Radyo Fasıl", 0.755f);
    Open(ViewKey::RadioPlayer);
    EXPECT_TRUE(game.Shows("Radyo Fasıl"));
    EXPECT_THAT(game.Texts(), testing::Contains("75"));

    // Five taps lead to four messages. The first "previous" comes while nothing plays and moves to
    // Velmora FM unannounced; "play" reports that station, the next "previous" reports Gece
    // Ezgileri, and "pause" and "play" report it as off and on. Buttons lock after a tap, hence
    // the wait before the next one.
    for (const char* button : {"previous", "play", "previous", "pause", "play"}) {
        game.Tap(button);
        game.Frame();
        EXPECT_FALSE(game.FindButton("next")) << "locked after " << button;
        game.Wait(2s);
    }
    std::vector<std::string> told;
    for (const auto& request : Sent("us_29"))
        told.push_back(request.at("is_playing").dump() + request.at("station").dump());
    EXPECT_THAT(told, ElementsAre(R"(true"Velmora FM")", R"(true"Gece Ezgileri")", R"(false"Gece Ezgileri")",
                                  R"(true"Gece Ezgileri")"));

    // The tap lands in the middle of the slider, so about 0.5 replaces the 0.755 stored above. The
    // tap near the corner then closes the player while the stream goes on.
    game.Tap("volume");
    game.Tap(Vec2{20, 20});
    game.UntilClosed(ViewKey::RadioPlayer);
    EXPECT_TRUE(RadioManager::Instance()->IsStreaming());
    EXPECT_EQ(StorageManager::Instance()->UserSettings()->LastSelectedRadioStation, "Gece Ezgileri");
    EXPECT_NEAR(StorageManager::Instance()->UserSettings()->LastRadioVolume, 0.5, 0.02);
}

TEST_F(SettingsJourney, ADeadStationBringsThePlayButtonBack) {
    auto& game = SignIn();
    // The live route now answers with nothing, so the stream cannot start. The server hears of the
    // attempt once, and the failure sends no second message.
    game.Server().Web().Route("/radio/live/", [](const std::string&) { return std::nullopt; });
    Open(ViewKey::RadioPlayer);
    game.Tap("play");
    game.Wait(2s);
    EXPECT_TRUE(game.FindButton("play"));
    EXPECT_EQ(Sent("us_29").size(), 1u);
}

TEST_F(SettingsJourney, OnlyAHappyPlayerIsSentToTheStore) {
    ReviewKit::Settings.InitialPrompt = {.MinHours = -1, .MinLaunches = 0};
    auto& game = SignIn();
    ASSERT_TRUE(RatingManager::Instance()->AreConditionsMet());
    Open(ViewKey::RateUs);
    game.Tap("send");
    game.UntilText("Lütfen 1 ile 5 arası bir yıldız seçin.");
    // The last star tapped counts: 3 replaces 5, and the view closes without a further question.
    // Four stars in the second round bring up the alert that leads to the store.
    for (const char* button : {"star_5", "star_3", "send"}) game.Tap(button);
    game.UntilClosed(ViewKey::RateUs);
    EXPECT_FALSE(game.IsOpen(ViewKey::Alert));

    Open(ViewKey::RateUs);
    for (const char* button : {"star_4", "send", "PUAN VER"}) game.Tap(button);
    game.UntilClosed(ViewKey::Alert);
    const auto state = Json::parse(DeviceServices::Prefs->GetString("custom_rma_state"));
    EXPECT_EQ(state.at("m_versionLastRated"), DeviceServices::AppVersion());
}

}  // namespace
}  // namespace velmora
