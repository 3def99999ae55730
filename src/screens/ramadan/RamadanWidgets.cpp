/*
 * Builds the lobby shortcut, the day card and the streak bar of the Ramadan calendar. The shortcut
 * reads RamadanManager itself and refreshes on its events, while the card and the bar show what
 * UpdateItem and UpdateDay hand them. A claim goes the other way, from the card's button out
 * through RamadanServices. Build binds the member pointers that the other methods use without a
 * null check, so it has to run before them.
 */
#include "screens/ramadan/RamadanWidgets.h"

#include "core/Helpers.h"
#include "model/ramadan/RamadanManager.h"
#include "model/ramadan/RamadanServices.h"
#include "screens/lobby/LobbyPlaces.h"
#include "screens/rewards/RewardParts.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Badges.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

namespace color = theme::color;

// With 1200 units for 30 days, one day takes 40 units of the bar. The milestones and the fill
// share this scale, so day 10 sits at 400 for both.
constexpr float MaxWidth = 1200;
constexpr int MaxDays = 30;
constexpr float BarHeight = 30;
constexpr Seconds DurationAnimation = 2s;

// The icon takes 72% of the plate, so a 72-unit seal holds an icon of about 52.
kit::Node Seal(const ShapeStyle& fill, std::string icon, float size) {
    return kit::Plate(fill.Bordered(color::Ivory, 3), size, size).Children({kit::Icon(std::move(icon), size * 0.72f)});
}

/// The lobby's way into the calendar.
class LobbyRamadanButton : public Component {
protected:
    void Build(SceneObject& root) override {
        const kit::Node calendar =
            kit::Picture("ramadan/calendar", 50, 52)
                .Children({kit::Label(_textCurrentDay, theme::Strong.Sized(26).Inked(color::OnGold))
                               .Width(42)
                               .Offset({0, -7})})
                .Offset({42, -14})
                .Bind(_calendarIcon);
        kit::BuildOn(root, kit::Shortcut(kit::Box{kit::Picture("ramadan/crescent", Auto, 84), calendar},
                                         Localised("Ramadan.Shortcut"))
                               .Name("ramadan")
                               .OnTap(OnClick)
                               .Children({kit::Badge(_readyNotification)}));
    }
    void WhenEnabled() override {
        Listen(RamadanManager::OnRamadanRewardClaimed, &LobbyRamadanButton::Refresh);
        Listen(RamadanManager::OnRamadanProgressUpdated, &LobbyRamadanButton::Refresh);
    }
    void WhenAddedToScene() override { Refresh(); }

private:
    static void OnClick() {
        // While the event is inactive the tap still gets an answer, a notice in place of the
        // calendar.
        if (RamadanManager::Instance()->IsEventActive()) return ViewManager::Instance()->Show(ViewKey::RamadanRewards);
        ViewManager::Instance()->Alert(Localised("Çok Yakında"),
                                       Localised("Ramazan Etkinliği çok yakında başlayacak. Takipte kalın!"));
    }

    // The badge works as a yes-or-no flag, so its count is 1 or 0. The day text is a child of the
    // calendar icon, so hiding the icon while the event is inactive hides the number too.
    void Refresh() const {
        const RamadanManager& ramadan = *RamadanManager::Instance();
        _readyNotification->SetCount(ramadan.CanClaimReward() ? 1 : 0);
        _calendarIcon->SetActive(ramadan.IsEventActive());
        _textCurrentDay->SetText(std::to_string(ramadan.CurrentDay()));
    }

    BadgeNotification* _readyNotification = nullptr;
    SceneObject* _calendarIcon = nullptr;
    Text* _textCurrentDay = nullptr;
};

// Constructed during static initialisation, so no call is needed to register it; the widget is
// described when the lambda runs.
const LobbyWidget LobbyButton(LobbyPlace::RightColumn, 60, [] { return kit::Widget<LobbyRamadanButton>(); });

}  // namespace

// The tick, the cross and the claim button share one spot at the foot, and the two headings share
// the offset {0, 122}. UpdateItem picks which of them is visible, so a card needs that call before
// it is fit to show.
void RamadanDayLargeItem::Build(SceneObject& root) {
    constexpr Vec2 Foot{0, 24};
    const kit::Node today =
        kit::Box{kit::Picture("ramadan/arch_today").Fill(),
                 kit::Label(Localised("Ramadan.Today"), theme::Heading.Inked(color::Gold)).Offset({0, 122})};
    kit::BuildOn(root, kit::Box{kit::Picture("ramadan/arch").Fill(), today.Fill().Bind(_todayImage),
                                kit::Label(_textDay, theme::Heading.Sized(36)).Offset({0, 122}),
                                kit::Picture("ramadan/lantern", Auto, 140).Offset({0, 24}),
                                kit::Chips(_textReward).Offset({0, -76}),
                                kit::Box{kit::Picture("ramadan/arch").Tint(Color::Hex(0x05081C, 0.45f)).Fill(),
                                         kit::Icon("lock", 56, color::Muted).At(Anchor::Bottom, {0, 36})}
                                    .Fill()
                                    .Bind(_backgroundDisabled),
                                kit::Sparkles({240, 300}).Bind(_readyParticles),
                                Seal(theme::GreenFill, "check", 72).At(Anchor::Bottom, Foot).Bind(_claimedTick),
                                Seal(theme::RedFill, "close", 72).At(Anchor::Bottom, Foot).Bind(_missedCross),
                                kit::Button(_buttonClaim, Localised("Ramadan.Claim"), theme::Gold)
                                    .Name("claim_day")
                                    .Size(220, 80)
                                    .At(Anchor::Bottom, Foot),
                                kit::Icon("chevron_right", 48, color::Gold).At(Anchor::Left, {-42, -30}).Bind(_arrow)}
                           .Size(280, 440));
}

void RamadanDayLargeItem::WhenEnabled() {
    Listen(_buttonClaim->OnClick, &RamadanDayLargeItem::OnClickClaim);
}

// Sets every state part afresh, so one card can be reused for another day. With currentDay 12, an
// unclaimed day 11 gets the cross, day 12 the button and the particles, and day 13 the dark
// overlay with the lock. The conditions for tick, cross and button exclude one another, so at most
// one stands at the foot.
void RamadanDayLargeItem::UpdateItem(int day, int reward, bool isClaimed, int currentDay) {
    _day = day;
    const bool isToday = day == currentDay;
    kit::Words(Localised("{0}. GÜN", day)).ShowOn(_textDay);
    _textDay->SetActive(!isToday);
    _textReward->UpdateChips(reward);
    _buttonClaim->SetActive(isToday && !isClaimed);
    _readyParticles->SetActive(isToday && !isClaimed);
    _backgroundDisabled->SetActive(day > currentDay);
    _claimedTick->SetActive(isClaimed);
    _missedCross->SetActive(day < currentDay && !isClaimed);
    _todayImage->SetActive(isToday);
    // The arrow hangs off the card's left edge, on the side of the day before, so day 1 has none.
    _arrow->SetActive(day > 1);
}

// The card takes on its claimed look before the request is sent, and hiding the button prevents a
// second tap. The outcome is not read here; the next UpdateItem call sets the state again from its
// arguments.
void RamadanDayLargeItem::OnClickClaim() const {
    _buttonClaim->SetActive(false);
    _readyParticles->SetActive(false);
    _claimedTick->SetActive(true);
    RamadanServices::ClaimReward(_day);
}

// Takes the milestone by reference because the binds write into its Check and TextExtraBonus,
// which ShowCount uses later. The position is 1200 * 10 / 30 = 400 for the first, then 800 and
// 1200, and the centre pivot puts the middle of the box on that point.
kit::Node RamadanStreakTracker::Describe(Milestone& milestone) {
    return kit::Box{kit::Picture(fmt::format("ramadan/treat_{}", milestone.Days), Auto, 84).Offset({0, 74}),
                    Seal(theme::GreenFill, "check", 42).Offset({56, 92}).Bind(milestone.Check).Hidden(),
                    kit::Plate({color::Ivory.WithAlpha(0.7f)}, 4, BarHeight),
                    kit::Label(Localised("Ramadan.Days", milestone.Days), theme::Small).Offset({0, -48}),
                    kit::Label(milestone.TextExtraBonus, theme::Amount.Sized(32)).Offset({0, -80})}
        .Size(200, BarHeight)
        .At(Anchor::Left, {MaxWidth * milestone.Days / MaxDays, 0})
        .Pivot(Anchor::Centre);
}

void RamadanStreakTracker::Build(SceneObject& root) {
    const kit::Node bar = kit::Box{kit::Plate(theme::GoldFill, 0, BarHeight).At(Anchor::Left).Bind(_fillTransform),
                                   Describe(_milestones[0]), Describe(_milestones[1]), Describe(_milestones[2]),
                                   kit::Plate(theme::GoldFill.Bordered(color::Ivory, 3), 58, 58)
                                       .Children({kit::Label(_textCurrentDay, theme::Strong.Inked(color::OnGold), "0")})
                                       .At(Anchor::Left)
                                       .Pivot(Anchor::Centre)
                                       .Bind(_currentDayTransform)}
                              .Background(theme::Well.Rounded(ShapeStyle::Round).Bordered(color::Hairline, 2))
                              .Size(MaxWidth, BarHeight);
    const kit::Node total =
        kit::Column{kit::Label(Localised("Ramadan.ExtraTotal"), theme::Caption),
                    kit::Row{kit::Picture("common/chip", 48), kit::Label(_textTotalReward, theme::Amount, "0")}.Gap(10)}
            .Gap(6)
            .Width(260);
    kit::BuildOn(root, kit::Row{total, bar}.Gap(46).Pad({0, 16, 90, 0}));
}

// Empties the bar whenever it enters the scene. Nothing here starts the count, so UpdateDay has to
// be called afterwards for the days to appear.
void RamadanStreakTracker::WhenAddedToScene() {
    for (const Milestone& milestone : _milestones) {
        milestone.TextExtraBonus->SetText(
            Helpers::ToCurrency(RamadanManager::Instance()->GetExtraRewardForDay(milestone.Days)));
    }
    SetFill(0);
    ShowCount(0);
}

// Counts outside 1 to 30 are clamped, so 0 is drawn as 1 and 35 as 30. The number restarts from 0,
// but the bar grows from its present width: at 400, a count of 20 takes it to 800 in the same two
// seconds in which the number climbs from 0 to 20.
void RamadanStreakTracker::UpdateDay(int count) {
    const float days = std::clamp(count, 1, MaxDays);
    // A run still in progress would go on writing its own width and count against the new one.
    _tweenDayCount.Kill();
    ShowCount(0);
    _tweenDayCount = Tween::Sequence(this)
                         .Append(Tween::Value(this, _fillTransform->SizeSetting().x, MaxWidth * days / MaxDays,
                                              DurationAnimation, [this](float width) { SetFill(width); }))
                         .Join(Tween::Value(this, 0, days, DurationAnimation, [this](float counted) {
                             // Rounds to the nearest day, so milestone 10 lights once the running
                             // value reaches about 9.5, and the last step lands on the exact
                             // count.
                             ShowCount(static_cast<int>(std::lrint(counted)));
                         }));
}

// The marker is pivoted on its centre, so using the fill's width as its x keeps it on the end of
// the fill.
void RamadanStreakTracker::SetFill(float width) const {
    _fillTransform->SetWidth(width);
    _currentDayTransform->SetPosition({width, 0});
}

// Runs for each step of the count and adds up the total from zero, so nothing carries over between
// calls. At 25 days, milestones 10 and 20 are ticked and summed, while 30 stays at half opacity
// and adds nothing.
void RamadanStreakTracker::ShowCount(int days) const {
    std::int64_t totalReward = 0;
    for (const Milestone& milestone : _milestones) {
        const bool isReached = days >= milestone.Days;
        milestone.Check->SetActive(isReached);
        milestone.TextExtraBonus->SetAlpha(isReached ? 1 : 0.5f);
        if (isReached) totalReward += RamadanManager::Instance()->GetExtraRewardForDay(milestone.Days);
    }
    _textCurrentDay->SetText(std::to_string(days));
    _textTotalReward->SetText(std::to_string(totalReward));
}

}  // namespace velmora
