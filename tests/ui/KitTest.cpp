/*
 * Drives the widget kit as a user does, by pointer, keyboard and wheel, and then reads the
 * widgets' state. The Kit tests work on the gallery sheet, which SetUp opens afresh and lets
 * settle; one of them also builds popups of its own on a separate canvas to measure their layout.
 * The ReadableText tests leave the gallery aside and walk through real popups over the lobby,
 * measuring the labels on screen. Positions come from the widgets' current rectangles, so they
 * hold after a resize.
 */
#include "core/LocaleManager.h"
#include "drive/Gallery.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "support/Journey.h"
#include "support/TestFiles.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Dropdown.h"

namespace velmora {
namespace {

class Kit : public Journey {
protected:
    void SetUp() override {
        Game();
        Sheet = Gallery::Open();
        Game().Wait(1s);
    }
    // The fraction runs across the widget's rectangle and may pass 1 to point outside it, as the
    // slider drag below does with a y of 3.
    static Vec2 PointOf(const Component* widget, Vec2 fraction = Anchor::Centre) {
        return Driver::ToWindow(widget->Object()->ScreenRect().At(fraction));
    }
    void Shortcut(char letter) { Game().Key({.Code = KeyCode::Character, .Character = letter, .Control = true}); }

    Gallery* Sheet = nullptr;
};

TEST_F(Kit, ControlsWorkByMouseAndKeyboard) {
    int clicks = 0;
    const auto primary = Sheet->Primary->OnClick.Subscribe([&] { ++clicks; });
    // Adding 100 makes a click on the locked button stand out from those on the primary one.
    const auto locked = Sheet->Locked->OnClick.Subscribe([&] { clicks += 100; });
    Game().Tap("HEMEN OYNA");
    Game().Tap(PointOf(Sheet->Locked));
    Game().Drag(PointOf(Sheet->Primary), PointOf(Sheet->Locked));
    Game().Key({KeyCode::Tab});
    Game().Key({KeyCode::Enter});
    // The tap on the label and the Enter after Tab make two. The tap on the locked button and the
    // drag that starts on one button and ends on the other must add nothing.
    EXPECT_EQ(clicks, 2);

    Game().Tap("check");
    EXPECT_TRUE(Sheet->Check->IsOn());
    // The pointer ends outside the slider's rectangle, so the drag has to go on following its x
    // there.
    Game().Drag(PointOf(Sheet->Stake), PointOf(Sheet->Stake, {0.74f, 3}));
    EXPECT_EQ(Sheet->Stake->Value(), 750);
    Game().Tap("dropdown");
    Game().Tap("Şanlıurfa");
    EXPECT_EQ(Sheet->City->Value(), 2);
}

TEST_F(Kit, AnInputEditsWholeCharactersAndKeepsAPasswordToItself) {
    // Six characters fit, so typing stops at "Çağrıı", before the emoji and the x. Backspace
    // leaves "Çağrı", three steps left with Shift select "ğrı", and cutting it leaves "Ça". Pasted
    // at the start, it gives "ğrıÇa". Counting bytes would go wrong here, as several of these
    // letters take two in UTF-8.
    Sheet->Name->SetCharacterLimit(6);
    Game().Tap("name");
    Game().Type("Çağrıı😀x");
    Game().Key({KeyCode::Backspace});
    for (int i = 0; i < 3; ++i) Game().Key({.Code = KeyCode::Left, .Shift = true});
    Shortcut('x');
    Game().Key({KeyCode::Home});
    Shortcut('v');
    EXPECT_EQ(Sheet->Name->Value(), "ğrıÇa");

    Game().Key({KeyCode::Tab});
    Game().Type("gizli");
    Shortcut('a');
    Shortcut('c');
    EXPECT_EQ(Sheet->Password->Value(), "gizli");
    // The clipboard still holds what was cut from the name, so copying from the password field
    // changed nothing.
    EXPECT_EQ(Engine::Clipboard(), "ğrı");
    EXPECT_TRUE(Game().Shows("•••••"));
}

TEST_F(Kit, AListScrollsWithoutTappingAndKeepsOnlyTheCellsInSight) {
    Game().Drag(PointOf(Sheet->Rows, {0.5f, 0.1f}), PointOf(Sheet->Rows, {0.5f, 0.9f}));
    const float released = Sheet->Rows->ScrollPosition();
    Game().Wait(3s);
    EXPECT_GT(Sheet->Rows->ScrollPosition(), released + 100) << "it coasts on";
    // The drag began and ended over rows, yet must not count as a tap on one.
    EXPECT_EQ(Sheet->TappedRow, -1);

    Game().Wheel(PointOf(Sheet->Rows), -5000);
    Game().Wait(1s);
    Game().Tap("Masa 1000");
    // Rows count from 0 while their labels count from 1.
    EXPECT_EQ(Sheet->TappedRow, 999);
    // Few cells exist even at row 1000, so the list has to reuse or drop those that scroll away.
    EXPECT_LT(Sheet->Rows->Content()->ChildCount(), 9);

    // A drag over 0.3 of the width is enough to move on by one card, which then comes to rest
    // centred in the list to within a pixel.
    Game().Drag(PointOf(Sheet->Cards, {0.7f, 0.5f}), PointOf(Sheet->Cards, {0.4f, 0.5f}));
    Game().Wait(1s);
    EXPECT_EQ(Sheet->Cards->Selected(), 1);
    EXPECT_NEAR(Sheet->Cards->Content()->Child(1)->ScreenPosition().x, Sheet->Cards->Object()->ScreenPosition().x, 1);
}

TEST_F(Kit, PicturesAndTextAreRasterisedOncePerSize) {
    const TempFolder folder;
    Game().Shot(folder.Path() / "first.png");
    // Read after the first shot, so that whatever the sheet needs at this size has been drawn and
    // counted.
    const int made = Renderer::TexturesMade();
    Game().Wait(0.2s);
    Game().Shot(folder.Path() / "second.png");
    EXPECT_EQ(Renderer::TexturesMade(), made);

    Game().Resize({1024, 768});
    const Bitmap picture = Renderer::Capture();
    // A new window size needs new textures, which also shows that the counter does move.
    EXPECT_GT(Renderer::TexturesMade(), made);
    const Vec2 onGold = PointOf(Sheet->Primary, {0.05f, 0.4f});
    // Pixels lie row by row, so the index is y times the width plus x.
    const auto pixel = picture.Pixels.at(static_cast<int>(onGold.y) * picture.Width + static_cast<int>(onGold.x));
    EXPECT_GT(pixel >> 16 & 255, 230u);
    EXPECT_LT(pixel & 255, 120u);
}

// The list's 30 rows of 60 come to 1800, far above either popup, so the sizes must come from the
// pinned or the fixed height and not from the rows. Pinned at 400, the list gives a frame of 524.
// In the popup fixed at 700 the list grows past its own 400 to 576, and the frame is 576 + 124 =
// 700.
TEST_F(Kit, AnAutoPopupFitsWhatItHoldsAPinnedListIncluded) {
    auto* canvas = Scene::Root()->AddChild("popups")->Add<Canvas>(5)->Object();
    const auto rows = [] {
        std::vector<kit::Node> rows;
        for (int row = 0; row < 30; ++row) rows.push_back(kit::Label(fmt::format("Satır {}", row)).Height(60));
        return rows;
    };
    struct Case {
        const char* Name;
        float PopupHeight;
        float ListHeight;
        /// The list's and the frame's, or none to leave the frame unchecked.
        float Expected;
    };
    // The frame's margins above and below its content are 124 together.
    for (const auto& [name, popupHeight, listHeight, expected] :
         {Case{"pinned", Auto, 400, 400}, Case{"fixed popup", 700, 400, 700 - 124}}) {
        // Null until the popup below is built, which points it at the list.
        ScrollView* list = nullptr;
        auto& root = *canvas->AddChild(name);
        const auto parts = kit::Popup(root, "Liste", {900, popupHeight}, kit::Scroll(list, rows()).Height(listHeight));
        Game().Wait(1s);
        EXPECT_NEAR(list->Object()->Size().y, expected, 0.5f) << name;
        EXPECT_NEAR(parts.Frame->Object()->Size().y, expected + 124, 0.5f) << name;
        EXPECT_NEAR(list->Object()->Size().x, 900 - 96, 0.5f) << name;
    }

    // Content with no height of its own still gives the frame its measure.
    Text* label = nullptr;
    const auto parts =
        kit::Popup(*canvas->AddChild("words"), "Söz", {900, Auto},
                   kit::Column{kit::Label(label, theme::Body, "bir"), kit::Plate(theme::Card, Auto, 300)});
    Game().Wait(1s);
    // The plate's 300 and the margins make 424. The label and the spacing must add something, but
    // less than 120.
    EXPECT_GT(parts.Frame->Object()->Size().y, 300 + 124);
    EXPECT_LT(parts.Frame->Object()->Size().y, 300 + 124 + 120);
}

// Measures text as it appears in the window, after all scaling, so a label fails whether its style
// is small or a parent shrinks it.
class ReadableText : public Journey {
protected:
    /// Opens each popup over the lobby in a 4:3 window, in both languages, and expects every label on screen to stand
    /// 12 pixels or more.
    void ExpectReadable(std::initializer_list<ViewKey> popups) {
        Game().EnterLobby();
        Game().Resize({1024, 768});
        for (const char* language : {LocaleManager::Turkish, LocaleManager::English}) {
            LocaleManager::Instance()->SetLanguage(language);
            for (const ViewKey popup : popups) {
                // The lobby is open already, so it is neither shown here nor hidden at the end of
                // the round.
                if (popup != ViewKey::Lobby) Game().Show(popup);
                // Long enough for the staggered entrances to settle at full size.
                Game().Wait(4s);
                // Covers all open views, so the lobby behind a popup is measured again along with
                // it.
                for (const View* view : ViewManager::Instance()->OpenViews()) {
                    for (const Text* text : view->Object()->GetAllInChildren<Text>()) {
                        if (!text->Object()->IsActive() || text->Plain().empty() || text->Style().Face == Font::Icons) {
                            continue;
                        }
                        // A style size of 24 under a scale of 0.5 gives 12, which just passes. A
                        // scale of zero draws nothing and is skipped below.
                        const float pixels = text->Style().Size * text->Object()->LocalToScreen().Scale().y;
                        if (pixels > 0) EXPECT_GE(pixels, 12) << text->Plain() << " in " << ToString(view->Key());
                    }
                }
                // A popup that is no longer open by now has nothing to hide. Otherwise the next
                // one waits until this one has gone.
                if (popup != ViewKey::Lobby && ViewManager::Instance()->IsOpen(popup)) {
                    ViewManager::Instance()->GetView(popup)->Hide();
                    Game().UntilClosed(popup);
                }
            }
        }
    }
};

// In the narrowest window the game holds, every label of the lobby and of popups over it stays 12 pixels or more.
TEST_F(ReadableText, NoLabelFallsBelowTwelvePixelsInA4To3Window) {
    ExpectReadable({ViewKey::Lobby, ViewKey::Settings, ViewKey::Xp, ViewKey::CreateTable});
}

TEST_F(ReadableText, NoLabelOfTheAccountSocialAndLeagueScreensFallsBelowTwelvePixels) {
    ExpectReadable({ViewKey::SelectAvatar,
                    ViewKey::UpdateUsername,
                    ViewKey::ChooseCity,
                    ViewKey::SaveProgress,
                    ViewKey::WatchAndEarn,
                    ViewKey::Challenges,
                    ViewKey::ChestOpen,
                    ViewKey::ChestRules,
                    ViewKey::Disconnected,
                    ViewKey::DailyBonus,
                    ViewKey::AdminPanel,
                    ViewKey::Test,
                    ViewKey::EventDetails,
                    ViewKey::SendFeedback,
                    ViewKey::InvitePlayers,
                    ViewKey::TableFriends,
                    ViewKey::Friends,
                    ViewKey::FriendNotification,
                    ViewKey::FriendRequest,
                    ViewKey::IncomingInvitation,
                    ViewKey::GiftPurchaseReceived,
                    ViewKey::Gifts,
                    ViewKey::Inbox,
                    ViewKey::HallOfFame,
                    ViewKey::Leaderboard,
                    ViewKey::LeagueLeaderboard,
                    ViewKey::LeagueResult,
                    ViewKey::LeagueSummary,
                    ViewKey::WelcomeToLeagues});
}

}  // namespace
}  // namespace velmora
