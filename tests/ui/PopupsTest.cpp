/*
 * Tests how alerts, toasts, pages and the loader share the screen: who waits for whom, who
 * replaces whom, and where a toast may stand. The order tests ask for several at once or in the
 * middle of a fade, then check what is shown at chosen moments, so the lengths of their waits
 * matter. The placement tests let everything settle, then compare the screen rectangles of named
 * parts in windows of several shapes. Those names have to match the ones in the views.
 */
#include "core/Localisation.h"
#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class Popups : public Journey {
protected:
    // Calls Game() before asking for the instance, so a test may begin with Views().
    ViewManager& Views() {
        Game();
        return *ViewManager::Instance();
    }
};

TEST_F(Popups, AnAlertAskedForWhileOneIsOpenOrFadingIsShownAfterIt) {
    int declined = 0;
    // The second alert is asked for while this one is open, the third from this one's own decline
    // handler. They must appear in that order, "yasak" before "son".
    Views().Alert("Bir", "ilk", "EVET", nullptr, "HAYIR", [&] {
        ++declined;
        Views().Alert("Üç", "son");
    });
    Views().AlertUnclosable("İki", "yasak");
    Game().Wait(1s);
    // The point is kept so that the second tap lands on the same spot while the alert is fading.
    // The handler must still run only once.
    const Vec2 decline = Game().FindButton("HAYIR").value().Point;
    Game().Tap(decline);
    Game().Tap(decline);
    EXPECT_EQ(declined, 1);

    Game().UntilText("yasak");
    Game().Wait(1s);
    // Back must leave the unclosable alert standing; OK is what ends it. The last alert, an
    // ordinary one, does close on Back.
    Game().Back();
    Game().Wait(1s);
    EXPECT_FALSE(Game().FindButton("decline"));
    Game().Tap("OK");

    Game().UntilText("son");
    Game().Wait(1s);
    Game().Back();
    Game().UntilClosed(ViewKey::Alert);
}

TEST_F(Popups, ToastsTakeTurnsAndNoneIsLostOrCutShort) {
    Views().Toast("bir");
    Views().Toast("iki");
    Game().Wait(1s);
    EXPECT_TRUE(Game().Shows("bir"));
    Game().Tap("close_toast");
    // By now 2.8 seconds have passed since the first toast was asked for, but only 1.8 since it
    // was closed and the second could begin.
    Game().Wait(1.8s);
    EXPECT_TRUE(Game().Shows("iki")) << "the first toast's timer must not end it";

    Game().Wait(0.3s);
    Views().Toast("üç");  // In mid-fade.
    Game().Wait(1.8s);
    EXPECT_TRUE(Game().Shows("üç"));
    // The third toast has had its own time by now, and has to go within another second.
    Game().UntilClosed(ViewKey::Toast, 1s);

    Views().GameToast("masa yok");
    Views().TestToast("deneme");
    // No table has been joined, and neither call may open a view here.
    EXPECT_FALSE(Game().IsOpen(ViewKey::GameToast) || Game().IsOpen(ViewKey::Toast));
}

/// Wholly outside the frame, or wholly inside it and clear of its border.
bool ClearOfBorder(const Rect& toast, const Rect& frame) {
    constexpr float Gap = 4;
    // Both axes have to keep the gap: in a frame from 0 to 100, a toast from 4 to 96 is inside,
    // while one that starts at 3 is not.
    const bool isInside = glm::all(glm::greaterThanEqual(toast.Min, frame.Min + Gap)) &&
                          glm::all(glm::lessThanEqual(toast.Max(), frame.Max() - Gap));
    return toast.Intersect(frame).IsEmpty() || isInside;
}

// Above a small popup, beside a large one in a wide window, above a large one beside its title, or else inside it;
// never over a popup's title or border.
TEST_F(Popups, AToastOverAPopupLeavesItsTitleAndBorderClear) {
    Game().EnterLobby();
    // These are 16:9, 4:3 and 20:9, all of the same height, so only the room at the sides changes.
    for (const Vec2 size : {Vec2{1920, 1080}, Vec2{1440, 1080}, Vec2{2400, 1080}}) {
        Game().Resize(size);
        for (const ViewKey popup : {ViewKey::Settings, ViewKey::Friends, ViewKey::RamadanRewards}) {
            // A popup without a sample maker is shown with an empty value.
            const auto& sample = ViewEntry::All().at(popup)->MakeSample;
            Views().Show(popup, sample ? sample() : std::any{});
            Game().Wait(1s);
            Views().Toast("bir");
            Game().Wait(1s);
            const auto rectOf = [](ViewKey key, std::string_view name) {
                return ViewManager::Instance()->GetView(key)->Object()->Find(name)->ScreenRect();
            };
            const Rect toast = rectOf(ViewKey::Toast, "close_toast");
            EXPECT_TRUE(toast.Intersect(rectOf(popup, "title_plate")).IsEmpty()) << ToString(popup) << size.x;
            EXPECT_TRUE(ClearOfBorder(toast, rectOf(popup, "frame"))) << ToString(popup) << size.x;
            EXPECT_TRUE(toast.Intersect(rectOf(popup, "frame")).IsEmpty()) << ToString(popup) << size.x;
            // The toast and the popup are both closed before the next round, so a toast is placed
            // against one popup at a time.
            Game().Tap("close_toast");
            Views().GetView(popup)->Hide();
            Game().UntilClosed(ViewKey::Toast, 1s);
        }
    }
}

// What stands out of a row or a picture still lies within its popup, and within the list it is in.
TEST_F(Popups, WhatReachesOutOfAPartStaysInsideThePopup) {
    Game().EnterLobby();
    const auto rectOf = [](ViewKey key, std::string_view name) {
        return ViewManager::Instance()->GetView(key)->Object()->Find(name)->ScreenRect();
    };
    const auto inside = [](const Rect& part, const Rect& whole) {
        constexpr float Rounding = 0.01f;
        // The allowance absorbs float error where edges coincide: a part that begins 0.005 before
        // the whole still counts as inside.
        return glm::all(glm::greaterThanEqual(part.Min + Rounding, whole.Min)) &&
               glm::all(glm::lessThanEqual(part.Max(), whole.Max() + Rounding));
    };
    for (const Vec2 size : {Vec2{1920, 1080}, Vec2{1440, 1080}, Vec2{2400, 1080}}) {
        Game().Resize(size);
        // Texts differ in length between the languages, which can move or widen the parts being
        // measured.
        for (const char* language : {"Turkish", "English"}) {
            Localisation::SetLanguage(language);
            Views().Show(ViewKey::PiggyBank);
            Game().Wait(1s);
            EXPECT_TRUE(inside(rectOf(ViewKey::PiggyBank, "minimum"), rectOf(ViewKey::PiggyBank, "frame")))
                << size.x << language;
            Views().GetView(ViewKey::PiggyBank)->Hide();

            Views().Show(ViewKey::HallOfFame);
            Game().Wait(1s);
            EXPECT_TRUE(inside(rectOf(ViewKey::HallOfFame, "crown"), rectOf(ViewKey::HallOfFame, "rankings")))
                << size.x << language;
            Views().GetView(ViewKey::HallOfFame)->Hide();
            Game().Wait(1s);
        }
    }
}

// Over the bare table a toast stands under the table toast, whichever came first.
TEST_F(Popups, AToastAtTheTableLeavesTheTableToastClear) {
    Game().EnterLobby();
    Game().Tap("play_now");
    Game().Until(ViewKey::Table);
    const auto rectOf = [](ViewKey key, std::string_view name) {
        return ViewManager::Instance()->GetView(key)->Object()->Find(name)->ScreenRect();
    };
    // Both orders are tried, since whichever toast comes second finds the other already in place.
    for (const bool tableToastFirst : {true, false}) {
        if (tableToastFirst) Views().GameToast("Sıra sende");
        Views().Toast("bir");
        if (!tableToastFirst) Views().GameToast("Sıra sende");
        Game().Wait(0.5s);
        // Both must be up at once, or there would be no pair of rectangles to compare.
        ASSERT_TRUE(Game().IsOpen(ViewKey::GameToast) && Game().IsOpen(ViewKey::Toast));
        EXPECT_TRUE(
            rectOf(ViewKey::Toast, "close_toast").Intersect(rectOf(ViewKey::GameToast, "table_toast")).IsEmpty())
            << tableToastFirst;
        Game().Tap("close_toast");
        Game().UntilClosed(ViewKey::Toast, 1s);
        // The table toast is left to run out by itself, so the next round starts with neither on
        // screen.
        Game().UntilClosed(ViewKey::GameToast, 3s);
    }
}

// The reward popup draws its own look; its title stays readable under a toast too.
TEST_F(Popups, AToastOverTheRewardPopupLeavesItsTitleClear) {
    Game().EnterLobby();
    // The rectangles are read two seconds later, so the popup has to stay open without being
    // collected.
    Views().Show(ViewKey::Reward, RewardViewExtras{.Rewards = {{RewardCurrency::Chip, 1000}}, .AutoCollect = false});
    Game().Wait(1s);
    Views().Toast("bir");
    Game().Wait(1s);
    const auto rectOf = [](ViewKey key, std::string_view name) {
        return ViewManager::Instance()->GetView(key)->Object()->Find(name)->ScreenRect();
    };
    EXPECT_TRUE(rectOf(ViewKey::Toast, "close_toast").Intersect(rectOf(ViewKey::Reward, "title_plate")).IsEmpty());
}

TEST_F(Popups, APageReplacesPagesAndLeavesPopupsUntilARestart) {
    // Announced before the call that logs it, the Show of the unassigned key below.
    ExpectError("key is not assigned. Unassigned");
    // Declared before the subscription that captures it by reference, so it is destroyed after it.
    std::vector<ViewKey> hidden;
    Views().ShowLoader("bekle");
    const auto listening = View::OnViewHidden.Subscribe([&](ViewKey key) { hidden.push_back(key); });
    Views().Show(ViewKey::Unassigned);
    Views().Show(ViewKey::Login);
    // Showing the login page hides a login page that was already up, while the loader stays on
    // top.
    EXPECT_THAT(hidden, testing::Contains(ViewKey::Login));
    EXPECT_THAT(Game().Views(), testing::ElementsAre("Login", "Loader"));

    Game().Wait(1s);
    Views().HideLoader();
    Game().Wait(0.3s);
    // The loader is asked for again 0.3 seconds after it was told to hide. The earlier hide must
    // not take the new text down later.
    Views().ShowLoader("yine");
    Game().Wait(2s);
    EXPECT_TRUE(Game().Shows("yine"));

    // Showing a page left the loader alone, but a restart clears it too.
    Views().Restart();
    EXPECT_THAT(Game().Views(), testing::ElementsAre("Login"));
}

}  // namespace
}  // namespace velmora
