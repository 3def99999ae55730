/*
 * Shows the Ramadan calendar and plays its opening. Days, claims and the current day are read from
 * the model at each redraw, and the view keeps just the widgets. The opening is a chain of timed
 * steps that scrolls to the current day, swaps the hint for the extra rewards and then replays the
 * streak. A progress update runs it from the start, while a claim redraws the days at once and
 * replays the streak when the reward effect calls back.
 */
#include "engine/widgets/ScrollView.h"
#include "model/ramadan/RamadanManager.h"
#include "screens/ramadan/RamadanWidgets.h"
#include "ui/ViewManager.h"
#include "ui/effects/MotionEffects.h"
#include "ui/popups/InformativePopup.h"

namespace velmora {
namespace {

kit::Node Answer(std::string picture, const char* key) {
    return kit::Row{kit::Box{kit::Picture(std::move(picture), Auto, 110)}.Size(150, 120),
                    kit::Paragraph(Localised(key)).Align(Anchor::Left).Grow()}
        .Wide();
}

/// The Ramadan calendar: a panel for each day, over the bar of extra rewards.
class RamadanRewardsView : public View {
protected:
    void Build(SceneObject& root) override {
        const kit::Node sky =
            kit::Box{kit::Picture("ramadan/skyline").Fill(), kit::Pages(_dayCarousel).Gap(36).Fill({4, 20, 4, 20})};
        const kit::Node extras =
            kit::Box{kit::Label(Localised("Ramadan.Hint"), theme::Body.Inked(theme::color::Muted)).Bind(_hint),
                     kit::Widget(_ramadanStreakTracker).With<AppearWithFade>().Hidden()};
        const auto parts = kit::Popup(root, Localised("Ramadan.Title"), {1736, 910},
                                      kit::Column{sky.Size(1640, 540), extras.Wide().Grow()}.Gap(10));
        kit::Build(*parts.Frame->Object(),
                   kit::IconButton(_buttonHelp, "help_outline", theme::Plum.Rounded(ShapeStyle::Round), 80)
                       .Name("help")
                       .At(Anchor::TopLeft, {-22, 24}));
        kit::Build(root, kit::Informative(_faq, Localised("Ramadan.Faq.Title"), {1200, 600},
                                          kit::Column{Answer("ramadan/lantern", "Ramadan.Faq.Daily"),
                                                      Answer("ramadan/crescent", "Ramadan.Faq.Missed"),
                                                      Answer("ramadan/treat_30", "Ramadan.Faq.Extra")}));
    }

    void WhenEnabled() override {
        Listen(_buttonHelp->OnClick, [this] { _faq->Show(); });
        Listen(RamadanManager::OnRamadanRewardClaimed, [this](std::int64_t chips) {
            DrawDays();
            ViewManager::Instance()->RewardChipAdded(chips, [this] { ReplayStreak(); });
        });
        // A failed claim redraws as well, so that the panels show what the model holds.
        Listen(RamadanManager::OnRamadanClaimFailed, &RamadanRewardsView::DrawDays);
        Listen(RamadanManager::OnRamadanProgressUpdated, &RamadanRewardsView::WhenAddedToScene);
    }

    void WhenAddedToScene() override {
        DrawDays();
        ShowExtraBonuses(false);
        // An earlier opening may still be waiting on a delay; left alone, it would scroll and swap
        // the rows in the middle of the new one.
        _opening.Cancel();
        _opening = PlayOpening();
    }

    void WhenDisabled() override {
        _opening.Cancel();
        // Hidden here so that the help is not still open when the view is shown again.
        _faq->SetActive(false);
    }

private:
    // From the model every time: another login brings another day, or another player.
    void DrawDays() {
        const RamadanManager& ramadan = *RamadanManager::Instance();
        // Panels are added but never removed: going from 30 days to 29 hides the last one, and
        // going back reuses it. Build fills the reference from emplace_back before the next one is
        // added, which could move the vector's storage.
        const auto& days = ramadan.DailyRewards();
        while (_items.size() < days.size()) kit::Build(*_dayCarousel->Content(), kit::Widget(_items.emplace_back()));
        for (std::size_t i = 0; i < _items.size(); ++i) {
            _items[i]->SetActive(i < days.size());
            if (i >= days.size()) continue;
            _items[i]->UpdateItem(days[i].Day, days[i].Reward, ramadan.IsRewardClaimed(days[i].Day),
                                  ramadan.CurrentDay());
        }
    }

    Task<> PlayOpening() {
        co_await Delay(0.25s);
        // Days count from 1 and pages from 0, so day 12 selects page 11. A current day of 0 is
        // raised to 1 and selects the first page.
        _dayCarousel->Select(std::max(RamadanManager::Instance()->CurrentDay(), 1) - 1);
        co_await Delay(1s);
        ShowExtraBonuses(true);
        co_await Delay(1s);
        ReplayStreak();
    }

    void ShowExtraBonuses(bool shows) const {
        _ramadanStreakTracker->SetActive(shows);
        _hint->SetActive(!shows);
    }

    void ReplayStreak() const {
        // A claim made while the hint still shows does nothing here; PlayOpening replays the
        // streak later, with the total read at that moment.
        if (_ramadanStreakTracker->IsActive())
            _ramadanStreakTracker->UpdateDay(RamadanManager::Instance()->TotalRewardsClaimed());
    }

    Carousel* _dayCarousel = nullptr;
    std::vector<RamadanDayLargeItem*> _items;
    RamadanStreakTracker* _ramadanStreakTracker = nullptr;
    SceneObject* _hint = nullptr;
    Button* _buttonHelp = nullptr;
    InformativePopup* _faq = nullptr;
    Task<> _opening;
};

const ViewRegistration<RamadanRewardsView> Registration(ViewKey::RamadanRewards);

}  // namespace
}  // namespace velmora
