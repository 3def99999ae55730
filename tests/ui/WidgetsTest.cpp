/*
 * Plays the widgets inside a running game: the fixture opens the gallery sheet, and the tests add
 * nodes to it, tap by name, label or point, let game time pass and read the state back. The waits
 * are chosen against the length of each animation, so a changed duration shows up here as a wrong
 * value. The CurrencyFlight tests at the end build on the same fixture and also record the id of
 * each currency animation that finishes.
 */
#include "core/Helpers.h"
#include "core/Localisation.h"
#include "core/StorageManager.h"
#include "drive/WidgetGallery.h"
#include "engine/draw/Renderer.h"
#include "model/account/UserManager.h"
#include "platform/Device.h"
#include "screens/common/CurrencyAddedView.h"
#include "screens/common/UserGemContainer.h"
#include "support/Journey.h"
#include "ui/LayoutAdapters.h"
#include "ui/SceneHelpers.h"
#include "ui/ViewManager.h"
#include "ui/animation/PageAnimation.h"
#include "ui/effects/LightEffects.h"
#include "ui/effects/MotionEffects.h"
#include "ui/widgets/ButtonBehaviours.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/GenericRewardItem.h"

namespace velmora {
namespace {

using testing::ElementsAre;

class Widgets : public Journey {
protected:
    void SetUp() override {
        // The result is dropped; the call is there so that the game is up before the gallery opens
        // in it.
        Game();
        Sheet = WidgetGallery::Open();
        Game().Wait(1s);
    }
    // Builds the node as a child of the open sheet, so hiding the sheet hides it too.
    SceneObject* Add(const kit::Node& node) { return kit::Build(*Sheet->Object(), node); }

    WidgetGallery* Sheet = nullptr;
};

TEST_F(Widgets, TabsRememberOnlyTappedSelectionsAndTogglesStayOneChoice) {
    auto* tabs = Sheet->Tabs;
    const std::vector pages{Add(kit::Box{}), Add(kit::Box{}), Add(kit::Box{})};
    tabs->SetContents(pages);
    std::vector<int> raised;
    const auto listening = tabs->OnSelectedTabChanged.Subscribe([&](int index) { raised.push_back(index); });
    Game().Tap("tab_1");
    Game().Tap("tab_2");
    // Both steps back lead to tab 1: the first was no tap, so it leaves what is remembered as it
    // was.
    tabs->SelectPreviousIndex();
    tabs->SelectPreviousIndex();
    Game().Tap("tab_1");
    tabs->SetSelectedIndex(0);
    tabs->SelectPreviousIndex();
    // Seven calls raise six events. The taps give 1 and 2 and the first step back 1; the second
    // step back and the tap on the tab already open give one more 1 between them; then come 0 and,
    // from the last step back, 1 again.
    EXPECT_THAT(raised, ElementsAre(1, 2, 1, 1, 0, 1));
    EXPECT_TRUE(!pages[0]->IsActive() && pages[1]->IsActive() && !pages[2]->IsActive());

    Game().Tap("Eşli");
    // The second tap lands on the choice that is already on, which has to stay on rather than
    // leave nothing chosen.
    Game().Tap("Eşli");
    EXPECT_FALSE(Sheet->Choices[0]->IsOn());
    EXPECT_TRUE(Sheet->Choices[1]->IsOn());
}

TEST_F(Widgets, AMarkerGoesForGoodAndLinksAndCopyingWork) {
    ASSERT_TRUE(Game().Shows("YENİ"));
    Game().Tap("radio");
    // A second button gets a fresh marker for the same feature, so the check below covers both the
    // marker that was tapped away and one built afterwards.
    Add(kit::IconButton("radio").Children({kit::UnseenMarker(GameFeature::Radio)}));
    Game().Wait(0.1s);
    EXPECT_FALSE(Game().Shows("YENİ"));

    Game().Tap("content_copy");
    EXPECT_EQ(GameExtensions::ClipboardText(), "A7K2-Q9");

    std::string link;
    const auto listening = ClickableLinkUI::ClickedOnLink.Subscribe([&](const std::string& text) { link = text; });
    // The letters around and inside the link take more than one byte in UTF-8, so a link range
    // that confused bytes with characters would return the wrong piece of text.
    auto* label = Add(kit::RichParagraph("ö <link=terms>koşullar</link> ü").With<ClickableLinkUI>());
    // The label's position counts y from the bottom and a tap from the top, hence the conversion.
    Game().Tap(Driver::ToWindow(label->ScreenPosition()));
    EXPECT_EQ(link, "koşullar");
}

TEST_F(Widgets, TheProgressBarIsNotClamped) {
    const struct {
        std::int64_t current, maximum;
        float fill;
        // 300 of 200 fills one and a half bars, a maximum of 0 counts as full, and 1 of 8, which
        // is 12.5%, is captioned 12%.
        const char* caption;
    } cases[] = {{0, 200, 0, "0%"}, {300, 200, 1.5f, "150%"}, {5, 0, 1, "100%"}, {1, 8, 0.125f, "12%"}};
    for (const auto& each : cases) {
        Sheet->Percent->SetValues(each.current, each.maximum);
        // Long enough for the bar to finish moving from the previous case's value.
        Game().Wait(1.1s);
        EXPECT_FLOAT_EQ(Sheet->Percent->Fill(), each.fill);
        EXPECT_EQ(Sheet->Percent->Label()->Plain(), each.caption);
    }
}

// Drawn as the player sees it, a bar asked to grow where it cannot be seen, under a popup's content that has yet to
// fade in, grows once it is seen rather than show up half grown.
TEST_F(Widgets, AProgressBarGrowsOnceItIsSeen) {
    Renderer::Open("", Renderer::Mode::Unwatched);
    // Driver::Frame ends by calling RunFrame, so from here on each frame of a Wait is drawn as
    // well as run.
    Game().RunFrame = [](Seconds elapsed) {
        Engine::Frame(elapsed);
        Renderer::DrawFrame();
    };
    ProgressBar* bar = nullptr;
    CanvasGroup* group = nullptr;
    Add(kit::Box{kit::Progress(bar)}.Alpha(0).Bind(group));
    Game().Wait(0.5s);
    // The bar is put at 0 without growing, so that the next call has a known start to grow from.
    bar->SetValues(0, 100, false);
    bar->SetValues(50, 100);
    // Longer than the 1.4 seconds in which the bar later grows to half, so a fill of 0 here cannot
    // come from too short a wait.
    Game().Wait(1.5s);
    EXPECT_EQ(bar->Fill(), 0) << "grown out of sight";
    group->SetAlpha(1);
    Game().Wait(0.2s);
    EXPECT_GT(bar->Fill(), 0);
    EXPECT_LT(bar->Fill(), 0.5f) << "it grows as it is seen";
    Game().Wait(1.2s);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.5f);
}

TEST_F(Widgets, TheStreakIsCappedAndItsTooltipGoesWithIt) {
    Sheet->Streak->SetCount(250);
    // A count of 250 is shown as 99.
    EXPECT_THAT(Game().Texts(), testing::Contains("99"));
    Game().Tap("streak");
    Game().Wait(3s);
    EXPECT_TRUE(Game().Shows("Galibiyet"));
    Sheet->Streak->SetCount(1);
    // One frame is enough: the tooltip has to go because the streak did, not because its own time
    // ran out.
    Game().Frame();
    EXPECT_FALSE(Game().Shows("Galibiyet"));
}

TEST_F(Widgets, ACountdownChangesItsUnitsAndFinishesOnce) {
    using Form = CountdownSettings::Form;
    // Digits keep counting hours past a day. Units show at most two neighbouring units and leave
    // out a zero: 53h 30min is "2gün 5sa" with the minutes dropped, and 1h 30s is "1sa", since the
    // zero minutes are not skipped over to reach the seconds.
    const std::tuple<TimeSpan, Form, const char*> cases[] = {{27h + 5min + 9s, Form::Digits, "27:05:09"},
                                                             {27h + 5min, Form::DigitsWithoutSeconds, "27:05"},
                                                             {24h, Form::Units, "1gün"},
                                                             {53h + 30min, Form::Units, "2gün 5sa"},
                                                             {1h + 30s, Form::Units, "1sa"}};
    for (const auto& [left, form, text] : cases) EXPECT_EQ(CountdownText::TimeText(left, form), text);
    Localisation::SetLanguage("English");
    EXPECT_EQ(CountdownText::TimeText(3h + 40s, Form::Units), "3h");
    Localisation::SetLanguage("Turkish");

    auto* timer = Sheet->Timer;
    int finished = 0;
    const auto listening = timer->OnCountdownFinished.Subscribe([&] { ++finished; });
    timer->SetReadyInMillis(80'000);
    // At once, before a frame: a screen held for its pictures runs none, and would show the label empty.
    EXPECT_EQ(timer->Label()->Plain(), "1dk");
    // 51 seconds are left, yet the label still says one minute: while it shows minutes it is not
    // renewed every second. At 48.5 seconds left, below, it counts in seconds.
    Game().Wait(29s);
    EXPECT_EQ(timer->Label()->Plain(), "1dk");
    Game().Wait(2.5s);
    EXPECT_EQ(timer->Label()->Plain(), "48sn");
    // Hiding and showing must neither restart the countdown nor make it finish twice.
    timer->SetActive(false);
    timer->SetActive(true);
    // 86.5 seconds have now passed of the 80. The label stays at its last "1sn" instead of falling
    // to zero.
    Game().Wait(55s);
    EXPECT_EQ(timer->Label()->Plain(), "1sn");
    EXPECT_EQ(finished, 1);

    // A word shown in its place follows the language, until a countdown starts again.
    timer->SetAsStaticText(Localised("READY"));
    EXPECT_EQ(timer->Label()->Plain(), "HAZIR");
    Localisation::SetLanguage("English");
    EXPECT_EQ(timer->Label()->Plain(), "READY");
    // Starting again has to drop the static word; otherwise the switch of language below would
    // bring "HAZIR" back over the running time.
    timer->SetReadyInMillis(80'000);
    Game().Wait(0.1s);
    Localisation::SetLanguage("Turkish");
    Game().Wait(0.1s);
    EXPECT_EQ(timer->Label()->Plain(), "1dk");
}

TEST_F(Widgets, GemsThatChangedWhileHiddenAreShown) {
    Sheet->SetActive(false);
    // The sheet is inactive while the balance changes, and no frame runs between showing it and
    // the check, so the label has to be brought up to date by the activation itself.
    UserManager::Instance()->SetGems(731);
    Sheet->SetActive(true);
    EXPECT_TRUE(Game().Shows("731"));
}

TEST_F(Widgets, EffectsRestWhenHiddenAndStartAfresh) {
    BouncingUp* bounce = nullptr;
    GlowingImage* glow = nullptr;
    // The star rests at 7, not 0, which shows that the bounce is added to the node's own offset: 7
    // + 20 = 27 at the top.
    auto* star = Add(kit::Picture("common/star").Offset({0, 7}).As(bounce).As(glow));
    Sheet->Gain->Pop("+42");
    Game().Wait(0.5s);
    EXPECT_NEAR(star->Position().y, 27, 1);
    EXPECT_GT(glow->Glow(), 0);

    Sheet->SetActive(false);
    // Read straight after hiding, with no frame in between: hiding alone puts the effects back to
    // rest.
    EXPECT_EQ(star->Position().y, 7);
    EXPECT_EQ(glow->Glow(), 0);
    Sheet->SetActive(true);
    // The top comes 0.5 seconds after the start and again 3 seconds later. Had the bounce gone on
    // from where it was hidden, the star would not be at the top now.
    Game().Wait(3.5s);
    EXPECT_NEAR(star->Position().y, 27, 1) << "at the top of its second bounce";
    EXPECT_FALSE(Sheet->Gain->IsActive());
}

TEST_F(Widgets, PageStepsStartAtTheirIndexAndSkipMissingTargets) {
    // Announced before the page is played, because the empty step in its list has no target and
    // logs this error.
    ExpectError("Empty canvas group");
    auto* part = Add(kit::Box{}.Hidden());
    // The index puts this step one turn after the empty one: the scale is still 0 at 0.9 seconds
    // and reaches 1 by 1.6.
    const AnimationStep grow{.Transform = part, .Type = AnimationType::Scale, .Index = 1};
    const AnimationStep shrink{.Transform = part, .Type = AnimationType::Scale, .ToValue = 0};
    auto* page = part->Add<PageAnimation>(std::vector{AnimationStep{}, grow}, std::vector{shrink});
    page->Show();
    Game().Wait(0.9s);
    EXPECT_EQ(part->Scale().x, 0);
    Game().Wait(0.7s);
    EXPECT_EQ(part->Scale().x, 1);
    page->Hide();
    // The part is shrunk and then switched off, so hiding leaves nothing active behind.
    Game().Wait(0.6s);
    EXPECT_FALSE(part->IsActive());
}

TEST_F(Widgets, TheInformativePanelClosesBesideItsFrameOnly) {
    Game().Tap("info");
    Game().Wait(0.6s);
    // The middle of the window lies within the panel's frame; the point 20, 20 further down lies
    // beside it.
    Game().Tap(Options.Size / 2.0f);
    Game().Wait(0.6s);
    EXPECT_TRUE(Sheet->Info->IsActive());
    Game().Tap(Vec2{20, 20});
    Game().Wait(0.6s);
    EXPECT_FALSE(Sheet->Info->IsActive());
}

TEST_F(Widgets, DatedObjectsAndWorldCountdownsFollowTheCalendar) {
    // The pointers are weak because an object out of its dates removes itself; a weak pointer
    // turns false then, where a plain one would dangle.
    const Weak<SceneObject> current = Add(kit::Box{}.With<RemoveAfterDate>("2000-01-01", "2999-01-01"));
    const Weak<SceneObject> expired = Add(kit::Box{}.With<RemoveAfterDate>("2000-01-01", "2001-01-01"));
    auto* label = Add(kit::Label("").With<CountdownText3D>());
    auto* countdown = label->Get<CountdownText3D>();
    int finished = 0;
    const auto listening = countdown->OnTimerFinished.Subscribe([&] { ++finished; });
    // 7530 seconds are 2 hours, 5 minutes and 30 seconds; the label drops the seconds.
    countdown->SetReadyInSeconds(7530);
    countdown->SetIsRunning(true);
    Game().Wait(0.1s);
    EXPECT_TRUE(current && !expired);
    EXPECT_EQ(label->Get<Text>()->Plain(), "2h 5m");
    // Three hours are more than the countdown has left, so its end is passed in one jump instead
    // of being counted down to.
    Clock::SkipCalendar(3h);
    Game().Wait(3s);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(countdown->IsRunning());
}

TEST_F(Widgets, LabelsFollowTheirButtonsState) {
    Button *faded = nullptr, *muted = nullptr;
    Add(kit::Button(faded, "a", theme::Teal).With<LabeledButtonNew>());
    Add(kit::Button(muted, "b", theme::Teal).With<MutedButton>(false));
    Game().Wait(0.1s);
    // Disabled comes first, so that the second round also proves the way back to the full colour.
    for (const bool interactable : {false, true}) {
        faded->SetInteractable(interactable);
        muted->SetInteractable(interactable);
        Game().Wait(0.6s);
        // The faded button halves its label's opacity, the muted one its brightness, which is why
        // one check reads alpha and the other a colour channel.
        EXPECT_FLOAT_EQ(faded->Label()->Tint().A, interactable ? 1 : 0.5f);
        EXPECT_FLOAT_EQ(muted->Label()->Tint().R, interactable ? 1 : 0.5f);
    }
}

TEST_F(Widgets, EntrancesTakeTheirTurns) {
    auto* chips = Add(kit::Widget<AnimatedChipLabel>())->Get<AnimatedChipLabel>();
    auto* row = Add(kit::Row{kit::Box{}, kit::Box{}}.With<AppearChildren>());
    auto* mover = Add(kit::Box{});
    // The path starts at 0, 0, bends towards 50, 90 and ends at 100, 0.
    Helpers::BezierMove(mover, 1s, {0, 0}, {50, 90}, {100, 0});
    // Still within the delay of both entrances: the chip label and the second box have not begun
    // to appear.
    Game().Wait(0.9s);
    EXPECT_EQ(chips->Label()->Alpha(), 0);
    EXPECT_EQ(row->Child(1)->Get<CanvasGroup>()->Alpha(), 0);
    Game().Wait(1.3s);
    EXPECT_EQ(chips->Label()->Alpha(), 1);
    EXPECT_EQ(row->Child(1)->Get<CanvasGroup>()->Alpha(), 1);
    EXPECT_NEAR(mover->WorldPosition().x, 100, 0.01);
}

TEST_F(Widgets, AFlipBookRestsOnItsFirstPictureAndResumesWhereItStopped) {
    // Ten pictures a second, with a quarter of a second of extra rest on the first. At 60 frames a
    // second that is 6 frames for each picture, and 6 + 15 = 21 for "a" when the book comes round
    // to it.
    auto* book = Add(kit::Picture("widgets/hourglass_0", 100)
                         .With<UISpriteAnimation>(std::vector<std::string>{"a", "b", "c"}, 10.0f, 0.25s));
    const auto* image = book->Get<Image>();
    // Each picture and how many frames it stayed up.
    std::vector<std::pair<std::string, int>> shown;
    for (int frame = 0; frame < 60; ++frame) {
        Game().Wait(Seconds{1.0 / 60});
        if (shown.empty() || shown.back().first != image->Sprite()) shown.emplace_back(image->Sprite(), 0);
        ++shown.back().second;
    }
    // Stops the test here if too few pictures were seen, since the checks below index up to 5.
    ASSERT_GE(shown.size(), 6u);
    // Entry 0 is the picture the node was built with, shown until the book's first change, so the
    // order starts at 1.
    const std::pair<std::string, std::size_t> order[] = {{"a", 1}, {"b", 2}, {"c", 3}, {"a", 4}, {"b", 5}};
    for (const auto& [picture, index] : order) EXPECT_EQ(shown[index].first, picture) << index;
    for (const int index : {1, 2, 3}) EXPECT_NEAR(shown[index].second, 6, 1) << index;
    EXPECT_NEAR(shown[4].second, 21, 1) << "the first picture rests a quarter of a second longer";

    book->SetActive(false);
    const std::string stoppedAt = image->Sprite();
    Game().Wait(1s);
    EXPECT_EQ(image->Sprite(), stoppedAt);
    book->SetActive(true);
    // Longer than the 0.1 seconds one picture stays up, so a change must have happened.
    Game().Wait(0.15s);
    EXPECT_NE(image->Sprite(), stoppedAt);
    EXPECT_NE(image->Sprite(), "a") << "it goes on from the next picture";
}

TEST_F(Widgets, CoinsPopIntoTheJarInTurnAndAgainAfterTheRest) {
    auto* jar = Add(kit::Widget<JarWithCoins>(true));
    // A coin pops by growing, so its scale tells how far it has come: 0 is not begun, 1 is fully
    // out.
    const auto coin = [jar](int index) { return jar->Child(index)->Scale().x; };
    Game().Wait(0.35s);
    EXPECT_GT(coin(0), 0.5f);
    // The first coin is over half its size before the third has begun, which shows that they do
    // not pop together.
    EXPECT_EQ(coin(2), 0);
    Game().Wait(1s);
    for (int index = 0; index < 4; ++index) EXPECT_NEAR(coin(index), 1, 0.01) << index;
    Game().Wait(3s);
    EXPECT_LT(coin(3), 0.5f) << "the second pass has begun";

    jar->Get<JarWithCoins>()->StopAll();
    // Taken in the middle of a pop, so a coin that went on growing would differ a second later.
    const float stopped = coin(3);
    Game().Wait(1s);
    EXPECT_EQ(coin(3), stopped);
}

TEST_F(Widgets, TheCanvasWidensOnlyBeyondSixteenByNine) {
    const auto* canvas = Sheet->Object()->GetInParent<Canvas>();
    ASSERT_TRUE(canvas);
    struct Case {
        Vec2 size;
        float scale;
    };
    // Wide screens are filled by the reference height; the rest shows the whole reference layout. What is placed in
    // screen pixels among the pages, as the riders' lanes are, takes the same scale.
    for (const auto& [size, scale] :
         {Case{{2048, 1536}, 2048.0f / 1920}, Case{{1440, 1080}, 0.75f}, Case{{1770, 1000}, 1770.0f / 1920},
          Case{{2400, 1080}, 1}, Case{{2000, 1000}, 1000.0f / 1080}, Case{{1280, 720}, 720.0f / 1080}}) {
        Screen::Resize(size);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), scale) << size.x << "x" << size.y;
        EXPECT_FLOAT_EQ(CanvasScalerAdapter::PixelsPerUnit(), scale) << size.x << "x" << size.y;
    }
}

TEST_F(Widgets, TheGestureBlockerCoversOnlyAModestGap) {
    struct Case {
        float unsafeBottom, height;
    };
    // A gap of 132 is covered up to 60, one of 48 in full, and one of a single pixel not at all.
    for (const auto& [unsafeBottom, height] : {Case{132, 60}, Case{48, 48}, Case{1, 0}, Case{0, 0}}) {
        // At the reference size the scale is 1, so the unsafe pixels and the blocker's height can
        // be compared directly.
        Screen::Resize({1920, 1080}, {0, 0, 0, unsafeBottom});
        auto* blocker = Add(kit::Widget<BottomGestureBlocker>());
        Game().Wait(0.05s);
        EXPECT_FLOAT_EQ(blocker->Size().y, height) << unsafeBottom;
    }
}

TEST_F(Widgets, RowsKeepClearOfANotch) {
    // Set before the row is added, since rows take their padding when they first start.
    Screen::Resize(Screen::Size(), {88.6f, 0, 0, 0});
    auto* row = Add(kit::Row{}.With<LeftScreenAdjuster>().With<RightScreenAdjuster>());
    Game().Wait(0.1s);
    EXPECT_EQ(row->Get<LayoutGroup>()->Padding().Left, 88);
    // The inset is on the left alone, yet the right side keeps the same distance. Both cut 88.6
    // down to whole pixels.
    EXPECT_EQ(row->Get<LayoutGroup>()->Padding().Right, 88);
}

// Gathers the ids of finished currency animations in the order they are announced. The tests
// compare them with the ids their requests returned.
class CurrencyFlight : public Widgets {
protected:
    // Returns the id under which the flight's end is announced. wasAdded tells whether the balance
    // already contains the chips.
    static std::string Request(std::int64_t chips, bool wasAdded = true) {
        return ViewManager::Instance()->CurrencyAdded(chips, 0, false, {300, 300}, wasAdded);
    }

    std::vector<std::string> Announced;
    // Declared after Announced, which it fills: members are destroyed in reverse order, so the
    // listener goes before the list.
    Subscription Listening = CurrencyAddedView::OnCurrencyAnimationFinished.Subscribe(
        [this](CurrencyAddedLocation, const std::string& id) { Announced.push_back(id); });
};

TEST_F(CurrencyFlight, CountsBetweenTheExactBalances) {
    // This is 2^53 + 1, the first whole number a double cannot hold. A counter that went through
    // floating point would lose the last 1.
    constexpr std::int64_t Balance = 9'007'199'254'740'993;
    UserManager::Instance()->SetChips(Balance);
    const auto* counter =
        ViewManager::Instance()->GetView<CurrencyAddedView>()->Object()->GetInChildren<IncreasingText>();
    for (const bool wasAdded : {true, false}) {
        Request(1'501, wasAdded);
        Game().Wait(0.05s);
        // Chips already in the balance are counted up from Balance - 1501 to Balance; chips still
        // to come, from Balance to Balance + 1501.
        EXPECT_EQ(counter->CurrentValue(), wasAdded ? Balance - 1'501 : Balance);
        Game().UntilClosed(ViewKey::CurrencyAddedView);
        EXPECT_EQ(counter->Object()->Get<Text>()->Plain(), Helpers::ToCurrency(wasAdded ? Balance : Balance + 1'501));
    }
}

TEST_F(CurrencyFlight, ExperienceFliesAndIsAnnounced) {
    const auto id = ViewManager::Instance()->XpAdded(40, true, {300, 300}, false);
    Game().UntilClosed(ViewKey::CurrencyAddedView);
    EXPECT_THAT(Announced, ElementsAre(id));
}

TEST_F(CurrencyFlight, NoRequestLeavesItsWaiterWaiting) {
    ExpectError("This shouldn't happen!");
    // A request for nothing logs the expected error and opens no screen, but its id is still
    // announced.
    const auto empty = Request(0);
    Game().Wait(0.1s);
    EXPECT_FALSE(Game().IsOpen(ViewKey::CurrencyAddedView));

    // Both are requested before a frame passes, and the later one is the one that plays.
    const auto replaced = Request(10), played = Request(20);
    Game().Wait(0.5s);
    const auto dropped = Request(30);
    std::string late;
    const auto listening = CurrencyAddedView::OnCurrencyAnimationFinished.Subscribe([&] {
        // Asks once, at the first announcement. Without the test each new flight's end would
        // request another, and the screen would not settle.
        if (late.empty()) late = Request(40);
    });
    Game().UntilClosed(ViewKey::CurrencyAddedView, 2.5s);
    // Whoever waits for an id is answered even if its flight was not shown: the replaced and the
    // dropped request follow the played one, and the one made from inside an announcement comes
    // last.
    EXPECT_THAT(Announced, ElementsAre(empty, played, replaced, dropped, late));
}

TEST_F(CurrencyFlight, OneCutShortDoesNotRefuseTheNext) {
    Request(10);
    Game().Wait(0.5s);
    // Hidden in mid-flight, before the animation can announce its end. The next request must not
    // take the first one for still running.
    ViewManager::Instance()->Hide(ViewKey::CurrencyAddedView);
    const auto next = Request(10);
    Game().UntilClosed(ViewKey::CurrencyAddedView);
    EXPECT_THAT(Announced, ElementsAre(next));
}

TEST_F(CurrencyFlight, RewardsAreShownLastFirstAndTheOverlayCloses) {
    Game().Tap("rewards");
    // The rest reads what is left once the overlay has closed, so the test ends here if it does
    // not close in time.
    ASSERT_TRUE(Game().Until([&] { return !Sheet->Rewards->IsActive(); }));
    std::vector<std::string> order;
    // Closing deactivates the overlay but keeps its cards, so their order can still be read.
    for (auto* card : Sheet->Rewards->Object()->GetAllInChildren<GenericRewardItem>()) {
        order.push_back(card->Reward().RewardType);
    }
    EXPECT_THAT(order, ElementsAre("key", "gem", "chip"));
    // Three cards were shown, but two of them came with a currency flight.
    EXPECT_EQ(Announced.size(), 2u);
}

}  // namespace
}  // namespace velmora
