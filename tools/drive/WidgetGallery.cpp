/*
 * Builds one sheet that shows many widgets side by side with sample values. Open puts the gallery
 * on the overlay, and Build then fills its root with a backdrop, a column of four rows, the popups
 * and the effects. The row functions only describe nodes; the member pointers they name are filled
 * when Build hands those nodes to kit::Build. That is why Build sets values last, and why the
 * buttons' callbacks look at the members no sooner than the tap.
 */
#include "drive/WidgetGallery.h"

#include "core/storage/SettingsValues.h"
#include "screens/common/UserGemContainer.h"
#include "ui/ViewManager.h"
#include "ui/animation/FullScreenCutoutAnimation.h"
#include "ui/effects/LightEffects.h"
#include "ui/popups/LoaderView.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace velmora {
namespace {

// The icon button exists only once its node is built, so the badge is added from Then. The local
// pointer is enough, as the count is set once.
kit::Node Counted(const char* icon, int count, NotificationType type = NotificationType::Count) {
    return kit::IconButton(icon).Then([=](SceneObject& button) {
        BadgeNotification* badge = nullptr;
        kit::Build(button, kit::Badge(badge, type));
        badge->SetCount(count);
    });
}

// The two amounts are captured by value, because Bar has returned by the time the widget exists
// and can take them.
kit::Node Bar(ProgressBar::Caption caption, const ShapeStyle& fill, std::int64_t current, std::int64_t maximum) {
    return kit::Widget<ProgressBar>(caption, fill).Width(340).Then([=](SceneObject& bar) {
        bar.Get<ProgressBar>()->SetValues(current, maximum);
    });
}

// The two flags follow from the state: Completed has a next but no previous, Locked a previous but
// no next, and Current has both. Set in that order, the three make a chain with closed ends.
kit::Node Step(StepperState state) {
    return kit::Widget<StepperPoint>().Width(130).Then([=](SceneObject& object) {
        auto* point = object.Get<StepperPoint>();
        point->SetState(state);
        point->SetHasPrev(state != StepperState::Completed);
        point->SetHasNext(state != StepperState::Locked);
    });
}

}  // namespace

WidgetGallery* WidgetGallery::Open() {
    WidgetGallery* gallery = nullptr;
    // Under the flights, as a screen would be.
    kit::Build(*ViewManager::Instance()->Overlay(), kit::Box{}.Name("widgets").Fill().As(gallery))->SetAsFirstSibling();
    return gallery;
}

void WidgetGallery::Build(SceneObject& root) {
    // The backdrop is built first, so that the rows, popups and effects come after it among the
    // root's children.
    kit::Build(root, kit::NightBackdrop().Blocking());
    kit::Build(root, kit::Column{Controls(), Gauges(), Effects(), Actions()}.Gap(48));
    kit::Build(root, kit::Informative(Info, "Kurallar", {900, Auto}, kit::Paragraph("Her gün bir ödül kazanırsın.")));
    kit::Build(root, kit::Widget(Rewards).Fill().Hidden());
    kit::Build(root, kit::Widget(_confetti));
    kit::Build(root, kit::Widget(_cutout).Fill());
    // From here on the rows are built and the pointers are set; moved above them, these calls
    // would go through null.
    Choices[0]->SetIsOn(true);
    // 50 of 200 fills a quarter of the bar, which is 25 percent.
    Percent->SetValues(50, 200);
    // The timer takes a moment, not a length of time: opened at 12:00 UTC, it is ready at 15:26.
    Timer->SetReadyAt(Clock::UtcNow() + 3h + 26min);
    Streak->SetCount(7);
}

kit::Node WidgetGallery::Controls() {
    const auto chips = kit::BalancePill(CurrencyType::Chip, kit::Label("1.250.000", theme::Amount), &_plus);
    // The counts 2 and 1234 try a badge with a short and a long number. The two choices share one
    // ToggleButtonGroup, and Build turns the first of them on.
    return kit::Column{
        kit::Row{chips, kit::Widget<UserGemContainer>(), kit::Streak(Streak), Counted("mail", 2),
                 Counted("people", 1234), Counted("assignment", 1, NotificationType::Exclamation),
                 kit::IconButton("radio").Children({kit::UnseenMarker(GameFeature::Radio)})}
            .Gap(40),
        kit::Row{kit::Tabs(Tabs, {"ÇİP", "ELMAS", "ÖZEL TEKLİFLER"}),
                 kit::Row{kit::Choice(Choices[0], "Tekli"), kit::Choice(Choices[1], "Eşli")}.With<ToggleButtonGroup>()}
            .Gap(60)}
        .Gap(48);
}

kit::Node WidgetGallery::Gauges() {
    using Caption = ProgressBar::Caption;
    const auto pill = kit::Widget<ChipLabelContainer>().Then(
        [](SceneObject& object) { object.Get<ChipLabelContainer>()->UpdateChips(75'000); });
    // The bars differ in how full they are: 1 of 50 is 2 percent, 840,000 of 1,500,000 is 56. The
    // copy button gets a reference to _code, because the pointer is still null while this row is
    // being described and a copy would stay null.
    return kit::Column{
        kit::Row{
            Bar(Caption::None, theme::GreenFill, 1, 50), kit::Progress(Percent, Caption::Percentage).Width(340),
            Bar(Caption::Fraction, theme::GoldFill, 840'000, 1'500'000),
            kit::Row{Step(StepperState::Completed), Step(StepperState::Current), Step(StepperState::Locked)}.Gap(0)},
        kit::Row{kit::Amount(12'500), kit::Amount(48, CurrencyType::Gem), kit::Amount(3, CurrencyType::Key), pill,
                 kit::Countdown(Timer), kit::Label(_code, theme::Heading, "A7K2-Q9"),
                 kit::IconButton("content_copy").With<CopyToClipboardButton>(std::ref(_code))}
            .Gap(56)}
        .Gap(40);
}

kit::Node WidgetGallery::Effects() {
    // ScalingAppear belongs to the row as a whole, on top of the effects that its pictures and its
    // button carry themselves.
    return kit::Row{kit::Widget<JarWithCoins>(true),
                    Hourglass(),
                    kit::Picture("widgets/reward_chips").With<ShiningImage>(),
                    kit::Picture("widgets/reward_gems").With<GlowingImage>(),
                    kit::Picture("widgets/reward_keys").With<RotatingInPath>(std::vector{8.0f, -8.0f}),
                    kit::Picture("common/star", 130).With<BouncingUp>().With<ShiningCardRotater>(),
                    kit::Button("SATIN AL", theme::Green).With<ShiningImage>().With<VibratingBounce>()}
        .Gap(56)
        .With<ScalingAppear>();
}

kit::Node WidgetGallery::Actions() {
    const std::vector<GenericReward> rewards{
        {RewardCurrency::Chip, 1'250'000}, {RewardCurrency::Gem, 5}, {RewardCurrency::Key, 2}};
    // The list of rewards is copied into the callback, as the local one is gone by the tap. The
    // members are read through this instead, so they are seen as Build left them.
    return kit::Row{kit::Button("ÖDÜL", theme::Gold).Name("rewards").OnTap([=, this] { Rewards->Show(rewards); }),
                    kit::Button("BİLGİ").Name("info").OnTap([this] { Info->Show(); }).With<GlowingImage>(),
                    kit::Button("KONFETİ", theme::Plum).Name("confetti").OnTap([this] { _confetti->Play(); }),
                    kit::Button("PERDE", theme::Slate).Name("cutout").OnTap([this] { _cutout->Show(); }),
                    kit::Button("KAZANÇ")
                        .Name("gain")
                        .OnTap([this] { Gain->Pop("+5.000"); })
                        .Children({kit::FloatingAmount(Gain).At(Anchor::Top, {0, 50})})};
}

}  // namespace velmora
